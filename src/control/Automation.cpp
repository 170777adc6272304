/*
 * Exposes the control's properties and methods by name through a fixed table of 19 members: 16
 * properties and 3 methods. Each member holds its name, dispatch id, kind and value type, plus the
 * callables that read, write or run it on a given Tavrel. The Member, Property and Method
 * templates build those callables from pointers to the control's own getters, setters and methods,
 * with ValueOf choosing the Variant converter for each value type. GetProperty, PutProperty and
 * CallMethod look a name up ignoring case, refuse a member of the wrong kind, and otherwise
 * forward to its callable, reporting every failure as an ErrorOr.
 */
#include "control/Automation.h"

#include <array>
#include <cctype>

#include "control/Tavrel.h"
#include "platform/basics/Text.h"

namespace tavrel {

namespace {

using Kind = AutomationMember::Kind;
using Type = AutomationMember::Type;
using conversion::ToBool;
using conversion::ToInt16;
using conversion::ToInt32;
using conversion::ToPicture;
using conversion::ToText;

// What each type of value takes: its converter and the way a setter receives it.
template <class T>
struct ValueOf;
// Each specialization ties a C++ value type to its Type tag and to the conversion from a Variant;
// the primary template has no definition, so a property of any other type does not compile.
template <>
struct ValueOf<int32_t> {
    static constexpr Type kType = Type::Int32;
    static constexpr auto Convert = ToInt32;
};
template <>
struct ValueOf<int16_t> {
    static constexpr Type kType = Type::Int16;
    static constexpr auto Convert = ToInt16;
};
template <>
struct ValueOf<bool> {
    static constexpr Type kType = Type::Bool;
    static constexpr auto Convert = ToBool;
};
template <>
struct ValueOf<std::string> {
    static constexpr Type kType = Type::Text;
    static constexpr auto Convert = ToText;
};
template <>
struct ValueOf<Picture> {
    static constexpr Type kType = Type::Picture;
    static constexpr auto Convert = ToPicture;
};

// Scalar types pass by value and others, such as std::string, by const reference; a setter must
// take exactly that shape to match Setter<T>.
template <class T>
using Param = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
template <class T>
using Setter = void (Tavrel::*)(Param<T>);

// A property of the getter and setter given; a value that cannot be converted changes nothing.
template <class T, auto Get, Setter<T> Set>
AutomationMember Member(const char* sName, int32_t lDispId, const char* sHelp) {
    // Get and Set are template arguments, so both lambdas capture nothing. The getter's result
    // becomes a Variant; the setter is reached only after the type's converter succeeds, and the
    // converter's failure is returned unchanged.
    return {sName,
            lDispId,
            Kind::Property,
            ValueOf<T>::kType,
            [](Tavrel& c) -> Variant { return (c.*Get)(); },
            [](Tavrel& c, const Variant& v) -> ErrorOr<void> {
                auto converted = ValueOf<T>::Convert(v);
                if (converted.IsError()) return converted.Error();
                (c.*Set)(converted.Value());
                return {};
            },
            nullptr,
            sHelp};
}

// The control's getter and setter share their name; the getter's type picks it from the pair.
// Getters come in three shapes: a value, a reference to the member, and the item caption's,
// which keeps what it read.
template <class T, T (Tavrel::*Get)() const, Setter<T> Set>
AutomationMember Property(const char* sName, int32_t lDispId, const char* sHelp = "") {
    // &C::MenusMax names both the getter and the setter overloads: the type of the Get parameter
    // selects the getter and Setter<T> selects the setter, so for any one getter only one of the
    // three Property overloads applies.
    return Member<T, Get, Set>(sName, lDispId, sHelp);
}
template <class T, const T& (Tavrel::*Get)() const, Setter<T> Set>
AutomationMember Property(const char* sName, int32_t lDispId, const char* sHelp = "") {
    return Member<T, Get, Set>(sName, lDispId, sHelp);
}
template <class T, T (Tavrel::*Get)(), Setter<T> Set>
AutomationMember Property(const char* sName, int32_t lDispId, const char* sHelp = "") {
    return Member<T, Get, Set>(sName, lDispId, sHelp);
}

// A method that reports its failure, or one that cannot fail.
template <auto Call>
AutomationMember Method(const char* sName, int32_t lDispId, const char* sHelp = "") {
    // A method has no getter, no setter and no value type; only its call is filled in.
    return {sName,
            lDispId,
            Kind::Method,
            Type::None,
            nullptr,
            nullptr,
            [](Tavrel& c) -> ErrorOr<void> {
                // A void member is wrapped as success; any other must return something convertible
                // to ErrorOr<void>, and its failure is passed on as it is.
                if constexpr (std::is_void_v<decltype((c.*Call)())>) {
                    (c.*Call)();
                    return {};
                } else {
                    return (c.*Call)();
                }
            },
            sHelp};
}

// The names of the value types, as the members' types name them.
using Int32 = int32_t;
using Int16 = int16_t;
using Bool = bool;
using Text = std::string;
using C = Tavrel;

constexpr const char* kContextHelp = "Returns/sets an associated context number for an object.";
constexpr const char* kToolTipHelp =
    "Returns/sets the text displayed when the mouse is paused over the control.";
constexpr const char* kRefreshHelp = "Forces a complete repaint of a object.";
constexpr const char* kPointerHelp =
    "Returns/sets the type of mouse pointer displayed when over part of an object.";
constexpr const char* kEnabledHelp =
    "Returns/sets a value that determines whether an object can respond to user-generated "
    "events.";
constexpr const char* kClipHelp =
    "Determines whether graphics methods in Paint events repaint an entire object or newly "
    "exposed areas.";

// The array size must equal the number of entries listed, so adding a member means raising 19.
// Dispatch ids run 1 to 18 in table order, and ShowAboutBox takes kDispIdAboutBox; entries without
// help text get an empty string.
const std::array<AutomationMember, 19> kMembers = {
    Property<Int32, &C::MenusMax, &C::MenusMax>("MenusMax", 1),
    Property<Int32, &C::MenuCur, &C::MenuCur>("MenuCur", 2),
    Property<Int32, &C::MenuStartup, &C::MenuStartup>("MenuStartup", 3),
    Property<Text, &C::MenuCaption, &C::MenuCaption>("MenuCaption", 4),
    Property<Text, &C::MenuItemCaption, &C::MenuItemCaption>("MenuItemCaption", 5),
    Property<Picture, &C::MenuItemIcon, &C::MenuItemIcon>("MenuItemIcon", 6),
    Property<Text, &C::MenuItemPictureURL, &C::MenuItemPictureURL>("MenuItemPictureURL", 7),
    Property<Text, &C::MenuItemKey, &C::MenuItemKey>("MenuItemKey", 8),
    Property<Text, &C::MenuItemTag, &C::MenuItemTag>("MenuItemTag", 9),
    Property<Int32, &C::MenuItemsMax, &C::MenuItemsMax>("MenuItemsMax", 10),
    Property<Int32, &C::MenuItemCur, &C::MenuItemCur>("MenuItemCur", 11),
    Method<&C::SetupCache>("SetupCache", 12),
    Property<Int32, &C::WhatsThisHelpID, &C::WhatsThisHelpID>("WhatsThisHelpID", 13, kContextHelp),
    Property<Text, &C::ToolTipText, &C::ToolTipText>("ToolTipText", 14, kToolTipHelp),
    Method<&C::Refresh>("Refresh", 15, kRefreshHelp),
    Property<Int16, &C::MousePointer, &C::MousePointer>("MousePointer", 16, kPointerHelp),
    Property<Bool, &C::Enabled, &C::Enabled>("Enabled", 17, kEnabledHelp),
    Property<Bool, &C::ClipControls, &C::ClipControls>("ClipControls", 18, kClipHelp),
    Method<&C::ShowAboutBox>("ShowAboutBox", kDispIdAboutBox),
};

Failure NotFound(std::string_view sName) {
    return Failure{"Member not found: " + std::string(sName)};
}

}  // namespace

std::span<const AutomationMember> TavrelMembers() {
    return kMembers;
}

// A linear search that ignores case, so "menucur" finds MenuCur; the first match wins, and an
// unknown name gives null.
const AutomationMember* FindMember(std::string_view sName) {
    for (const AutomationMember& member : kMembers)
        if (EqualsIgnoringCase(member.sName, sName)) return &member;
    return nullptr;
}

// An unknown name and a method's name each fail with their own message; otherwise the getter's
// Variant is the result.
ErrorOr<Variant> GetProperty(Tavrel& control, std::string_view sName) {
    const AutomationMember* member = FindMember(sName);
    if (member == nullptr) return NotFound(sName);
    if (member->get == nullptr) return Failure{std::string(member->sName) + " is a method"};
    return member->get(control);
}

// The member's put does the conversion, so a value that cannot be converted fails there without
// calling the control's setter.
ErrorOr<void> PutProperty(Tavrel& control, std::string_view sName, const Variant& value) {
    const AutomationMember* member = FindMember(sName);
    if (member == nullptr) return NotFound(sName);
    if (member->put == nullptr) return Failure{std::string(member->sName) + " is a method"};
    return member->put(control, value);
}

// Properties have no call, so they are refused here; a method's own failure is returned as it is.
ErrorOr<void> CallMethod(Tavrel& control, std::string_view sName) {
    const AutomationMember* member = FindMember(sName);
    if (member == nullptr) return NotFound(sName);
    if (member->call == nullptr) return Failure{std::string(member->sName) + " is a property"};
    return member->call(control);
}

}  // namespace tavrel

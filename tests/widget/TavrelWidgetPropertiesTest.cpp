/*
 * Checks the Qt face of the bar against the control behind it. Every automation member must appear
 * as a Qt property or slot of the same name and type. Values written through `setProperty`, the
 * typed setters or the control's own `PutProperty` must reach the other side. The tests also cover
 * refused values, change signals, style sheets, icons converted by the picture codec, the Settings
 * text, filling and reading the whole bar with `SetMenus`/`Menus`, and saving to and loading from
 * files. The fixture owns one bar with modal messages off and counts its beeps, shown messages and
 * presented frames. `Warnings` captures Qt warnings for as long as it lives.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <tavrel/TavrelWidget.h>
#include "control/Automation.h"
#include "control/Tavrel.h"
#include "platform/qt/QtCanvas.h"
#include "support/ControlAccess.h"

namespace tavrel {
namespace {

using qt::TavrelMenu;
using qt::TavrelMenuItem;
using qt::TavrelMenus;
using qt::TavrelWidget;

// The warnings written while it lives.
class Warnings {
public:
    // Clears what an earlier instance collected, so each instance sees only its own warnings.
    // Messages of other types are dropped and not passed on to the previous handler.
    Warnings() {
        lines().clear();
        // The lambda captures nothing, so it converts to a plain QtMessageHandler; this is why the
        // lines live in a function-local static rather than in the object.
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type == QtWarningMsg) lines().push_back(text.toStdString());
            });
    }
    // Restores the handler that was installed before, so warnings after the test's scope are no
    // longer collected.
    ~Warnings() { qInstallMessageHandler(previous_); }
    // One vector is shared by every instance, so two instances alive at once would both clear and
    // fill it.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> written;
        return written;
    }

private:
    QtMessageHandler previous_;
};

QImage Filled(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The image an icon gives at its own (first) size.
QImage PixelsOf(const QIcon& icon) {
    // Returns a null image for an empty QIcon or for an icon with no listed size.
    if (icon.isNull() || icon.availableSizes().isEmpty()) return QImage();
    // The pixmap is made at ratio 1.0, so its pixel size equals the listed size. It is converted
    // to ARGB32, so it compares with a Filled image pixel for pixel.
    return icon.pixmap(icon.availableSizes().first(), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

QImage Shown(TavrelWidget& bar) {
    // Converted to RGB32, so two bars compare by their colours alone.
    return qt::CanvasImage(bar.VisibleSurface().Pixels()).convertToFormat(QImage::Format_RGB32);
}

class TavrelWidgetPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With modal messages off, a refused value opens no dialog; its text arrives through
        // MessageShown and is collected in `messages`.
        bar.SetModalMessages(false);
        QObject::connect(&bar, &TavrelWidget::Beeped, &bar, [this] { ++beeps; });
        QObject::connect(&bar, &TavrelWidget::MessageShown, &bar,
                         [this](const QString& text) { messages.push_back(text.toStdString()); });
        QObject::connect(&bar, &TavrelWidget::FramePresented, &bar, [this] { ++frames; });
    }

    TavrelWidget bar;
    int beeps = 0;
    int frames = 0;
    std::vector<std::string> messages;
};

// The automation interface and the Qt properties are one surface: whatever the control offers by
// name, Qt's meta-object offers by the same name, with a type that carries its values.
TEST_F(TavrelWidgetPropertiesTest, EveryMemberOfTheControlIsAQtPropertyOrMethod) {
    const QMetaObject& meta = TavrelWidget::staticMetaObject;
    // Both 16-bit and 32-bit members appear to Qt as int. `at` throws on a type missing from this
    // map, and gtest reports that as a failure.
    const std::map<AutomationMember::Type, QMetaType> types = {
        {AutomationMember::Type::Int16, QMetaType::fromType<int>()},
        {AutomationMember::Type::Int32, QMetaType::fromType<int>()},
        {AutomationMember::Type::Bool, QMetaType::fromType<bool>()},
        {AutomationMember::Type::Text, QMetaType::fromType<QString>()},
        {AutomationMember::Type::Picture, QMetaType::fromType<QIcon>()},
    };
    for (const AutomationMember& member : TavrelMembers()) {
        SCOPED_TRACE(member.sName);
        if (member.kind == AutomationMember::Kind::Method) {
            // Methods take no arguments, so each is looked up by the signature "Name()". An index
            // at or above methodOffset means TavrelWidget declares it, not QWidget.
            const int index = meta.indexOfMethod(QByteArray(member.sName).append("()").constData());
            ASSERT_GE(index, meta.methodOffset());
            EXPECT_EQ(meta.method(index).methodType(), QMetaMethod::Slot);
            continue;
        }
        const int index = meta.indexOfProperty(member.sName);
        ASSERT_GE(index, meta.propertyOffset());
        const QMetaProperty property = meta.property(index);
        EXPECT_TRUE(property.isReadable());
        EXPECT_TRUE(property.isWritable());
        EXPECT_EQ(property.metaType(), types.at(member.type));
        ASSERT_TRUE(property.hasNotifySignal());
        // A member's notify signal is its name plus "Changed", e.g. MenuCur and MenuCurChanged.
        EXPECT_EQ(property.notifySignal().name(), QByteArray(member.sName) + "Changed");
        // Designer keeps the instance in Settings alone.
        EXPECT_FALSE(property.isStored());
    }
    // Settings is the one stored property, and it is hidden from the designer's property list.
    const QMetaProperty settings = meta.property(meta.indexOfProperty("Settings"));
    EXPECT_TRUE(settings.isStored());
    EXPECT_FALSE(settings.isDesignable());
    // The cursor-addressed values and the counts are edited on the property pages, as a whole.
    for (const char* name :
         {"MenusMax", "MenuCaption", "MenuItemsMax", "MenuItemCur", "MenuItemCaption",
          "MenuItemIcon", "MenuItemPictureURL", "MenuItemKey", "MenuItemTag"})
        EXPECT_FALSE(meta.property(meta.indexOfProperty(name)).isDesignable()) << name;
    // These are edited one by one in the designer, unlike the cursor-addressed values above.
    for (const char* name : {"MenuCur", "MenuStartup", "WhatsThisHelpID", "ToolTipText",
                             "MousePointer", "Enabled", "ClipControls"})
        EXPECT_TRUE(meta.property(meta.indexOfProperty(name)).isDesignable()) << name;
}

TEST_F(TavrelWidgetPropertiesTest, PropertiesReadAndWriteTheControlThroughItsSetters) {
    struct Case {
        const char* name;
        QVariant value;
    };
    // In an order that builds on itself: three menus, the second one current, its third item.
    const std::vector<Case> cases = {
        {"MenusMax", 3},         {"MenuCur", 2},         {"MenuCaption", "Tools"},
        {"MenuItemsMax", 4},     {"MenuItemCur", 3},     {"MenuItemCaption", "Héllo"},
        {"MenuItemKey", "k"},    {"MenuItemTag", "t"},   {"MenuStartup", 2},
        {"WhatsThisHelpID", -7}, {"ToolTipText", "tip"}, {"MousePointer", -32768},
        {"Enabled", true},       {"ClipControls", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setProperty returns true only for a property the meta-object declares, so a misspelt
        // name fails here.
        ASSERT_TRUE(bar.setProperty(c.name, c.value));
        EXPECT_EQ(bar.property(c.name), c.value);
        // The control holds it, as its automation interface tells.
        const Variant held = GetProperty(bar.Control(), c.name).Value();
        if (const auto* text = std::get_if<std::string>(&held))
            EXPECT_EQ(QString::fromStdString(*text), c.value.toString());
        else if (const auto* flag = std::get_if<bool>(&held))
            EXPECT_EQ(*flag, c.value.toBool());
        else
            EXPECT_EQ(conversion::ToInt32(held).Value(), c.value.toInt());
    }
    // Caption and item caption went to menu 2 (set by MenuCur 2) and its item 3 (set by
    // MenuItemCur 3).
    EXPECT_EQ(testing::MenusOf(bar.Control())->Item(2)->Caption(), "Tools");
    EXPECT_EQ(testing::MenusOf(bar.Control())->Item(2)->MenuItemItem(3)->Caption(), "Héllo");
    EXPECT_EQ(beeps, 0);
    // Enabled reaches the widget, as the control's own setter makes it.
    bar.setProperty("Enabled", false);
    EXPECT_FALSE(bar.isEnabled());
    // The typed setter for Enabled also reaches the widget's own enabled state.
    bar.setControlEnabled(true);
    EXPECT_TRUE(bar.isEnabled());
}

TEST_F(TavrelWidgetPropertiesTest, RefusedValuesBeepShowTheControlsMessageAndChangeNothing) {
    struct Case {
        const char* name;
        int value;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"MenusMax", 7, "MenusMax must be between 0 and 6"},
        {"MenusMax", -1, "MenusMax must be between 0 and 6"},
        {"MenuItemsMax", 11, "MenuItemsMax must be between 0 and 10"},
        {"MenuItemCur", 2, "The current item must be between 0 and MenuItemsMax"},
        {"MenuItemCur", -1, "The current item must be between 0 and MenuItemsMax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings text taken before each refusal must come back unchanged, proving that
        // nothing at all was altered.
        const QByteArray before = bar.Settings();
        beeps = 0;
        messages.clear();
        bar.setProperty(c.name, c.value);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(bar.Settings(), before);
    }

    // A value the control's 16-bit MousePointer cannot hold never reaches it: the conversion's
    // refusal, as a warning, and no beep.
    Warnings warnings;
    beeps = 0;
    // 70000 exceeds 32767, the largest 16-bit value, so the conversion refuses it before the
    // control sees it; the property still reads 0.
    bar.setMousePointer(70000);
    EXPECT_EQ(bar.MousePointer(), 0);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(Warnings::lines(), std::vector<std::string>{"TavrelWidget: MousePointer: Overflow"});
}

TEST_F(TavrelWidgetPropertiesTest, EachPropertyIsNotifiedWhenTheControlSaysItChanged) {
    std::vector<std::string> notified;
    // Through the widget's signals, each by its own name.
    const auto record = [&](const char* name) {
        // The name is a string literal, so its pointer can be captured by value; `notified` is
        // captured by reference and outlives every connection.
        return [&notified, name] { notified.push_back(name); };
    };
    QObject::connect(&bar, &TavrelWidget::MenuCurChanged, &bar, record("MenuCur"));
    QObject::connect(&bar, &TavrelWidget::MenuCaptionChanged, &bar, record("MenuCaption"));
    QObject::connect(&bar, &TavrelWidget::MenuItemTagChanged, &bar, record("MenuItemTag"));
    QObject::connect(&bar, &TavrelWidget::MenuItemIconChanged, &bar, record("MenuItemIcon"));
    QObject::connect(&bar, &TavrelWidget::SettingsChanged, &bar, record("Settings"));

    // A change made on the control itself, as its property pages make them.
    ASSERT_FALSE(PutProperty(bar.Control(), "MenusMax", int32_t{2}).IsError());
    notified.clear();
    ASSERT_FALSE(PutProperty(bar.Control(), "MenuCur", int32_t{2}).IsError());
    // The MenuCur setter sets the caption through its own setter first.
    EXPECT_EQ(notified,
              (std::vector<std::string>{"MenuCaption", "Settings", "MenuCur", "Settings"}));
    notified.clear();
    bar.setMenuItemTag("x");
    EXPECT_EQ(notified, (std::vector<std::string>{"MenuItemTag", "Settings"}));
    // A new control changes everything, whatever it notified while it was built.
    notified.clear();
    // Only the presence of each name, and Settings coming last, are checked; the count and order
    // while the control is rebuilt are left open.
    bar.NewInstance();
    for (const char* name : {"MenuCur", "MenuCaption", "MenuItemIcon", "MenuItemTag"})
        EXPECT_NE(std::find(notified.begin(), notified.end(), name), notified.end()) << name;
    EXPECT_EQ(notified.back(), "Settings");
}

TEST_F(TavrelWidgetPropertiesTest, StyleSheetSelectorsReachTheProperties) {
    bar.setMenusMax(3);
    // A style sheet writes namespaced classes with "--" for "::". The attribute selector matches
    // MenusMax's current value, 3, so only the first rule's qproperty- value is applied.
    bar.setStyleSheet(QStringLiteral(
        "tavrel--qt--TavrelWidget[MenusMax=\"3\"] { qproperty-ToolTipText: \"three menus\"; }"
        "tavrel--qt--TavrelWidget[MenusMax=\"2\"] { qproperty-ToolTipText: \"two menus\"; }"));
    // Polishing applies the style sheet's property values now, rather than when the bar is first
    // shown.
    bar.ensurePolished();
    EXPECT_EQ(bar.ToolTipText(), "three menus");
    EXPECT_EQ(bar.Control().ToolTipText(), "three menus");
}

TEST_F(TavrelWidgetPropertiesTest, IconsCrossAsQIconThroughThePictureCodec) {
    Warnings warnings;
    const QImage red = Filled(32, 32, qRgba(255, 0, 0, 255));
    ASSERT_TRUE(bar.setProperty("MenuItemIcon", QIcon(QPixmap::fromImage(red))));
    // The icon goes to the cursor's menu 1, item 1, the positions a new bar starts at.
    const Picture& held = testing::MenusOf(bar.Control())->Item(1)->MenuItemItem(1)->Button();
    ASSERT_EQ(held.Width(), 32);
    // The control holds the picture as ARGB: opaque red is 0xFFFF0000.
    EXPECT_EQ(held.Image()->argb.front(), 0xFFFF0000u);
    EXPECT_EQ(PixelsOf(bar.MenuItemIcon()), red);

    // Of an icon's sizes, the one nearest to 32 x 32; its transparency kept.
    QIcon sizes;
    sizes.addPixmap(QPixmap::fromImage(Filled(16, 16, qRgba(0, 255, 0, 255))));
    sizes.addPixmap(QPixmap::fromImage(Filled(30, 30, qRgba(0, 0, 255, 128))));
    sizes.addPixmap(QPixmap::fromImage(Filled(48, 48, qRgba(0, 255, 255, 255))));
    bar.setMenuItemIcon(sizes);
    // Of 16, 30 and 48, the size 30 is nearest to 32, and its alpha of 128 survives the round
    // trip.
    EXPECT_EQ(PixelsOf(bar.MenuItemIcon()), Filled(30, 30, qRgba(0, 0, 255, 128)));

    // The codec's limits hold: a large picture is brought down, an absurd one refused.
    bar.setMenuItemIcon(QIcon(QPixmap::fromImage(Filled(1024, 768, qRgba(1, 2, 3, 255)))));
    // 1024 x 768 is halved to 512 x 384, its proportions kept, and no warning is written.
    EXPECT_EQ(PixelsOf(bar.MenuItemIcon()).size(), QSize(512, 384));
    EXPECT_TRUE(Warnings::lines().empty());
    bar.setMenuItemIcon(QIcon(QPixmap::fromImage(Filled(8193, 1, qRgba(1, 2, 3, 255)))));
    // 8193 x 1 is refused with one warning, and the previous 512 x 384 icon stays.
    EXPECT_EQ(PixelsOf(bar.MenuItemIcon()).size(), QSize(512, 384));
    ASSERT_EQ(Warnings::lines().size(), 1u);
    EXPECT_EQ(Warnings::lines()[0],
              "TavrelWidget: MenuItemIcon: cannot read picture: size 8193 x 1 is out of range");

    // No icon is no picture.
    bar.setMenuItemIcon(QIcon());
    EXPECT_TRUE(testing::MenusOf(bar.Control())->Item(1)->MenuItemItem(1)->Button().IsEmpty());
    EXPECT_TRUE(bar.MenuItemIcon().isNull());
}

TEST_F(TavrelWidgetPropertiesTest, SettingsIsTheSettingsFileAndRebuildsTheBar) {
    QTemporaryDir dir;
    // Loads the demo's settings file, so the bar has the demo's menus and items.
    ASSERT_TRUE(bar.LoadInstance(TAVREL_DEMO_SETTINGS).IsError() == false);
    bar.resize(120, 300);
    bar.setToolTipText("demo");
    const QString saved = dir.filePath(QStringLiteral("saved.json"));
    ASSERT_FALSE(bar.SaveInstance(saved).IsError());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The Settings property is exactly the bytes SaveInstance wrote to the file.
    EXPECT_EQ(bar.Settings(), text);

    TavrelWidget rebuilt;
    rebuilt.SetModalMessages(false);
    rebuilt.resize(120, 300);
    int changes = 0;
    QObject::connect(&rebuilt, &TavrelWidget::SettingsChanged, &rebuilt, [&] { ++changes; });
    // Setting Settings on a second bar rebuilds it: it then gives back the same text and the same
    // pixels.
    ASSERT_TRUE(rebuilt.setProperty("Settings", text));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(rebuilt.ToolTipText(), "demo");
    EXPECT_EQ(rebuilt.Settings(), text);
    EXPECT_EQ(Shown(rebuilt), Shown(bar));

    // Text that is no settings file leaves the bar as it was.
    Warnings warnings;
    // Text that does not parse leaves Settings as it was and writes one warning; rfind at 0 checks
    // that the warning begins with the location of the error.
    rebuilt.setSettings("{ not json");
    EXPECT_EQ(rebuilt.Settings(), text);
    ASSERT_EQ(Warnings::lines().size(), 1u);
    EXPECT_EQ(Warnings::lines()[0].rfind("TavrelWidget: Settings: line 1", 0), 0u)
        << Warnings::lines()[0];
}

TEST_F(TavrelWidgetPropertiesTest, TheWholeBarIsFilledWithoutASlideAndReadBack) {
    bar.resize(120, 300);
    bar.show();
    bar.setToolTipText("kept");
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("fetched.png"));
    ASSERT_TRUE(Filled(32, 32, qRgba(0, 0, 255, 255)).save(png));
    const QIcon red(QPixmap::fromImage(Filled(32, 32, qRgba(255, 0, 0, 255))));
    const QIcon green(QPixmap::fromImage(Filled(32, 32, qRgba(0, 255, 0, 255))));

    TavrelMenus menus;
    menus.Menus = {
        TavrelMenu{"Mail",
                   {TavrelMenuItem{"Inbox", red, {}, "in", "1"},
                    TavrelMenuItem{"Sent", {}, {}, "out", "2"}}},
        TavrelMenu{"Tools", {TavrelMenuItem{"Fetched", {}, png, {}, {}}}},
        TavrelMenu{"Empty", {}},
        TavrelMenu{"Files", {TavrelMenuItem{"Home", green, {}, "home", {}}}},
        TavrelMenu{"Help", {TavrelMenuItem{"About", {}, {}, {}, {}}}},
    };
    // Menu 4, Files, is to be the open one after the fill.
    menus.MenuStartup = 4;
    frames = 0;
    ASSERT_FALSE(bar.SetMenus(menus).IsError());
    EXPECT_EQ(frames, 0);  // the open menu changed without a slide
    EXPECT_EQ(bar.MenuCur(), 4);
    EXPECT_EQ(bar.MenusMax(), 5);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(bar.ToolTipText(), "kept");
    EXPECT_TRUE(bar.UnreadValues().empty());
    const Picture& defaultIcon = bar.Control().DefaultIcon();
    // An item given neither icon nor location gets the control's default icon.
    EXPECT_TRUE(testing::MenusOf(bar.Control())->Item(1)->MenuItemItem(2)->Button() == defaultIcon);

    // The location is fetched, and its picture becomes the icon.
    for (int i = 0; i < 200 && bar.OutstandingDownloads() > 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const TavrelMenus read = bar.Menus();
    EXPECT_EQ(read.MenuStartup, 4);
    ASSERT_EQ(read.Menus.size(), 5);
    EXPECT_TRUE(read.Menus[2].Items.isEmpty());
    EXPECT_EQ(read.Menus[4].Caption, "Help");
    ASSERT_EQ(read.Menus[4].Items.size(), 1);
    EXPECT_EQ(read.Menus[4].Items[0].Caption, "About");
    ASSERT_EQ(read.Menus[0].Items.size(), 2);
    const TavrelMenuItem& inbox = read.Menus[0].Items[0];
    EXPECT_EQ(inbox.Caption, "Inbox");
    EXPECT_EQ(inbox.Key, "in");
    EXPECT_EQ(inbox.Tag, "1");
    EXPECT_EQ(PixelsOf(inbox.Icon), PixelsOf(red));
    EXPECT_TRUE(read.Menus[0].Items[1].Icon.isNull());  // the default icon
    ASSERT_EQ(read.Menus[1].Items.size(), 1);
    EXPECT_EQ(read.Menus[1].Items[0].PictureURL, png);
    // The fetched file's blue pixels became the icon, and the location is read back unchanged.
    EXPECT_EQ(PixelsOf(read.Menus[1].Items[0].Icon), Filled(32, 32, qRgba(0, 0, 255, 255)));
    EXPECT_EQ(read.Menus[3].Items[0].Key, "home");

    // Read back and filled again, the bar is the same.
    TavrelWidget copy;
    copy.SetModalMessages(false);
    copy.resize(120, 300);
    ASSERT_FALSE(copy.SetMenus(read).IsError());
    // Filling a new bar with what was read back gives the same pixels as the original.
    EXPECT_EQ(Shown(copy), Shown(bar));
}

TEST_F(TavrelWidgetPropertiesTest, AWholeBarTheControlWouldRefuseChangesNothing) {
    // Two menus as the baseline that every refusal below must leave untouched.
    bar.setMenusMax(2);
    const QByteArray before = bar.Settings();
    struct Case {
        TavrelMenus menus;
        const char* failure;
    };
    TavrelMenus seven;
    // Seven menus exceed the limit of 6, and eleven items the limit of 10; the 1 x 9000 icon is
    // outside the codec's range.
    seven.Menus = QList<TavrelMenu>(7);
    TavrelMenus eleven;
    eleven.Menus = {TavrelMenu{"A", QList<TavrelMenuItem>(11)}};
    TavrelMenus absurd;
    absurd.Menus = {TavrelMenu{"A", {TavrelMenuItem{}, TavrelMenuItem{}}}};
    absurd.Menus[0].Items[1].Icon = QIcon(QPixmap::fromImage(Filled(1, 9000, qRgba(0, 0, 0, 255))));
    for (const Case& c : std::vector<Case>{
             {seven, "MenusMax must be between 0 and 6"},
             {eleven, "MenuItemsMax must be between 0 and 10"},
             {absurd, "menu 1, item 2: cannot read picture: size 1 x 9000 is out of range"}}) {
        SCOPED_TRACE(c.failure);
        const ErrorOr<void> set = bar.SetMenus(c.menus);
        ASSERT_TRUE(set.IsError());
        EXPECT_EQ(set.Error().sReason, c.failure);
        // The whole fill is refused at once, with no beep and no partial change; the error comes
        // back as the return value instead.
        EXPECT_EQ(bar.Settings(), before);
        EXPECT_EQ(beeps, 0);
    }
}

TEST_F(TavrelWidgetPropertiesTest, WithLocationsSavedTheIconsGoThroughTheCursor) {
    bar.SetAcceptsExtenderParent(false);
    // A new instance made after the call; with IconsInBag false, the fill below must still give
    // each item its own icon.
    bar.NewInstance();
    ASSERT_FALSE(bar.Control().IconsInBag());
    const QIcon red(QPixmap::fromImage(Filled(32, 32, qRgba(255, 0, 0, 255))));
    TavrelMenus menus;
    menus.Menus = {TavrelMenu{"A", {TavrelMenuItem{"x", {}, {}, {}, {}}}},
                   TavrelMenu{"B", {TavrelMenuItem{"y", red, {}, {}, {}}}}};
    ASSERT_FALSE(bar.SetMenus(menus).IsError());
    // Without a MenuStartup, the second menu ends up open after the fill.
    EXPECT_EQ(bar.MenuCur(), 1);
    const TavrelMenus read = bar.Menus();
    ASSERT_EQ(read.Menus.size(), 2);
    EXPECT_TRUE(read.Menus[0].Items[0].Icon.isNull());
    EXPECT_EQ(PixelsOf(read.Menus[1].Items[0].Icon), PixelsOf(red));
}

TEST_F(TavrelWidgetPropertiesTest, MethodsAreSlotsAndFilesAreNamedTheQtWay) {
    // Slots can be called by name through the meta-object, as scripting bindings do.
    EXPECT_TRUE(QMetaObject::invokeMethod(&bar, "SetupCache"));
    EXPECT_TRUE(QMetaObject::invokeMethod(&bar, "Refresh"));
    EXPECT_FALSE(bar.Refresh().IsError());

    QTemporaryDir dir;
    // A file name with a space and non-ASCII characters; the std::string overload below takes the
    // same file through QFile::encodeName.
    const QString name = dir.filePath(QStringLiteral("ménu ✓.json"));
    bar.setMenusMax(4);
    ASSERT_FALSE(bar.SaveInstance(name).IsError());
    EXPECT_TRUE(QFile::exists(name));
    TavrelWidget loaded;
    loaded.SetModalMessages(false);
    ASSERT_FALSE(loaded.LoadInstance(name).IsError());
    EXPECT_EQ(loaded.MenusMax(), 4);
    ASSERT_FALSE(loaded.LoadInstance(QFile::encodeName(name).toStdString()).IsError());
    // A file that does not exist makes LoadInstance return an error.
    EXPECT_TRUE(loaded.LoadInstance("no such file.json").IsError());
}

}  // namespace
}  // namespace tavrel

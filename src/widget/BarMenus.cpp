/*
 * Moves a bar between the public TavrelMenus form and the control's settings. From checks a
 * TavrelMenus and keeps it as plain bytes and pictures. WriteTo turns that copy into settings for
 * a new instance. After the control loads those settings, CompleteLoad sets through the control's
 * cursor the items' icons or picture locations, which the settings could not carry. Read goes the
 * other way, from saved settings and the control's items back to a TavrelMenus.
 */
#include "widget/BarMenus.h"

#include <variant>

#include "control/SettingsKeys.h"
#include "control/TavrelConstants.h"
#include "items/MenuItem.h"
#include "platform/qt/QtIcons.h"

namespace tavrel::qt {

namespace {

using namespace settings;

// The values of an instance that are not about its menus and items.
constexpr const char* kInstanceKeys[] = {kEnabled,     kToolTipText,  kWhatsThisHelpID,
                                         kDefaultIcon, kMousePointer, kAutoRedraw,
                                         kClipControls};

// Asks the bag for the key, with the fallback as its default. It also gives back the fallback when
// the read fails or the stored value holds another alternative. For example, a caption stored as a
// number and read as std::string yields the fallback.
template <class T>
T ReadOr(PropertyBag& bag, const std::string& sKey, T fallback) {
    const ErrorOr<Variant> value = bag.Read(sKey, Variant(fallback));
    if (value.IsError()) return fallback;
    const T* typed = std::get_if<T>(&value.Value());
    return typed != nullptr ? *typed : fallback;
}

// Qt converts to and from UTF-8 here, so Text(Bytes(s)) gives s back.
std::string Bytes(const QString& text) {
    return text.toStdString();
}

QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

}  // namespace

// The count checks come before any conversion, so a refused bar builds nothing.
ErrorOr<BarMenus> BarMenus::From(const TavrelMenus& menus, const QtPictureCodec& codec) {
    if (menus.Menus.size() > kMaxMenus) return Failure{kMenusMaxRefusal};
    BarMenus bar;
    bar.lMenuStartup_ = menus.MenuStartup;
    for (qsizetype m = 0; m < menus.Menus.size(); ++m) {
        const TavrelMenu& menu = menus.Menus[m];
        if (menu.Items.size() > kMaxMenuItems) return Failure{kMenuItemsMaxRefusal};
        Menu kept{Bytes(menu.Caption), {}};
        for (qsizetype i = 0; i < menu.Items.size(); ++i) {
            const TavrelMenuItem& item = menu.Items[i];
            ErrorOr<Picture> icon = PictureOf(item.Icon, codec);
            // Menus and items are named from 1, so a failure on the third item of the first menu
            // reads "menu 1, item 3: " followed by the codec's reason.
            if (icon.IsError())
                return Failure{"menu " + std::to_string(m + 1) + ", item " + std::to_string(i + 1) +
                               ": " + icon.Error().sReason};
            // A null icon marks the item as taking the default icon; WriteTo then leaves out its
            // icon key.
            kept.items.push_back(Item{Bytes(item.Caption), std::move(icon).Value(),
                                      item.Icon.isNull(), Bytes(item.PictureURL), Bytes(item.Key),
                                      Bytes(item.Tag)});
        }
        bar.menus_.push_back(std::move(kept));
    }
    return bar;
}

void BarMenus::WriteTo(PropertyBag& saved, PropertyBag& bag) const {
    for (const char* sKey : kInstanceKeys) {
        const ErrorOr<Variant> value = saved.Read(sKey, Variant());
        // A monostate read means the key is absent, and it is not copied.
        if (!value.IsError() && !std::holds_alternative<std::monostate>(value.Value()))
            (void)bag.Write(sKey, value.Value(), value.Value());
    }
    const auto write = [&](const std::string& sKey, const Variant& value) {
        (void)bag.Write(sKey, value, value);
    };
    // Menu and item keys are numbered from 1, so menus_[0] is written as menu 1.
    write(kMenusMax, static_cast<int32_t>(menus_.size()));
    write(kMenuStartup, lMenuStartup_);
    for (size_t m = 0; m < menus_.size(); ++m) {
        const Menu& menu = menus_[m];
        const auto lMenu = static_cast<int32_t>(m + 1);
        write(MenuKey(kMenuCaption, lMenu), menu.sCaption);
        write(MenuKey(kMenuItemsMax, lMenu), static_cast<int32_t>(menu.items.size()));
        for (size_t i = 0; i < menu.items.size(); ++i) {
            const Item& item = menu.items[i];
            const auto lItem = static_cast<int32_t>(i + 1);
            // Without an icon of its own the item takes the default icon, as a loaded item does.
            if (!item.bDefaultIcon) write(ItemKey(kMenuItemIcon, lMenu, lItem), item.picIcon);
            write(ItemKey(kMenuItemPictureURL, lMenu, lItem), item.sPictureURL);
            write(ItemKey(kMenuItemCaption, lMenu, lItem), item.sCaption);
            write(ItemKey(kMenuItemKey, lMenu, lItem), item.sKey);
            write(ItemKey(kMenuItemTag, lMenu, lItem), item.sTag);
        }
    }
}

void BarMenus::CompleteLoad(Tavrel& control) const {
    const bool bIconsInBag = control.IconsInBag();
    // The settings hold either the icons or the locations, depending on IconsInBag. So an item
    // misses its location in the first case and its own icon in the second.
    const auto missing = [&](const Item& item) {
        return bIconsInBag ? !item.sPictureURL.empty() : !item.bDefaultIcon;
    };
    bool bAny = false;
    for (const Menu& menu : menus_)
        for (const Item& item : menu.items) bAny = bAny || missing(item);
    // With nothing missing, the surface is neither hidden nor touched.
    if (!bAny) return;

    Surface& picMenu = *control.picMenu();
    const bool bWasVisible = picMenu.Visible();
    picMenu.Visible(false);
    // The open menu is kept so that it can be restored after the cursor has walked the menus.
    const int32_t lOpen = control.MenuCur();
    for (size_t m = 0; m < menus_.size(); ++m) {
        bool bMenuSet = false;
        for (size_t i = 0; i < menus_[m].items.size(); ++i) {
            const Item& item = menus_[m].items[i];
            if (!missing(item)) continue;
            // MenuCur is set only once per menu, and only for a menu that has a missing item.
            // MenuItemCur then picks the item, numbered from 1.
            if (!bMenuSet) control.MenuCur(static_cast<int32_t>(m + 1));
            bMenuSet = true;
            control.MenuItemCur(static_cast<int32_t>(i + 1));
            if (bIconsInBag)
                control.MenuItemPictureURL(item.sPictureURL);
            else
                control.MenuItemIcon(item.picIcon);
        }
    }
    control.MenuCur(lOpen);
    picMenu.Visible(bWasVisible);
}

TavrelMenus BarMenus::Read(PropertyBag& saved, Tavrel& control) {
    TavrelMenus bar;
    bar.MenuStartup = ReadOr(saved, kMenuStartup, int32_t{1});
    const Picture picDefault = ReadOr(saved, kDefaultIcon, Picture());
    const bool bIconsInBag = control.IconsInBag();
    // A missing MenusMax yields a bar with no menus.
    const int32_t lMenus = ReadOr(saved, kMenusMax, int32_t{0});
    for (int32_t m = 1; m <= lMenus; ++m) {
        TavrelMenu menu;
        menu.Caption = Text(ReadOr(saved, MenuKey(kMenuCaption, m), std::string()));
        const int32_t lItems = ReadOr(saved, MenuKey(kMenuItemsMax, m), int32_t{0});
        for (int32_t i = 1; i <= lItems; ++i) {
            // This is null when the control holds no such item; the fields taken from it then come
            // out empty.
            const MenuItem* held = control.FindItem(m, i);
            TavrelMenuItem item;
            item.Caption = Text(ReadOr(saved, ItemKey(kMenuItemCaption, m, i), std::string()));
            item.Key = Text(ReadOr(saved, ItemKey(kMenuItemKey, m, i), std::string()));
            item.Tag = Text(ReadOr(saved, ItemKey(kMenuItemTag, m, i), std::string()));
            // When icons are in the bag, they come from it. Otherwise the item's button picture
            // stands for its icon.
            const Picture icon = bIconsInBag
                                     ? ReadOr(saved, ItemKey(kMenuItemIcon, m, i), Picture())
                                     : (held ? held->Button() : Picture());
            // An icon equal to the saved default stays null, so From marks it default again and
            // WriteTo does not write it.
            if (!(icon == picDefault)) item.Icon = IconOf(icon);
            // The location comes from whichever source does not hold the icons, mirroring the
            // icon's choice.
            item.PictureURL = Text(
                bIconsInBag ? (held ? held->PictureURL() : std::string())
                            : ReadOr(saved, ItemKey(kMenuItemPictureURL, m, i), std::string()));
            menu.Items.push_back(std::move(item));
        }
        bar.Menus.push_back(std::move(menu));
    }
    return bar;
}

}  // namespace tavrel::qt

#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace tavrel::qt {

// The whole bar as values, for filling it and reading it at once (TavrelWidget::SetMenus and
// TavrelWidget::Menus) instead of through the current menu and item one property at a time.

// One item of a menu.
struct TavrelMenuItem {
    QString Caption;
    // A null icon stands for the bar's default icon, which every item the bar makes carries; an
    // item without a picture reads back as null too.
    QIcon Icon;
    // Where the icon is fetched from (a web address, a file address or a local path); the
    // picture replaces the icon when it arrives. Empty for none.
    QString PictureURL;
    QString Key;
    QString Tag;
};

// One menu: its caption button and its items, at most 10.
struct TavrelMenu {
    QString Caption;
    QList<TavrelMenuItem> Items;
};

// The menus in their order from the top, at most 6, and the menu that is open at the start.
struct TavrelMenus {
    QList<TavrelMenu> Menus;
    int MenuStartup = 1;
};

}  // namespace tavrel::qt

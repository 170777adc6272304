/*
 * Exercises the automation setters on a control that starts with one menu of one item. It covers
 * range checks that beep and show a message, growing and shrinking menus and items with the cursor
 * kept in range, a cursor on a missing menu or on item 0, notification order, which setters
 * repaint, and the cursor setters ignored while a downloaded picture is applied. ItemCaptions
 * reads one menu's item captions in order.
 */
#include "control/TavrelConstants.h"
#include "items/BarCodes.h"
#include "support/ControlAccess.h"
#include "support/ControlFixture.h"

namespace tavrel {
namespace {

using testing::ControlFixture;

class PropertiesTest : public ControlFixture {
protected:
    // Item indices run from 1 to MenuItemCount.
    std::vector<std::string> ItemCaptions(int32_t menu) {
        std::vector<std::string> captions;
        VMenu* m = testing::MenusOf(control)->Item(menu);
        for (int32_t i = 1; i <= m->MenuItemCount(); ++i)
            captions.push_back(m->MenuItemItem(i)->Caption());
        return captions;
    }
};

TEST_F(PropertiesTest, OutOfRangeValuesAreRefusedWithABeepAndTheirMessage) {
    const struct Case {
        const char* name;
        std::function<void(Tavrel&)> set;
        const char* message;
    } cases[] = {
        {"MenusMax 7", [](Tavrel& c) { c.MenusMax(7); }, "MenusMax must be between 0 and 6"},
        {"MenusMax -1", [](Tavrel& c) { c.MenusMax(-1); }, "MenusMax must be between 0 and 6"},
        {"MenuItemsMax 11", [](Tavrel& c) { c.MenuItemsMax(11); },
         "MenuItemsMax must be between 0 and 10"},
        {"MenuItemsMax -1", [](Tavrel& c) { c.MenuItemsMax(-1); },
         "MenuItemsMax must be between 0 and 10"},
        {"MenuItemCur 2", [](Tavrel& c) { c.MenuItemCur(2); },
         "The current item must be between 0 and MenuItemsMax"},
        {"MenuItemCur -1", [](Tavrel& c) { c.MenuItemCur(-1); },
         "The current item must be between 0 and MenuItemsMax"},
    };
    // The log is cleared per case. Each refused value logs exactly a Beep and then the message,
    // and leaves every count and cursor at 1.
    for (const Case& c : cases) {
        host.Clear();
        c.set(control);
        EXPECT_EQ(host.log,
                  (std::vector<std::string>{"Beep", std::string("MessageBox ") + c.message}))
            << c.name;
        EXPECT_EQ(control.MenusMax(), 1);
        EXPECT_EQ(control.MenuItemsMax(), 1);
        EXPECT_EQ(control.MenuItemCur(), 1);
        EXPECT_EQ(testing::MenusOf(control)->Count(), 1);
        EXPECT_EQ(testing::MenusOf(control)->Item(1)->MenuItemCount(), 1);
    }
}

TEST_F(PropertiesTest, GrowingTheMenus) {
    // The setter captions each new menu through the cursor, which sends two MenuCaption
    // notifications, then puts the cursor back on 1 while MenuCaption keeps "Menu3". The cache
    // grows to 68 + 3 * 32 = 164.
    control.MenusMax(3);
    ASSERT_EQ(testing::MenusOf(control)->Count(), 3);
    EXPECT_EQ(testing::MenusOf(control)->Item(2)->Caption(), "Menu2");
    EXPECT_EQ(testing::MenusOf(control)->Item(3)->Caption(), "Menu3");
    EXPECT_EQ(ItemCaptions(3), (std::vector<std::string>{"Item"}));
    EXPECT_EQ(testing::MenusOf(control)->Item(3)->MenuItemItem(1)->Button(), control.DefaultIcon());
    EXPECT_EQ(control.MenuCur(), 1) << "the cursor is put back";
    EXPECT_EQ(control.MenuCaption(), "Menu3") << "the last caption set";
    EXPECT_EQ(host.Notifications(),
              (std::vector<std::string>{"MenuCaption", "MenuCaption", "MenusMax"}));
    EXPECT_EQ(control.picCache()->Height(), 68 + 3 * 32);
}

TEST_F(PropertiesTest, ShrinkingTheMenusPastTheCurrentOne) {
    control.MenusMax(3);
    control.MenuCur(3);
    control.MenuItemsMax(3);
    control.MenuItemCur(3);
    control.OnPaint();
    // Shrinking past menu 3 brings the cursor to 1, and the item count and item cursor then follow
    // menu 1's single item.
    control.MenusMax(1);
    EXPECT_EQ(testing::MenusOf(control)->Count(), 1);
    EXPECT_EQ(control.MenuCur(), 1);
    EXPECT_EQ(control.MenuItemCur(), 1);
    EXPECT_EQ(control.MenuItemsMax(), 1);
    EXPECT_EQ(control.MenuCaption(), "Menu1");

    // With no menus, the cursor is 0, the cache has no slots, and a paint must still run.
    control.MenusMax(0);
    EXPECT_EQ(testing::MenusOf(control)->Count(), 0);
    EXPECT_EQ(control.MenuCur(), 0);
    EXPECT_EQ(control.picCache()->Height(), 68) << "no slots";
    control.OnPaint();
}

TEST_F(PropertiesTest, SettingACountToItsValueStillRebuildsRepaintsAndNotifies) {
    control.OnPaint();
    // The resize leaves the cache 69 rows high. Setting MenusMax to its current 1 rebuilds it to
    // 100, repaints the marked pixel and notifies, and MenuItemsMax then does the same.
    control.OnResize();  // the cache is 69 rows high until the next rebuild
    picMenu->Box(2, 5, 2, 5, 0x00FF00FF, BoxFill::Filled);
    control.MenusMax(1);
    EXPECT_EQ(control.picCache()->Height(), 100);
    EXPECT_NE(picMenu->Point(2, 5), 0x00FF00FFu) << "repainted";
    EXPECT_EQ(host.Notifications().back(), "MenusMax");
    control.OnResize();
    control.MenuItemsMax(1);
    EXPECT_EQ(control.picCache()->Height(), 100);
    EXPECT_EQ(host.Notifications().back(), "MenuItemsMax");
}

TEST_F(PropertiesTest, GrowingAndShrinkingTheItems) {
    control.MenuItemsMax(4);
    EXPECT_EQ(ItemCaptions(1), (std::vector<std::string>{"Item", "Item2", "Item3", "Item4"}));
    EXPECT_EQ(control.MenuItemCur(), 1);
    control.MenuItemCur(4);
    // Shrinking to two items brings cursor 4 down to 2, and shrinking to none gives 0. A cursor
    // that stays within the new count is kept.
    control.MenuItemsMax(2);
    EXPECT_EQ(ItemCaptions(1), (std::vector<std::string>{"Item", "Item2"}));
    EXPECT_EQ(control.MenuItemCur(), 2);
    control.MenuItemCur(1);
    control.MenuItemsMax(0);
    EXPECT_EQ(control.MenuItemCur(), 0);
    control.MenuItemsMax(3);
    control.MenuItemCur(1);
    control.MenuItemsMax(2);
    EXPECT_EQ(control.MenuItemCur(), 1) << "a current item that stays is kept";
}

TEST_F(PropertiesTest, TheCursorAddressesMenusAndItems) {
    control.MenusMax(3);
    control.MenuCur(2);
    control.MenuItemsMax(3);
    control.MenuItemCur(0);
    EXPECT_EQ(control.MenuItemKey(), "") << "item 0 is no item";
    control.MenuItemKey("k");  // changes nothing, still notifies
    EXPECT_EQ(host.Notifications().back(), "MenuItemKey");
    control.MenuItemCur(3);
    control.MenuItemKey("key");
    control.MenuItemTag("tag");
    control.MenuItemCaption("Drei");
    EXPECT_EQ(testing::MenusOf(control)->Item(2)->MenuItemItem(3)->Key(), "key");
    EXPECT_EQ(control.MenuItemTag(), "tag");
    EXPECT_EQ(control.MenuItemCaption(), "Drei");

    // Menu 9 is stored as the cursor though no such menu exists. The getters then fall back: the
    // item count stays 3, the menu caption is Menu2's, the item caption is the last one read and
    // the icon is empty.
    control.MenuCur(9);
    EXPECT_EQ(control.MenuCur(), 9);
    EXPECT_EQ(control.MenuItemsMax(), 3) << "no menu 9: the count stays";
    EXPECT_EQ(control.MenuCaption(), "Menu2");
    EXPECT_EQ(control.MenuItemCaption(), "Drei") << "no current item: the last caption read";
    EXPECT_TRUE(control.MenuItemIcon().IsEmpty());
    control.MenuCaption("Nine");  // stored, though no menu takes it
    EXPECT_EQ(control.MenuCaption(), "Nine");
    control.OnPaint();
}

TEST_F(PropertiesTest, EverySetterNotifiesItsOwnNameLast) {
    const std::pair<const char*, std::function<void(Tavrel&)>> setters[] = {
        {"MenusMax", [](Tavrel& c) { c.MenusMax(2); }},
        {"MenuCur", [](Tavrel& c) { c.MenuCur(2); }},
        {"MenuStartup", [](Tavrel& c) { c.MenuStartup(2); }},
        {"MenuCaption", [](Tavrel& c) { c.MenuCaption("x"); }},
        {"MenuItemsMax", [](Tavrel& c) { c.MenuItemsMax(2); }},
        {"MenuItemCur", [](Tavrel& c) { c.MenuItemCur(2); }},
        {"MenuItemCaption", [](Tavrel& c) { c.MenuItemCaption("y"); }},
        {"MenuItemIcon", [](Tavrel& c) { c.MenuItemIcon(Picture()); }},
        {"MenuItemPictureURL", [](Tavrel& c) { c.MenuItemPictureURL(""); }},
        {"MenuItemKey", [](Tavrel& c) { c.MenuItemKey("k"); }},
        {"MenuItemTag", [](Tavrel& c) { c.MenuItemTag("t"); }},
    };
    // Some setters notify other names first, as MenusMax does with MenuCaption, but each ends with
    // its own name.
    for (const auto& [name, set] : setters) {
        host.Clear();
        set(control);
        ASSERT_FALSE(host.Notifications().empty()) << name;
        EXPECT_EQ(host.Notifications().back(), name);
    }
}

TEST_F(PropertiesTest, KeysAndTagsNeverRepaintCaptionsAndIconsDo) {
    control.OnPaint();
    // The pixel at (2, 5) is marked, so any repaint shows as a change there.
    const auto mark = [&] { picMenu->Box(2, 5, 2, 5, 0x00FF00FF, BoxFill::Filled); };
    const auto repainted = [&] { return picMenu->Point(2, 5) != 0x00FF00FFu; };
    mark();
    control.MenuItemKey("k");
    control.MenuItemTag("t");
    EXPECT_FALSE(repainted());
    control.MenuItemCaption("New");
    EXPECT_TRUE(repainted());
    mark();
    control.MenuItemIcon(Solid(32, 0xFF0000FF));
    EXPECT_TRUE(repainted());
    EXPECT_TRUE(testing::AllAre(*picCache, Slot(1), 0x00FF0000)) << "the cache took the new icon";
}

TEST_F(PropertiesTest, TheCursorSettersAreIgnoredWhileADownloadIsApplied) {
    control.MenusMax(2);
    control.MenuItemPictureURL("http://127.0.0.1/a.png");
    int32_t menuDuring = -1, itemDuring = -1;
    host.onNotify = [&](const std::string& name) {
        if (name != "MenuItemIcon") return;
        control.MenuCur(2);
        control.MenuItemCur(0);
        menuDuring = control.MenuCur();
        itemDuring = control.MenuItemCur();
    };
    host.Clear();
    // The icon notification's handler tries to move the cursor. Reading back 1 and 1 shows that
    // both cursor setters were ignored, and the single notification shows that they sent nothing.
    // The 8-pixel picture is applied.
    control.OnDownloadComplete("11", Solid(8, 0xFF00FF00), "http://127.0.0.1/a.png");
    EXPECT_EQ(menuDuring, 1);
    EXPECT_EQ(itemDuring, 1);
    EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"MenuItemIcon"}));
    EXPECT_EQ(control.MenuItemIcon().Width(), 8);
}

}  // namespace
}  // namespace tavrel

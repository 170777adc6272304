/*
 * Checks the three property pages against a live control. Each test sets properties on the
 * fixture's control, shows a page to it through its automation object, and drives the page's text
 * boxes, spinners and Browse button. It then applies the page and reads the properties back,
 * together with the host's log of beeps, message boxes and notifications. A page reads nothing
 * until SelectedControls and then SelectionChanged have run, and writes only on ApplyChanges. The
 * spinners keep negated values, so a box shows minus the spinner's Value and the up arrow moves
 * towards Min. The icon-file chooser helpers and the list of pages are checked at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "control/Automation.h"
#include "control/TavrelAutomation.h"
#include "pages/Global.h"
#include "pages/MenuItemObjects.h"
#include "pages/MenuObjects.h"
#include "pages/Menues.h"
#include "pages/PropertyPages.h"
#include "platform/qt/QtPictureCodec.h"
#include "support/AnsweringFileDialog.h"
#include "support/ControlAccess.h"
#include "support/ControlFixture.h"
#include "support/IconFiles.h"

namespace tavrel::pages {
namespace {

namespace fs = std::filesystem;
using testing::AnsweringFileDialog;
using testing::ControlFixture;
using testing::RecordingEvents;
using testing::RecordingHost;

// A control shown to a page as the host's first selected control.
class PageTest : public ControlFixture {
protected:
    // The selection must be in place before SelectionChanged, because that call is what loads the
    // page's boxes. Calling Show again on the same page reloads it.
    template <class Page>
    void Show(Page& page) {
        page.SelectedControls({&automation});
        page.SelectionChanged();
    }
    // Reads a property through the automation layer, as a page would. std::get throws when the
    // variant holds no int32_t, so use this only for integer properties.
    int32_t Int(std::string_view sName) {
        return std::get<int32_t>(GetProperty(control, sName).Value());
    }
    // Writes through PutProperty, so the property's own range checks apply. A refused value fails
    // the test here, but gtest only returns from this helper and the test goes on.
    void Set(std::string_view sName, const Variant& value) {
        ASSERT_FALSE(PutProperty(control, sName, value).IsError());
    }

    // The base fixture's control is constructed before this member, so the wrapper sees a live
    // control.
    TavrelAutomation automation{control};
};

// ---- the general page ----

TEST_F(PageTest, GeneralPageLoadsStartupCountAndCurrentAndIsChangedAtOnce) {
    // The three values differ, so each box can be checked against its own property.
    Set("MenusMax", 4);
    Set("MenuCur", 2);
    Set("MenuStartup", 1);
    Menues page;
    // A fresh page is unchanged. Only the first load, which fills empty boxes, marks it changed.
    EXPECT_FALSE(page.Changed());
    Show(page);
    EXPECT_EQ(page.txtMenuCur.Text(), "2");
    EXPECT_EQ(page.txtMenusMax.Text(), "4");
    EXPECT_EQ(page.txtMenuStartup.Text(), "1");
    EXPECT_TRUE(page.Changed());

    // A later load marks the page changed only when a value differs from its box.
    page.Changed(false);
    // Reloading the same values leaves the flag cleared.
    page.SelectionChanged();
    EXPECT_FALSE(page.Changed());
    Set("MenuCur", 3);
    page.SelectionChanged();
    EXPECT_TRUE(page.Changed());
}

TEST_F(PageTest, GeneralSpinnersStartAtOneWhateverIsLoaded) {
    Set("MenusMax", 4);
    Menues page;
    Show(page);
    page.VScroll2.DownArrow();  // already at its lower end
    EXPECT_EQ(page.txtMenusMax.Text(), "4");
    // The spinner starts from 1 rather than from the loaded 4. Its first up step gives 2, which
    // overwrites the 4 in the box.
    page.VScroll2.UpArrow();
    EXPECT_EQ(page.txtMenusMax.Text(), "2");
    page.VScroll3.UpArrow();
    EXPECT_EQ(page.txtMenuStartup.Text(), "2");
    // Starting from 2, ten more steps stop at 6.
    for (int i = 0; i < 10; ++i) page.VScroll3.UpArrow();
    EXPECT_EQ(page.txtMenuStartup.Text(), "6");  // the startup menu always covers 1 to 6
}

TEST_F(PageTest, GeneralPageAppliesTypedZero) {
    Menues page;
    Show(page);
    // Zero is within range for both properties, so neither write is refused.
    page.txtMenusMax.Text("0");
    page.txtMenuCur.Text("0");
    page.ApplyChanges();
    EXPECT_EQ(Int("MenusMax"), 0);
    EXPECT_EQ(Int("MenuCur"), 0);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Beep"), 0);
}

// Writing the menu that is current already would only make its first item current, under the
// item the developer is editing; another menu is written as before, and resets the item.
TEST_F(PageTest, GeneralPageRewritesNoCurrentMenuAndKeepsTheCurrentItem) {
    // The current menu stays at its default. The item count and the current item are set so that a
    // reset to item 1 would show.
    Set("MenusMax", 2);
    Set("MenuItemsMax", 4);
    Set("MenuItemCur", 3);
    Menues page;
    Show(page);
    // The first load marked the page changed, so ApplyChanges writes every box, including the
    // unchanged current menu.
    ASSERT_TRUE(page.Changed());
    host.Clear();
    page.ApplyChanges();
    EXPECT_EQ(Int("MenuItemCur"), 3);
    const std::vector<std::string> notified = host.Notifications();
    EXPECT_EQ(std::count(notified.begin(), notified.end(), "MenuCur"), 0);

    // Menu 2 is not current yet, so this write goes through and moves the item cursor back to 1.
    page.txtMenuCur.Text("2");
    page.ApplyChanges();
    EXPECT_EQ(Int("MenuCur"), 2);
    EXPECT_EQ(Int("MenuItemCur"), 1);
}

TEST_F(PageTest, CurrentMenuSpinnerStopsAtTheNumberOfMenus) {
    // The same scenario runs once for each arrow, because the clamp to the new count must happen
    // on a move in either direction.
    for (const bool bUp : {true, false}) {
        SCOPED_TRACE(bUp ? "up" : "down");
        Menues page;
        Show(page);
        page.txtMenusMax.Text("6");
        // Each up step adds one to the box: 1 becomes 5 after four steps, within the bound of 6.
        for (int i = 0; i < 4; ++i) page.VScroll1.UpArrow();
        ASSERT_EQ(page.txtMenuCur.Text(), "5");
        page.txtMenusMax.Text("3");
        // Either arrow first pulls the current menu down to the new count of 3, which gives Value
        // -3.
        bUp ? page.VScroll1.UpArrow() : page.VScroll1.DownArrow();
        EXPECT_EQ(page.txtMenuCur.Text(), "3");
        EXPECT_EQ(page.VScroll1.Value(), -3);
        // The number-of-menus spinner leaves the bound alone; only the own moves pick it up.
        page.VScroll2.UpArrow();
        // The count spinner starts from 1 here, so the first up step gave "2".
        page.VScroll2.UpArrow();  // "3"
        page.VScroll2.UpArrow();  // "4"
        EXPECT_EQ(page.VScroll1.Min(), -3);
    }
}

TEST_F(PageTest, RefusedCountStillLetsTheCurrentMenuBeWritten) {
    // Captured before the page tries to write 7, which lies outside the accepted 0 to 6.
    const int32_t lMenusBefore = Int("MenusMax");
    Menues page;
    Show(page);
    page.txtMenusMax.Text("7");
    page.txtMenuCur.Text("3");
    page.txtMenuStartup.Text("2");
    host.Clear();
    // The refused count does not stop the startup and current-menu writes that come with it.
    page.ApplyChanges();
    EXPECT_EQ(Int("MenuStartup"), 2);
    EXPECT_EQ(Int("MenusMax"), lMenusBefore);
    EXPECT_EQ(Int("MenuCur"), 3);
    const auto& log = host.log;
    const auto beep = std::find(log.begin(), log.end(), "Beep");
    ASSERT_NE(beep, log.end());
    // The message box must come directly after the beep, so the iterator one past the beep must
    // exist.
    ASSERT_NE(beep + 1, log.end());
    EXPECT_EQ(*(beep + 1), "MessageBox MenusMax must be between 0 and 6");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Beep"), 1);  // no message of the page's own
}

// The count box may hold what is no number while the current spinner moves: the bound stays,
// the current box still follows, and the page goes on working. A count of 0 puts Min above
// Max; the spinner then keeps between the two, and its arrows keep their directions.
TEST_F(PageTest, CurrentMenuSpinnerWithoutANumberOfMenus) {
    Set("MenusMax", 6);
    Menues page;
    Show(page);
    // Each of these texts parses as no number, yet the current spinner still moves and its box
    // follows it.
    for (const char* sCount : {"", "-", "x"}) {
        SCOPED_TRACE(sCount);
        page.txtMenusMax.Text(sCount);
        page.VScroll1.UpArrow();
        EXPECT_EQ(page.txtMenuCur.Text(), std::to_string(-page.VScroll1.Value()));
    }
    // Three up steps from 1 give 4.
    EXPECT_EQ(page.txtMenuCur.Text(), "4");
    page.txtMenusMax.Text("0");
    page.VScroll1.DownArrow();
    // A count of 0 gives a bound of Min 0, above the spinner's Max of -1.
    EXPECT_EQ(page.VScroll1.Min(), 0);
    EXPECT_EQ(page.txtMenuCur.Text(), "1");  // pulled to the nearer end of -1..0
    page.VScroll1.UpArrow();                 // towards Min, as ever
    EXPECT_EQ(page.txtMenuCur.Text(), "0");
    page.ApplyChanges();
    // The 0 reached by the up arrow is written as it stands.
    EXPECT_EQ(Int("MenuCur"), 0);
}

// ---- the menu page ----

TEST_F(PageTest, MenuPageLoadsCountCurrentAndCaption) {
    // The three values are set so that each box can be matched to its own property.
    Set("MenuItemsMax", 5);
    Set("MenuItemCur", 3);
    Set("MenuCaption", std::string("Tools"));
    MenuObjects page;
    Show(page);
    EXPECT_EQ(page.txtMenuItemsMax.Text(), "5");
    EXPECT_EQ(page.txtMenuItemCur.Text(), "3");
    EXPECT_EQ(page.txtMenuCaption.Text(), "Tools");
    EXPECT_TRUE(page.Changed());
}

TEST_F(PageTest, NumberOfItemsSpinnerBoundsTheCurrentItemAtOnce) {
    MenuObjects page;
    Show(page);
    // The count goes from 1 to 2, and the current spinner's Min follows at once as -2.
    page.VScroll2.UpArrow();
    EXPECT_EQ(page.txtMenuItemsMax.Text(), "2");
    EXPECT_EQ(page.VScroll1.Min(), -2);
    // Five steps from item 1 stop at the bound, item 2.
    for (int i = 0; i < 5; ++i) page.VScroll1.UpArrow();
    EXPECT_EQ(page.txtMenuItemCur.Text(), "2");

    for (int i = 0; i < 6; ++i) page.VScroll2.UpArrow();  // 8 items
    for (int i = 0; i < 5; ++i) page.VScroll1.UpArrow();  // current item 7
    ASSERT_EQ(page.txtMenuItemCur.Text(), "7");
    page.VScroll2.DownArrow();  // 7: nothing to pull yet
    EXPECT_EQ(page.txtMenuItemCur.Text(), "7");
    // From a count of 6 downwards, each step drags the current item along with the count.
    for (const char* sExpected : {"6", "5", "4"}) {
        page.VScroll2.DownArrow();
        EXPECT_EQ(page.txtMenuItemsMax.Text(), sExpected);
        EXPECT_EQ(page.txtMenuItemCur.Text(), sExpected);
    }
}

TEST_F(PageTest, MenuPageWritesTheCountBeforeTheCurrentItem) {
    Set("MenuItemsMax", 3);
    Set("MenuItemCur", 1);
    MenuObjects page;
    Show(page);
    // Item 6 lies beyond the old count of 3. It can only land because the count of 8 is written
    // first.
    page.txtMenuItemsMax.Text("8");
    page.txtMenuItemCur.Text("6");
    // An empty caption is a value to write, not a missing one.
    page.txtMenuCaption.Text("");
    host.Clear();
    page.ApplyChanges();
    EXPECT_EQ(Int("MenuItemsMax"), 8);
    EXPECT_EQ(Int("MenuItemCur"), 6);
    EXPECT_EQ(std::get<std::string>(GetProperty(control, "MenuCaption").Value()), "");
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Beep"), 0);
}

// Another page made another menu current before this one applies: the values go to the menu the
// page showed, and the cursor stays where that page put it.
TEST_F(PageTest, MenuPageWritesToTheMenuItShowed) {
    // The page will show menu 1, which gets a caption and four items. Menu 2 keeps its defaults.
    Set("MenusMax", 3);
    Set("MenuCaption", std::string("Files"));
    Set("MenuItemsMax", 4);
    Set("MenuItemCur", 2);
    MenuObjects page;
    Show(page);
    // Another page makes menu 2 current after this page loaded menu 1.
    Set("MenuCur", 2);
    // Unedited, the page would write back what menu 1 holds: the cursor is not even moved there.
    host.Clear();
    page.ApplyChanges();
    EXPECT_TRUE(host.log.empty());

    // Only the caption and the count are edited. The current item box still holds the 2 it loaded.
    page.txtMenuCaption.Text("Documents");
    page.txtMenuItemsMax.Text("5");
    host.Clear();
    page.ApplyChanges();
    const Menus& menus = *testing::MenusOf(control);
    // The edits reach menu 1, which the page showed. Menu 2 keeps its default caption "Menu2" and
    // its single item.
    EXPECT_EQ(menus.Item(1)->Caption(), "Documents");
    EXPECT_EQ(menus.Item(1)->MenuItemCount(), 5);
    EXPECT_EQ(menus.Item(2)->Caption(), "Menu2");
    EXPECT_EQ(menus.Item(2)->MenuItemCount(), 1);
    // The cursor stays on menu 2, where the other page put it, and that menu's item cursor is 1.
    EXPECT_EQ(Int("MenuCur"), 2);
    EXPECT_EQ(Int("MenuItemCur"), 1);
    EXPECT_EQ(control.MenuCaption(), "Menu2");
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Beep"), 0);

    // A menu deleted since the page showed it takes no edits, and nothing else takes them.
    Show(page);
    ASSERT_EQ(page.txtMenuCaption.Text(), "Menu2");
    page.txtMenuCaption.Text("Gone");
    // Cutting the count to 1 deletes menu 2 and leaves menu 1 current.
    Set("MenuCur", 3);
    Set("MenusMax", 1);
    page.ApplyChanges();
    EXPECT_EQ(menus.Item(1)->Caption(), "Documents");
    EXPECT_EQ(Int("MenuCur"), 1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Beep"), 0);
}

TEST_F(PageTest, CurrentItemSpinnerWithoutANumberOfItems) {
    MenuObjects page;
    Show(page);
    // Unlike the general page, "-x" is used here, and the current item box still follows the
    // spinner for each text.
    for (const char* sCount : {"", "-", "-x"}) {
        SCOPED_TRACE(sCount);
        page.txtMenuItemsMax.Text(sCount);
        page.VScroll1.UpArrow();
        EXPECT_EQ(page.txtMenuItemCur.Text(), std::to_string(-page.VScroll1.Value()));
    }
    page.txtMenuItemsMax.Text("-3");  // a bound of 3 above Max: kept between -1 and 3
    page.VScroll1.DownArrow();
    // The count "-3" makes the bound 3, so the spinner range -1..3 is inverted.
    EXPECT_EQ(page.VScroll1.Min(), 3);
    EXPECT_EQ(page.txtMenuItemCur.Text(), "1");
}

// ---- the item page ----

class ItemPageTest : public PageTest {
protected:
    // The folder name includes the process id, so test processes running side by side get separate
    // folders.
    void SetUp() override {
        PageTest::SetUp();
        folder = fs::temp_directory_path() / ("tavrel-pages-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    // The folder is removed before the base teardown, while the fixture is still whole.
    void TearDown() override {
        fs::remove_all(folder);
        PageTest::TearDown();
    }

    fs::path folder;
    AnsweringFileDialog dialog;
    qt::QtPictureCodec codec;
    // Members are initialised in declaration order, so the dialog and codec exist before the page
    // takes them.
    MenuItemObjects page{dialog, codec};
};

TEST_F(ItemPageTest, FirstLoadOfAnEmptyCaptionAndNoIconIsNoChange) {
    // An empty caption and no icon are exactly what an empty page already holds.
    Set("MenuItemCaption", std::string());
    Set("MenuItemIcon", Picture());
    Show(page);
    EXPECT_EQ(page.txtMenuItemCaption.Text(), "");
    EXPECT_TRUE(page.imgPicture.picture.IsEmpty());
    EXPECT_FALSE(page.Changed());

    // A solid 32-pixel picture is used, so only the icon differs between the two loads.
    const Picture icon = Solid(32, 0xFF00FF00);
    Set("MenuItemIcon", icon);
    page.SelectionChanged();
    EXPECT_TRUE(page.imgPicture.picture == icon);  // the control's object itself
    EXPECT_FALSE(page.Changed());                  // the icon alone marks nothing
    // A caption that differs from its box does mark the page changed.
    Set("MenuItemCaption", std::string("Mail"));
    page.SelectionChanged();
    EXPECT_EQ(page.txtMenuItemCaption.Text(), "Mail");
    EXPECT_TRUE(page.Changed());
}

TEST_F(ItemPageTest, BrowseThatFindsNoFileChangesNothing) {
    Set("MenuItemIcon", Solid(32, 0xFF00FF00));
    Show(page);
    page.Changed(false);
    const Picture before = page.imgPicture.picture;
    // The answers are a cancelled dialog, a file that does not exist, and a path that is a folder.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(),
          std::optional<std::string>((folder / "missing.ico").string()),
          std::optional<std::string>(folder.string())}) {
        dialog.answer = answer;
        page.cmdBrowse.Click();
        EXPECT_TRUE(page.imgPicture.picture == before);
        EXPECT_FALSE(page.Changed());
    }
    // Each click asks the dialog once, even when the answer is ignored.
    EXPECT_EQ(dialog.calls, 3);
}

TEST_F(ItemPageTest, BrowseOfAFileThatIsNoPictureStillMarksTheChoice) {
    Set("MenuItemIcon", Picture());
    Show(page);
    page.Changed(false);
    host.Clear();
    const fs::path notIcon = folder / "notes.ico";
    // The file exists but cannot be decoded as a picture.
    std::ofstream(notIcon) << "not a picture";
    dialog.answer = notIcon.string();
    page.cmdBrowse.Click();
    EXPECT_TRUE(page.imgPicture.picture.IsEmpty());
    // Choosing the file marks the page changed even though the preview stays empty. Nothing is
    // reported to the host.
    EXPECT_TRUE(page.Changed());
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ItemPageTest, ChosenIconShowsAtOnceAndReachesTheControlOnApply) {
    Set("MenuItemIcon", Picture());
    Show(page);
    // WriteIconFile returns the path, which becomes the dialog's answer.
    dialog.answer = testing::WriteIconFile(folder / "mail.ico", 0xFF2040C0);
    page.cmdBrowse.Click();
    ASSERT_FALSE(page.imgPicture.picture.IsEmpty());
    EXPECT_EQ(page.imgPicture.picture.Width(), 32);
    EXPECT_TRUE(page.Changed());
    // Browsing only previews the icon. The control keeps its empty icon until the page is applied.
    EXPECT_TRUE(std::get<Picture>(GetProperty(control, "MenuItemIcon").Value()).IsEmpty());

    page.txtMenuItemCaption.Text("Mail");
    page.ApplyChanges();
    EXPECT_TRUE(std::get<Picture>(GetProperty(control, "MenuItemIcon").Value()) ==
                page.imgPicture.picture);
    EXPECT_EQ(std::get<std::string>(GetProperty(control, "MenuItemCaption").Value()), "Mail");

    // An empty preview hands over the empty picture.
    page.imgPicture.picture = Picture();
    // The control now holds an icon, so applying must clear it.
    page.ApplyChanges();
    EXPECT_TRUE(std::get<Picture>(GetProperty(control, "MenuItemIcon").Value()).IsEmpty());
}

// Wherever other pages moved the cursor before this one applies, the caption and the icon go to
// the item the page showed, and the cursor goes back to where it was found. An item deleted
// meanwhile takes no edits, and no other item takes them either.
TEST_F(ItemPageTest, EditsGoToTheItemThePageShowed) {
    Set("MenusMax", 2);
    Set("MenuItemsMax", 4);
    Set("MenuItemCur", 3);
    const Picture icon = Solid(32, 0xFF00FF00);
    // The cursors are the same item, another item in the same menu, another menu, and item 0.
    const struct { int32_t lMenu, lItem; } cursors[] = {{1, 3}, {1, 1}, {2, 1}, {1, 0}};
    for (const auto& cursor : cursors) {
        SCOPED_TRACE(std::to_string(cursor.lMenu) + "," + std::to_string(cursor.lItem));
        // Before each Show the cursor goes back to menu 1, item 3, so the page always loads that
        // item.
        Set("MenuCur", 1);
        Set("MenuItemCur", 3);
        Show(page);
        page.txtMenuItemCaption.Text("Edited " + std::to_string(cursor.lMenu) +
                                     std::to_string(cursor.lItem));
        page.imgPicture.picture = icon;
        Set("MenuCur", cursor.lMenu);
        Set("MenuItemCur", cursor.lItem);
        host.Clear();
        page.ApplyChanges();
        // Whatever the cursor says, item 3 of menu 1 must hold the edits.
        const MenuItem& item = *testing::MenusOf(control)->Item(1)->MenuItemItem(3);
        EXPECT_EQ(item.Caption(), page.txtMenuItemCaption.Text());
        EXPECT_TRUE(item.Button() == icon);
        EXPECT_EQ(Int("MenuCur"), cursor.lMenu);
        EXPECT_EQ(Int("MenuItemCur"), cursor.lItem);
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Beep"), 0);
        // The other items keep their default captions: "Item" for the first, then "Item2" and
        // "Item4".
        for (int32_t i : {1, 2, 4})
            EXPECT_EQ(testing::MenusOf(control)->Item(1)->MenuItemItem(i)->Caption(),
                      "Item" + std::string(i == 1 ? "" : std::to_string(i)));
        EXPECT_EQ(testing::MenusOf(control)->Item(2)->MenuItemItem(1)->Caption(), "Item");
    }

    Set("MenuItemCur", 3);
    Show(page);
    page.txtMenuItemCaption.Text("Nowhere");
    Set("MenuItemCur", 1);
    // Cutting the count to 2 deletes item 3, which the page showed.
    Set("MenuItemsMax", 2);
    host.Clear();
    page.ApplyChanges();
    for (int32_t i : {1, 2})
        EXPECT_NE(testing::MenusOf(control)->Item(1)->MenuItemItem(i)->Caption(), "Nowhere");
    EXPECT_EQ(Int("MenuItemCur"), 1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Beep"), 0);
}

TEST(IconFileChooser, AsksForIconFilesOnly) {
    AnsweringFileDialog dialog;
    // With no answer the dialog returns nothing, and the chooser gives an empty path.
    EXPECT_EQ(BrowseIconFile(dialog), "");
    const OpenFileRequest& asked = dialog.asked;
    EXPECT_EQ(asked.sTitle, "Select Icon");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].sName, "Icon Files");
    EXPECT_EQ(asked.filters[0].sPattern, "*.ICO");
    EXPECT_FALSE(asked.bHasOwner);
    EXPECT_EQ(asked.sInitialDir, "");
    // The request offers a 1000-character initial buffer of spaces that matches lMaxFile. It
    // requires an existing path but not an existing file.
    EXPECT_EQ(asked.sInitialFile, std::string(1000, ' '));
    EXPECT_EQ(asked.lMaxFile, 1000);
    EXPECT_TRUE(asked.bPathMustExist);
    EXPECT_FALSE(asked.bFileMustExist);

    // A dialog that returns its whole buffer gives the path before the first NUL.
    dialog.answer = std::string("/tmp/a.ico") + '\0' + std::string(20, ' ');
    // The chooser keeps only the part of the answer before the first NUL.
    EXPECT_EQ(BrowseIconFile(dialog), "/tmp/a.ico");
}

TEST(IconFileChooser, FileExistsOnlyForFilesThatOpen) {
    const fs::path folder =
        fs::temp_directory_path() / ("tavrel-exists-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "a.ico") << "x";
    // A FIFO exists in the file system but is not a regular file that opens, so it must not count.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const struct {
        std::string sPath;
        bool bExists;
    } cases[] = {
        {"", false},
        {folder.string(), false},
        {(folder / "missing.ico").string(), false},
        {(folder / "pipe").string(), false},
        {(folder / "a.ico").string(), true},
        {(folder / "a.ico").string() + '\0' + "   ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.sPath), c.bExists) << c.sPath;
    fs::remove_all(folder);
}

TEST(FileDialogRules, AcceptsAMissingFileInAFolderThatExists) {
    const OpenFileRequest request = IconFileRequest();
    const fs::path folder = fs::temp_directory_path();
    // The icon request requires an existing path but not an existing file.
    EXPECT_TRUE(AcceptsChoice(request, (folder / "new.ico").string()));
    EXPECT_FALSE(AcceptsChoice(request, (folder / "no-such-folder-x" / "new.ico").string()));
    EXPECT_FALSE(AcceptsChoice(request, folder.string()));
    EXPECT_FALSE(AcceptsChoice(request, ""));
    // This path is 1001 characters long, more than the request's lMaxFile of 1000.
    EXPECT_FALSE(AcceptsChoice(request, "/" + std::string(1000, 'a')));
}

// ---- every page ----

TEST_F(PageTest, OnlyTheFirstSelectedControlIsReadAndWritten) {
    RecordingHost otherHost;
    RecordingEvents otherEvents;
    // The second control has its own host and events, so its writes cannot reach the fixture's
    // control.
    Tavrel other{otherHost, otherEvents, qt::MakeSurface(120, 300), qt::MakeSurface(120, 69)};
    other.OnCreate();
    other.InitDefaults();
    TavrelAutomation otherAutomation(other);
    Set("MenuCaption", std::string("First"));
    // Each control gets its own caption, so the test can tell which one a page read and which one
    // it wrote.
    ASSERT_FALSE(PutProperty(other, "MenuCaption", std::string("Second")).IsError());

    AnsweringFileDialog dialog;
    qt::QtPictureCodec codec;
    for (PropertyPageEntry& entry : TavrelPropertyPages(dialog, codec)) {
        SCOPED_TRACE(entry.sName);
        const std::unique_ptr<PropertyPage> page = entry.create();
        // Both controls are selected, the fixture's first. Pages read and write only the first.
        page->SelectedControls({&automation, &otherAutomation});
        page->SelectionChanged();
        if (entry.sName == "MenuObjects") {
            auto& menuPage = static_cast<MenuObjects&>(*page);
            EXPECT_EQ(menuPage.txtMenuCaption.Text(), "First");
            menuPage.txtMenuCaption.Text("Edited");
        }
        // Every page is applied, including the unedited ones, so none of them may write to the
        // second control.
        page->ApplyChanges();
    }
    EXPECT_EQ(std::get<std::string>(GetProperty(control, "MenuCaption").Value()), "Edited");
    EXPECT_EQ(other.MenuCaption(), "Second");
    other.OnDestroy();
}

TEST(PropertyPages, InTheControlsOrderWithTheirTitles) {
    AnsweringFileDialog dialog;
    qt::QtPictureCodec codec;
    const std::vector<PropertyPageEntry> entries = TavrelPropertyPages(dialog, codec);
    // Three entries in a fixed order: the general page, the menu page and the item page.
    ASSERT_EQ(entries.size(), 3u);
    const char* names[] = {"Menues", "MenuObjects", "MenuItemObjects"};
    const char* captions[] = {"Menus", "MenuObjects", "MenuItemObjects"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].sName, names[i]);
        EXPECT_EQ(entries[i].sCaption, captions[i]);
        const std::unique_ptr<PropertyPage> page = entries[i].create();
        EXPECT_EQ(page->Caption(), captions[i]);
        EXPECT_EQ(page->Width(), 5235);
        EXPECT_EQ(page->Height(), 2685);
        // Each child control must end within the page's width.
        for (const PageControl& c : page->Controls())
            EXPECT_LE(c.lLeft + c.lWidth, page->Width()) << c.sName;
    }
    // The selection's absence is a skipped step, not a crash.
    const std::unique_ptr<PropertyPage> page = entries[0].create();
    // A page created without SelectedControls must handle both calls.
    page->SelectionChanged();
    page->ApplyChanges();
}

}  // namespace
}  // namespace tavrel::pages

/*
 * Tests for the Qt property sheet that hosts the control's three property pages, and for the Qt
 * file dialog made from the icon request. Each test builds a sheet over the fixture's control,
 * with an answering file dialog and a picture codec, and finds widgets by name on the page
 * currently shown. Typed values reach the control only when Apply or OK applies the pages, and the
 * tests read them back through the control's getters or its menu tree. PreviewTest writes real
 * picture files into a per-process temporary folder, and IconDialogTest drives a real QFileDialog
 * over files on disk.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "control/Automation.h"
#include "control/TavrelAutomation.h"
#include "pages/Global.h"
#include "pages/MenuItemObjects.h"
#include "pages/PropertyPages.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtPictureCodec.h"
#include "platform/qt/QtPropertyPageView.h"
#include "platform/qt/QtPropertySheet.h"
#include "support/AnsweringFileDialog.h"
#include "support/ControlAccess.h"
#include "support/ControlFixture.h"
#include "support/IconFiles.h"

namespace tavrel::qt {
namespace {

namespace fs = std::filesystem;

class PropertySheetTest : public testing::ControlFixture {
protected:
    // Each call makes an independent sheet over the same control, with the automation object as
    // the only selected object, so a test can open a second sheet after the first has closed.
    std::unique_ptr<QtPropertySheet> NewSheet() {
        return std::make_unique<QtPropertySheet>(pages::TavrelPropertyPages(dialog, codec),
                                                 std::vector<AutomationObject*>{&automation});
    }
    // Looks the name up only on the page now shown, so callers must ShowPage first. A wrong name
    // or widget type throws, which fails the test at once instead of dereferencing null.
    template <class W>
    W& Widget(QtPropertySheet& sheet, const std::string& sName) {
        auto* widget = qobject_cast<W*>(sheet.CurrentView().Widget(sName));
        if (widget == nullptr) throw std::runtime_error("no widget " + sName);
        return *widget;
    }
    // Reads the property through the control's automation. std::get throws if the property does
    // not hold an int32_t.
    int32_t Int(std::string_view sName) {
        return std::get<int32_t>(GetProperty(control, sName).Value());
    }

    // The pages ask `dialog` for browsed files, so tests set its answer before clicking Browse.
    TavrelAutomation automation{control};
    testing::AnsweringFileDialog dialog;
    QtPictureCodec codec;
};

TEST_F(PropertySheetTest, TabsInOrderEachPageMadeWhenFirstShown) {
    const auto sheet = NewSheet();
    ASSERT_EQ(sheet->Tabs().count(), 3);
    EXPECT_EQ(sheet->Tabs().tabText(0), "Menus");
    EXPECT_EQ(sheet->Tabs().tabText(1), "MenuObjects");
    EXPECT_EQ(sheet->Tabs().tabText(2), "MenuItemObjects");
    // Only the first tab's page exists after construction; the others are null until first shown.
    ASSERT_NE(sheet->Page(0), nullptr);
    EXPECT_EQ(sheet->Page(1), nullptr);
    EXPECT_EQ(sheet->Page(2), nullptr);

    // Making page 2 does not make page 1; ShowPage returns false only for a name no tab has.
    ASSERT_TRUE(sheet->ShowPage("MenuItemObjects"));
    ASSERT_NE(sheet->Page(2), nullptr);
    EXPECT_EQ(sheet->Page(1), nullptr);
    // Told the selection when made: the item page shows the current item's caption.
    EXPECT_EQ(Widget<QLineEdit>(*sheet, "txtMenuItemCaption").text().toStdString(),
              control.MenuItemCaption());
    EXPECT_FALSE(sheet->ShowPage("Nope"));

    // The pages at their sizes in twips.
    EXPECT_EQ(sheet->CurrentView().size(), QSize(349, 179));
    // The preview sits at its placed size of 32 x 32 while it holds no picture.
    EXPECT_EQ(sheet->CurrentView().Widget("imgPicture")->size(), QSize(32, 32));
}

TEST_F(PropertySheetTest, ApplyIsEnabledWhileAPageIsChanged) {
    const auto sheet = NewSheet();
    // The first load filled the empty boxes: there is something to apply.
    EXPECT_TRUE(sheet->ApplyButton().isEnabled());
    // Apply writes every changed page and turns itself off until the next edit.
    sheet->ApplyButton().click();
    EXPECT_FALSE(sheet->ApplyButton().isEnabled());
    EXPECT_FALSE(sheet->CurrentPage().Changed());

    auto& count = Widget<QLineEdit>(*sheet, "txtMenusMax");
    // TypeInto types key by key, so the one-character box keeps only the first key.
    TypeInto(count, "45");
    EXPECT_EQ(count.text(), "4");  // one character at most
    EXPECT_TRUE(sheet->ApplyButton().isEnabled());
    sheet->ApplyButton().click();
    EXPECT_EQ(Int("MenusMax"), 4);
    EXPECT_FALSE(sheet->ApplyButton().isEnabled());
}

TEST_F(PropertySheetTest, SpinnerArrowsWriteIntoTheirBox) {
    const auto sheet = NewSheet();
    auto& spinner = Widget<QScrollBar>(*sheet, "VScroll2");
    EXPECT_EQ(spinner.size(), QSize(13, 26));
    // The box shows the scrollbar's value negated, so the box goes up when the value goes down.
    // Tracing it: one step down takes the value from -1 to -2 and the box shows 2. Two steps up
    // then stop at -1, the range's end, and the box shows 1.
    spinner.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Widget<QLineEdit>(*sheet, "txtMenusMax").text(), "2");
    EXPECT_EQ(spinner.value(), -2);
    spinner.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    spinner.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // at its lower end
    EXPECT_EQ(Widget<QLineEdit>(*sheet, "txtMenusMax").text(), "1");
    EXPECT_EQ(spinner.value(), -1);
}

TEST_F(PropertySheetTest, TypedValueReachesTheControlOnOk) {
    const auto sheet = NewSheet();
    sheet->show();
    ASSERT_TRUE(sheet->ShowPage("MenuObjects"));
    TypeInto(Widget<QLineEdit>(*sheet, "txtMenuCaption"), "Reports");
    EXPECT_NE(control.MenuCaption(), "Reports");
    // OK applies the pages and then closes the sheet with Accepted.
    sheet->OkButton().click();
    EXPECT_EQ(control.MenuCaption(), "Reports");
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);

    // Cancel applies nothing.
    const auto second = NewSheet();
    second->show();
    second->ShowPage("MenuObjects");
    TypeInto(Widget<QLineEdit>(*second, "txtMenuCaption"), "Lost");
    // Cancel closes the sheet without applying, so the caption stays as the first sheet left it.
    second->CancelButton().click();
    EXPECT_EQ(control.MenuCaption(), "Reports");
}

TEST_F(PropertySheetTest, BrowsedIconShowsInThePreviewAndReachesTheControlOnApply) {
    // The process id in the name keeps parallel test runs from sharing the icon file.
    const fs::path icon =
        fs::temp_directory_path() / ("tavrel-sheet-" + std::to_string(::getpid()) + ".ico");
    dialog.answer = testing::WriteIconFile(icon, 0xFF2040C0);
    const auto sheet = NewSheet();
    sheet->show();
    ASSERT_TRUE(sheet->ShowPage("MenuItemObjects"));
    // Applying first flushes what the first load changed, so `before` is the icon the pages agree
    // with.
    sheet->ApplyButton().click();
    const Picture before = control.MenuItemIcon();

    // Browse asks the answering dialog and loads the file into the preview only; the control keeps
    // its icon until Apply.
    Widget<QPushButton>(*sheet, "cmdBrowse").click();
    const QPixmap shown = Widget<QLabel>(*sheet, "imgPicture").pixmap();
    ASSERT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(shown.toImage().pixelColor(16, 16), QColor(0x20, 0x40, 0xC0));
    EXPECT_TRUE(control.MenuItemIcon() == before);
    EXPECT_TRUE(sheet->ApplyButton().isEnabled());
    sheet->ApplyButton().click();
    EXPECT_FALSE(control.MenuItemIcon() == before);
    EXPECT_EQ(control.MenuItemIcon().Width(), 32);
    fs::remove(icon);
}

// The menu page shows menu 1; the general page then makes menu 2 current and Apply applies both
// pages in tab order. The menu page's values stay with menu 1, and afterwards it shows menu 2.
TEST_F(PropertySheetTest, MenuPageEditsStayWithTheMenuItShowed) {
    // Menu 1 gets a caption and four items, and there are three menus, so menu 2 is one the
    // general page can make current.
    control.MenusMax(3);
    control.MenuCaption("Files");
    control.MenuItemsMax(4);
    const auto sheet = NewSheet();
    sheet->show();
    ASSERT_TRUE(sheet->ShowPage("MenuObjects"));
    ASSERT_EQ(Widget<QLineEdit>(*sheet, "txtMenuCaption").text(), "Files");
    ASSERT_TRUE(sheet->ShowPage("Menus"));
    TypeInto(Widget<QLineEdit>(*sheet, "txtMenuCur"), "2");
    // The bar is painted before any frame is counted.
    control.OnPaint();
    const int64_t before = picMenu->FramesPresented();
    sheet->ApplyButton().click();
    const int64_t applied = picMenu->FramesPresented() - before;
    // Moving from menu 1 to menu 2 by hand measures the frames one slide costs. Apply must have
    // presented that same number of frames.
    control.MenuCur(1);
    const int64_t from1 = picMenu->FramesPresented();
    control.MenuCur(2);
    EXPECT_EQ(applied, picMenu->FramesPresented() - from1) << "the bar slid once, to menu 2";

    EXPECT_EQ(control.MenuCur(), 2);
    // Menu 2 keeps its own caption and single item, so the menu page's values went to menu 1,
    // which it was showing.
    EXPECT_EQ(testing::MenusOf(control)->Item(2)->Caption(), "Menu2");
    EXPECT_EQ(testing::MenusOf(control)->Item(2)->MenuItemCount(), 1);
    EXPECT_EQ(testing::MenusOf(control)->Item(1)->Caption(), "Files");
    EXPECT_EQ(testing::MenusOf(control)->Item(1)->MenuItemCount(), 4);
    ASSERT_TRUE(sheet->ShowPage("MenuObjects"));
    // After Apply the menu page reloads from the new current menu and shows nothing left to apply.
    EXPECT_EQ(Widget<QLineEdit>(*sheet, "txtMenuCaption").text(), "Menu2");
    EXPECT_EQ(Widget<QLineEdit>(*sheet, "txtMenuItemsMax").text(), "1");
    EXPECT_FALSE(sheet->ApplyButton().isEnabled());

    // An edit there now goes to menu 2.
    TypeInto(Widget<QLineEdit>(*sheet, "txtMenuCaption"), "Reports");
    sheet->OkButton().click();
    EXPECT_EQ(testing::MenusOf(control)->Item(2)->Caption(), "Reports");
    EXPECT_EQ(testing::MenusOf(control)->Item(1)->Caption(), "Files");
}

// The item page shows item 3. Its caption lands there although the general page, changed by its
// first load, applies before it; and when the menu page makes item 1 current in the same Apply,
// the item page shows item 1 afterwards.
TEST_F(PropertySheetTest, ItemPageEditsStayWithTheItemItShowed) {
    // Item 3 of menu 1 is current when the sheet opens, so the item page loads "Item3".
    control.MenuItemsMax(4);
    control.MenuItemCur(3);
    const auto sheet = NewSheet();
    sheet->show();
    ASSERT_TRUE(sheet->ShowPage("MenuItemObjects"));
    auto& caption = Widget<QLineEdit>(*sheet, "txtMenuItemCaption");
    ASSERT_EQ(caption.text(), "Item3");
    TypeInto(caption, "Edited");
    // The general page applies first, but the caption still goes to item 3, the item the item page
    // showed.
    sheet->ApplyButton().click();
    VMenu& menu = *testing::MenusOf(control)->Item(1);
    EXPECT_EQ(menu.MenuItemItem(3)->Caption(), "Edited");
    EXPECT_EQ(menu.MenuItemItem(1)->Caption(), "Item");
    EXPECT_EQ(control.MenuItemCur(), 3);
    EXPECT_EQ(caption.text(), "Edited");

    ASSERT_TRUE(sheet->ShowPage("MenuObjects"));
    // This makes item 1 current on the menu page, which applies before the item page in the same
    // Apply.
    TypeInto(Widget<QLineEdit>(*sheet, "txtMenuItemCur"), "1");
    ASSERT_TRUE(sheet->ShowPage("MenuItemObjects"));
    TypeInto(caption, "Again");
    // The caption still lands on item 3. Only afterwards does the item page reload and show item
    // 1.
    sheet->ApplyButton().click();
    EXPECT_EQ(menu.MenuItemItem(3)->Caption(), "Again");
    EXPECT_EQ(menu.MenuItemItem(1)->Caption(), "Item");
    EXPECT_EQ(control.MenuItemCur(), 1);
    EXPECT_EQ(caption.text(), "Item");
    EXPECT_FALSE(sheet->ApplyButton().isEnabled());
}

// A box takes at most one or two typed characters, but a value set by the program shows whole
// and is written back whole.
TEST_F(PropertySheetTest, ALoadedValueLongerThanTypingAllowsSurvivesAnApply) {
    // Twelve is two characters, more than this box lets a user type.
    control.MenuStartup(12);
    const auto sheet = NewSheet();
    auto& startup = Widget<QLineEdit>(*sheet, "txtMenuStartup");
    EXPECT_EQ(startup.text(), "12");
    // Apply writes the loaded text back whole, so the value stays 12.
    sheet->ApplyButton().click();
    EXPECT_EQ(control.MenuStartup(), 12);
    EXPECT_EQ(startup.text(), "12");
    // Typing is still limited, so "34" keeps only "3".
    TypeInto(startup, "34");
    EXPECT_EQ(startup.text(), "3");
}

class PreviewTest : public PropertySheetTest {
protected:
    // The picture files are removed before the base fixture tears down.
    void TearDown() override {
        fs::remove_all(folder);
        PropertySheetTest::TearDown();
    }
    // A picture file of `side` pixels, blue with its lower-right quarter red.
    std::string PictureFile(const std::string& sName, int side) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(QColor(0x20, 0x40, 0xC0));
        // For a side of 48, x and y run from 24 to 47: the lower-right quarter.
        for (int y = side / 2; y < side; ++y)
            for (int x = side / 2; x < side; ++x) image.setPixelColor(x, y, Qt::red);
        const fs::path path = folder / sName;
        // A failed save fails the test, but the path is still returned.
        EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
        return path.string();
    }
    std::unique_ptr<QtPropertySheet> SheetOnItemPage() {
        auto sheet = NewSheet();
        sheet->show();
        EXPECT_TRUE(sheet->ShowPage("MenuItemObjects"));
        return sheet;
    }

    // The folder is made when the fixture is built and named by process id, so parallel runs use
    // separate folders.
    fs::path folder = [] {
        const fs::path d =
            fs::temp_directory_path() / ("tavrel-preview-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
};

// The preview sizes itself to its picture from its top-left corner: all of a 48 x 48 icon shows,
// its red quarter too.
TEST_F(PreviewTest, ShowsTheWholePictureAtItsOwnSize) {
    dialog.answer = PictureFile("quarter.ico", 48);
    const auto sheet = SheetOnItemPage();
    Widget<QPushButton>(*sheet, "cmdBrowse").click();
    auto& preview = Widget<QLabel>(*sheet, "imgPicture");
    // The preview keeps its placed top-left corner and grows from 32 x 32 to the picture's 48 x
    // 48.
    EXPECT_EQ(preview.pos(), QPoint(24, 112));
    ASSERT_EQ(preview.size(), QSize(48, 48));
    // The grab renders the page as shown, so the colours are checked as drawn, not as stored in
    // the label.
    const QImage page = sheet->CurrentView().grab().toImage();
    const QPoint at = preview.pos();
    const QColor blue(0x20, 0x40, 0xC0);
    // These points all lie outside the lower-right quarter, which starts at 24 on both axes.
    for (const QPoint& p : {QPoint(0, 0), QPoint(23, 23), QPoint(47, 0), QPoint(0, 47)})
        EXPECT_EQ(page.pixelColor(at + p), blue) << p.x() << "," << p.y();
    for (const QPoint& p : {QPoint(24, 24), QPoint(40, 40), QPoint(47, 47)})
        EXPECT_EQ(page.pixelColor(at + p), QColor(Qt::red)) << p.x() << "," << p.y();
    // One pixel past the last corner is not red, so the preview ends exactly at 48.
    EXPECT_NE(page.pixelColor(at + QPoint(48, 48)), QColor(Qt::red));

    // Without a picture the preview takes its placed size again.
    sheet->CurrentPage().SelectedControls({});
    // The cast holds only while the item page is current. The empty picture is set on the page
    // directly, and Sync makes the view show it.
    static_cast<pages::MenuItemObjects&>(sheet->CurrentPage()).imgPicture.picture = Picture();
    sheet->CurrentView().Sync();
    EXPECT_EQ(preview.size(), QSize(32, 32));
}

// Typing into the caption box shows the page again after every key; the preview's picture is
// copied into it once per picture, not once per key.
TEST_F(PreviewTest, IsCopiedOncePerPictureNotPerKeystroke) {
    dialog.answer = PictureFile("large.png", 512);  // the largest picture kept whole
    const auto sheet = SheetOnItemPage();
    Widget<QPushButton>(*sheet, "cmdBrowse").click();
    auto& preview = Widget<QLabel>(*sheet, "imgPicture");
    // The cache key identifies the pixmap's data, so an unchanged key means no new copy was made.
    const qint64 copied = preview.pixmap().cacheKey();
    ASSERT_EQ(preview.pixmap().size(), QSize(512, 512));
    TypeInto(Widget<QLineEdit>(*sheet, "txtMenuItemCaption"), "A caption typed key by key");
    EXPECT_EQ(preview.pixmap().cacheKey(), copied);
    sheet->ApplyButton().click();  // the page loads the very picture it handed over
    EXPECT_EQ(preview.pixmap().cacheKey(), copied);

    dialog.answer = PictureFile("other.png", 64);
    Widget<QPushButton>(*sheet, "cmdBrowse").click();
    // A new picture gives a new copy, and the preview takes that picture's 64 x 64 size.
    EXPECT_NE(preview.pixmap().cacheKey(), copied);
    EXPECT_EQ(preview.size(), QSize(64, 64));
}

class IconDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named by process id, like the other fixtures' folders.
        folder = fs::temp_directory_path() / ("tavrel-dialog-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(IconDialogTest, IconFileDialogAsTheRequestSays) {
    for (const char* name : {"a.ico", "B.ICO", "c.Ico", "d.txt", "e.png"})
        std::ofstream(folder / name) << "x";
    const std::unique_ptr<QFileDialog> dialog = QtFileDialog::Prepare(pages::IconFileRequest());
    EXPECT_EQ(dialog->windowTitle(), "Select Icon");
    // The filter's pattern is upper case, yet the listing below includes lower- and mixed-case
    // names.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Icon Files (*.ICO)"});
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->parentWidget(), nullptr);

    // Icon files in any case, nothing else.
    dialog->setDirectory(QString::fromStdString(folder.string()));
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(QString::fromStdString(folder.string()));
    // The file system model fills on a background thread, so this polls for up to 200 x 10 ms, two
    // seconds, until three rows appear.
    for (int i = 0; i < 200 && model->rowCount(root) < 3; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    QStringList shown;
    for (int row = 0; row < model->rowCount(root); ++row)
        shown << model->index(row, 0, root).data().toString();
    // The sort compares case-sensitively by character code, so "B.ICO" sorts before "a.ico".
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"B.ICO", "a.ico", "c.Ico"}));
}

TEST_F(IconDialogTest, AMissingFolderKeepsTheDialogOpen) {
    const std::unique_ptr<QFileDialog> dialog = QtFileDialog::Prepare(pages::IconFileRequest());
    dialog->setDirectory(QString::fromStdString(folder.string()));
    dialog->show();
    // The refusal is a message box of its own; close it as a person would.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget(); box && box->inherits("QMessageBox"))
            box->close();
    });
    dialog->selectFile(QString::fromStdString((folder / "nowhere" / "x.ico").string()));
    // The folder part of the path does not exist, so the dialog refuses and stays visible.
    QMetaObject::invokeMethod(dialog.get(), "accept");
    EXPECT_TRUE(dialog->isVisible());

    // The folder exists, so a file name not yet on disk is accepted and the dialog closes.
    dialog->selectFile(QString::fromStdString((folder / "new.ico").string()));
    QMetaObject::invokeMethod(dialog.get(),
                              "accept");  // a file that does not exist yet, in a folder that does
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tavrel::qt

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <memory>
#include <vector>

#include "about/AboutTavrel.h"
#include "control/DesignIcon.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtFormDialog.h"
#include "support/RecordingHost.h"

namespace tavrel {
namespace {

TEST(QtFormDialogTest, TheAboutBoxAtItsSizeWithLiveLinks) {
    testing::RecordingHost host;
    AboutTavrel about(host, DesignIcon());
    qt::QtFormDialog dialog(about);
    EXPECT_EQ(dialog.size(), QSize(6630 / 15, 4830 / 15));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(dialog.windowTitle(), "About Norvane Tavrel ActiveX Control 1.2");
    auto* link = dialog.findChild<QLabel*>("Label13");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->font().bold());
    dialog.Deliver("Label13", false);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    dialog.Deliver("", false);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    auto* second = dialog.findChild<QLabel*>("Label6");
    dialog.Deliver("Label6", false);
    EXPECT_TRUE(second->font().underline());
    dialog.Deliver("Command1", true);
    EXPECT_TRUE(about.IsClosed());
}

// The ink of a label's text: how many pixels, and how far the first letter's left edge leans to
// the right from the lowest row of ink to the row a third of the way up.
struct Ink {
    int lPixels = 0;
    int lLean = 0;
};
Ink InkOf(QLabel& label) {
    const QImage image = label.grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    std::vector<int> left(image.height(), -1);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == background) continue;
            ++ink.lPixels;
            if (left[y] < 0) left[y] = x;
        }
    }
    int first = 0, last = image.height() - 1;
    while (first < last && left[first] < 0) ++first;
    while (last > first && left[last] < 0) --last;
    const int up = first + (last - first) / 4;  // below the bar of the T
    ink.lLean = left[up] - left[last];
    return ink;
}

// "Tavrel ActiveX Control 1.2" is bold and italic: more ink than the regular italic line and a
// lean that the upright bold line has not, although Tahoma has no italic face.
TEST(QtFormDialogTest, TheProductLineIsBoldAndItalic) {
    testing::RecordingHost host;
    AboutTavrel about(host, DesignIcon());
    qt::QtFormDialog dialog(about);
    dialog.show();
    auto* product = dialog.findChild<QLabel*>("Label1");
    ASSERT_NE(product, nullptr);
    const auto like = [&](bool bBold, bool bItalic) {
        auto label = std::make_unique<QLabel>(product->text());
        label->setPalette(product->palette());
        label->setFont(qt::FontFor(FontSpec{"Tahoma", 16, bBold, bItalic}));
        label->resize(product->size());
        return InkOf(*label);
    };
    const Ink shown = InkOf(*product);
    const Ink italic = like(false, true), bold = like(true, false);
    EXPECT_GT(shown.lPixels, italic.lPixels * 5 / 4) << "bold";
    EXPECT_GT(shown.lLean, bold.lLean + 1) << "italic";
    EXPECT_EQ(product->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// Real pointer moves: a move over a label reaches its parent, the dialog, too, and must not count
// there as a move over the background.
TEST(QtFormDialogTest, PointerMovesOverLinksColourThemAndOnlyTheBackgroundResetsThem) {
    testing::RecordingHost host;
    AboutTavrel about(host, DesignIcon());
    qt::QtFormDialog dialog(about);
    dialog.show();
    const auto moveOver = [&](QWidget* widget) {
        const QPointF at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    const auto colour = [&](const char* name) {
        return dialog.findChild<QLabel*>(name)->palette().color(QPalette::WindowText).name();
    };
    moveOver(dialog.findChild<QLabel*>("Label13"));
    EXPECT_EQ(colour("Label13"), "#ff0000");
    moveOver(dialog.findChild<QLabel*>("Label6"));
    EXPECT_EQ(colour("Label6"), "#0000ff");
    EXPECT_EQ(colour("Label13"), "#ff0000") << "no move over the background between";
    moveOver(dialog.findChild<QWidget*>("Command1"));
    moveOver(dialog.findChild<QWidget*>("Label7"));
    EXPECT_EQ(colour("Label6"), "#0000ff") << "buttons and plain labels do not react";
    QPoint background;
    for (int y = 0; y < dialog.height() && background.isNull(); y += 4)
        for (int x = 0; x < dialog.width() && background.isNull(); x += 4)
            if (dialog.childAt(x, y) == nullptr) background = QPoint(x, y);
    ASSERT_FALSE(background.isNull());
    QMouseEvent move(QEvent::MouseMove, background, dialog.mapToGlobal(background), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(colour("Label13"), "#000000");
    EXPECT_EQ(colour("Label6"), "#000000");
}

TEST(QtFormDialogTest, TheLinkCursorIsAPointingHandWithItsHotSpot) {
    const QCursor cursor = qt::LinkCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(13, 6));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

}  // namespace
}  // namespace tavrel

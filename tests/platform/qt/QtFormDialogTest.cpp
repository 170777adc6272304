#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "about/AboutTavrel.h"
#include "control/DesignIcon.h"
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

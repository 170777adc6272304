#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tavrel/TavrelWidget.h>
#include "apps/common/DemoBar.h"

namespace tavrel::testing {

// The demo bar in a window, between a line edit before it and a button after it, the focus in the
// line edit: where a keyboard user or a screen reader meets the bar.
class DemoBarWindow {
protected:
    void ShowDemoBarWindow() {
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        before = new QLineEdit;
        bar = new qt::TavrelWidget;
        after = new QPushButton(QStringLiteral("After"));
        layout->addWidget(before, 1);
        layout->addWidget(bar);
        layout->addWidget(after, 1);
        bar->SetModalMessages(false);
        apps::ApplyDemo(bar->Control());
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(bar->size(), QSize(120, 300));
        before->setFocus();
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit* before = nullptr;
    qt::TavrelWidget* bar = nullptr;
    QPushButton* after = nullptr;
};

}  // namespace tavrel::testing

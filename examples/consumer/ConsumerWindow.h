#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>

#include <tavrel/TavrelWidget.h>

// The bar docked at the left, titled with its open menu; the pages at the centre follow its
// MenuItemClick.
class ConsumerWindow : public QMainWindow {
public:
    ConsumerWindow();

    tavrel::qt::TavrelWidget& Bar() { return *bar_; }
    // The page that shows the item clicked last, or the welcome page before any click.
    QString ShownPage() const;
    // The dock's title: the caption of the bar's open menu.
    QString NavigationTitle() const;

private:
    tavrel::qt::TavrelWidget* bar_;
    QDockWidget* dock_;
    QStackedWidget* pages_;
    QLabel* welcome_;
    QLabel* item_;
};

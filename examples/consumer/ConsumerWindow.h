#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>

#include <tavrel/TavrelWidget.h>

// The bar docked at the left; the pages at the centre follow its MenuItemClick.
class ConsumerWindow : public QMainWindow {
public:
    ConsumerWindow();

    tavrel::qt::TavrelWidget& Bar() { return *bar_; }
    // The page that shows the item clicked last, or the welcome page before any click.
    QString ShownPage() const;

private:
    tavrel::qt::TavrelWidget* bar_;
    QStackedWidget* pages_;
    QLabel* welcome_;
    QLabel* item_;
};

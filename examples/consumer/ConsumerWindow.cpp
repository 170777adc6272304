/*
 * Builds the consumer window, with the bar in a fixed dock at the left and a central stack showing
 * the welcome label until a MenuItemClick writes the menu and item into the second label and
 * raises it.
 */
#include "ConsumerWindow.h"

#include <QDockWidget>

ConsumerWindow::ConsumerWindow()
    : bar_(new tavrel::qt::TavrelWidget),
      pages_(new QStackedWidget),
      welcome_(new QLabel(QStringLiteral("Pick an item on the bar"))),
      item_(new QLabel) {
    setWindowTitle(QStringLiteral("Tavrel consumer"));
    auto* dock = new QDockWidget(QStringLiteral("Navigation"), this);
    // With no features, the dock cannot be closed, moved or floated.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(bar_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    for (QLabel* page : {welcome_, item_}) {
        page->setAlignment(Qt::AlignCenter);
        pages_->addWidget(page);
    }
    setCentralWidget(pages_);

    QObject::connect(bar_, &tavrel::qt::TavrelWidget::MenuItemClick, this,
                     [this](int menu, int item) {
                         item_->setText(QStringLiteral("Menu %1, item %2").arg(menu).arg(item));
                         pages_->setCurrentWidget(item_);
                     });
}

QString ConsumerWindow::ShownPage() const {
    // Both pages added to the stack are QLabels, so the cast holds.
    return static_cast<QLabel*>(pages_->currentWidget())->text();
}

#include "ConsumerWindow.h"

ConsumerWindow::ConsumerWindow()
    : bar_(new tavrel::qt::TavrelWidget),
      dock_(new QDockWidget(QStringLiteral("Navigation"), this)),
      pages_(new QStackedWidget),
      welcome_(new QLabel(QStringLiteral("Pick an item on the bar"))),
      item_(new QLabel) {
    setWindowTitle(QStringLiteral("Tavrel consumer"));
    dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock_->setWidget(bar_);
    addDockWidget(Qt::LeftDockWidgetArea, dock_);

    for (QLabel* page : {welcome_, item_}) {
        page->setAlignment(Qt::AlignCenter);
        pages_->addWidget(page);
    }
    setCentralWidget(pages_);

    // The dock is titled with the open menu's caption: the bar's MenuCaption follows the
    // current menu, and both are notified as the bar changes.
    const auto showMenu = [this] { dock_->setWindowTitle(bar_->MenuCaption()); };
    QObject::connect(bar_, &tavrel::qt::TavrelWidget::MenuCurChanged, this, showMenu);
    QObject::connect(bar_, &tavrel::qt::TavrelWidget::MenuCaptionChanged, this, showMenu);

    QObject::connect(bar_, &tavrel::qt::TavrelWidget::MenuItemClick, this,
                     [this](int menu, int item) {
                         item_->setText(QStringLiteral("Menu %1, item %2").arg(menu).arg(item));
                         pages_->setCurrentWidget(item_);
                     });
}

QString ConsumerWindow::NavigationTitle() const {
    return dock_->windowTitle();
}

QString ConsumerWindow::ShownPage() const {
    return static_cast<QLabel*>(pages_->currentWidget())->text();
}

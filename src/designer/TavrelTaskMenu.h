#pragma once

#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>

class QAction;

namespace tavrel::qt {
class TavrelWidget;
}

namespace tavrel::designer {

// The bar's entries in its context menu on a form: "Edit Menus and Items..." opens the
// control's three property pages (also on a double-click), and "About..." its About box. What
// the pages change reaches the form as one change of the bar's Settings through Designer's own
// property machinery, so that the form is marked modified and the change can be undone.
class TavrelTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    TavrelTaskMenu(qt::TavrelWidget& bar, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

    // The pages on the bar, modal; then whatever they changed goes to the form.
    void EditMenusAndItems();
    void About();

private:
    qt::TavrelWidget& bar_;
    QAction* edit_;
    QAction* about_;
};

}  // namespace tavrel::designer

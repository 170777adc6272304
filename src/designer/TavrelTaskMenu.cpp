#include "designer/TavrelTaskMenu.h"

#include <QAction>
#include <QMessageBox>
#include <QUndoStack>
#include <QtDesigner/QDesignerFormWindowInterface>

#include <tavrel/TavrelWidget.h>
#include "control/TavrelAutomation.h"
#include "designer/SettingsCommand.h"
#include "pages/PropertyPages.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtPictureCodec.h"
#include "platform/qt/QtPropertySheet.h"

namespace tavrel::designer {

TavrelTaskMenu::TavrelTaskMenu(qt::TavrelWidget& bar, QObject* parent)
    : QObject(parent),
      bar_(bar),
      edit_(new QAction(QStringLiteral("Edit Menus and Items..."), this)),
      about_(new QAction(QStringLiteral("About..."), this)) {
    connect(edit_, &QAction::triggered, this, &TavrelTaskMenu::EditMenusAndItems);
    connect(about_, &QAction::triggered, this, &TavrelTaskMenu::About);
}

QAction* TavrelTaskMenu::preferredEditAction() const {
    return edit_;
}

QList<QAction*> TavrelTaskMenu::taskActions() const {
    return {edit_, about_};
}

void TavrelTaskMenu::EditMenusAndItems() {
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(&bar_);
    const QByteArray before = bar_.Settings();
    {
        // The pages work on the bar itself, so that Apply shows on the form at once, as it does
        // in tavrel-designer.
        qt::QtFileDialog fileDialog;
        qt::QtPictureCodec codec;
        TavrelAutomation automation([this]() -> Tavrel& { return bar_.Control(); });
        qt::QtPropertySheet sheet(pages::TavrelPropertyPages(fileDialog, codec),
                                  std::vector<AutomationObject*>{&automation},
                                  form != nullptr ? static_cast<QWidget*>(form) : &bar_);
        sheet.setWindowTitle(QStringLiteral("Tavrel Properties"));
        sheet.exec();
    }
    const QByteArray after = bar_.Settings();
    if (after == before || form == nullptr) return;
    // The form records the change as one of its own: from the bar as it was to the bar as the
    // pages left it, which the form stores and loads from then on.
    form->commandHistory()->push(new SettingsCommand(*form->core(), bar_, before, after));
}

void TavrelTaskMenu::About() {
    const ErrorOr<void> shown = bar_.ShowAboutBox();
    if (shown.IsError())
        QMessageBox::warning(bar_.window(), QStringLiteral("Tavrel"),
                             QString::fromStdString(shown.Error().sReason));
}

}  // namespace tavrel::designer

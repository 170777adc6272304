/*
 * An undo step for one change of a bar's Settings, holding the bytes from before and after. The
 * constructor records whether Settings was already marked changed. Redo applies the new bytes and
 * marks them stored, and undo restores the old bytes together with that mark. Apply writes through
 * the form's property sheet and falls back to the bar itself when there is no sheet.
 */
#include "designer/SettingsCommand.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include <tavrel/TavrelWidget.h>

namespace tavrel::designer {

namespace {
const QString kSettings = QStringLiteral("Settings");
}

SettingsCommand::SettingsCommand(QDesignerFormEditorInterface& core, qt::TavrelWidget& bar,
                                 QByteArray before, QByteArray after)
    : QUndoCommand(QStringLiteral("Changed '%1' of '%2'").arg(kSettings, bar.objectName())),
      core_(core),
      bar_(&bar),
      before_(std::move(before)),
      after_(std::move(after)) {
    // Without a sheet, bWasStored_ keeps its default of false.
    if (auto* sheet =
            qt_extension<QDesignerPropertySheetExtension*>(core_.extensionManager(), &bar))
        bWasStored_ = sheet->isChanged(sheet->indexOf(kSettings));
}

void SettingsCommand::redo() {
    Apply(after_, true);
}

void SettingsCommand::undo() {
    Apply(before_, bWasStored_);
}

void SettingsCommand::Apply(const QByteArray& value, bool bStored) {
    // bar_ is a QPointer and is null once the bar is destroyed, so a command left on the stack
    // then does nothing.
    if (bar_ == nullptr) return;
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core_.extensionManager(), bar_);
    const int index = sheet != nullptr ? sheet->indexOf(kSettings) : -1;
    // With no sheet or no Settings entry, the value reaches the bar directly and no changed mark
    // is set.
    if (index < 0) return bar_->setSettings(value);
    sheet->setProperty(index, value);
    sheet->setChanged(index, bStored);
}

}  // namespace tavrel::designer

#pragma once

#include <QByteArray>
#include <QPointer>
#include <QUndoCommand>

class QDesignerFormEditorInterface;

namespace tavrel::qt {
class TavrelWidget;
}

namespace tavrel::designer {

// One change of a bar's Settings on a form, kept on the form's undo stack as Designer keeps its
// own changes: made through the form's property sheet, so that the form stores the new value
// and counts as modified, and undone to the value (and stored state) it had. Settings is no
// property for the property editor, so Designer's own property command does not take it.
class SettingsCommand : public QUndoCommand {
public:
    SettingsCommand(QDesignerFormEditorInterface& core, qt::TavrelWidget& bar, QByteArray before,
                    QByteArray after);

    void redo() override;
    void undo() override;

private:
    void Apply(const QByteArray& value, bool bStored);

    QDesignerFormEditorInterface& core_;
    QPointer<qt::TavrelWidget> bar_;
    QByteArray before_;
    QByteArray after_;
    bool bWasStored_ = false;
};

}  // namespace tavrel::designer

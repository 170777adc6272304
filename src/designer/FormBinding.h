#pragma once

#include <QObject>

class QDesignerFormEditorInterface;

namespace tavrel::qt {
class TavrelWidget;
}

namespace tavrel::designer {

// Keeps Designer in step with a bar on a form whose settings changed (on the property pages,
// through a property, by an undo): the form stores the bar's Settings from then on, and the
// property editor shows the bar's properties as they now are. Lives as long as the bar.
class FormBinding : public QObject {
    Q_OBJECT

public:
    FormBinding(QDesignerFormEditorInterface& core, qt::TavrelWidget& bar);

private:
    // Once per turn of the event loop, however many properties changed in it.
    void Schedule();
    void Sync();

    QDesignerFormEditorInterface& core_;
    qt::TavrelWidget& bar_;
    bool bScheduled_ = false;
};

}  // namespace tavrel::designer

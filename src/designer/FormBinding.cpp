/*
 * Keeps Designer's view of one bar in step with its settings. The bar's SettingsChanged signal
 * reaches Schedule, which folds every change made in one turn of the event loop into a single
 * later Sync. Sync marks the form's Settings property as changed so that the form saves it, then
 * hands the bar's own designable properties to the property editor when the editor shows this bar.
 * Parented to the bar, the binding is destroyed with it.
 */
#include "designer/FormBinding.h"

#include <QMetaProperty>
#include <QTimer>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include <tavrel/TavrelWidget.h>

namespace tavrel::designer {

FormBinding::FormBinding(QDesignerFormEditorInterface& core, qt::TavrelWidget& bar)
    : QObject(&bar), core_(core), bar_(bar) {
    connect(&bar_, &qt::TavrelWidget::SettingsChanged, this, &FormBinding::Schedule);
}

void FormBinding::Schedule() {
    if (bScheduled_) return;
    bScheduled_ = true;
    // The zero-delay timer runs after the current events are handled. bScheduled_ is cleared
    // before Sync, so a change made during Sync schedules a fresh one.
    QTimer::singleShot(0, this, [this] {
        bScheduled_ = false;
        Sync();
    });
}

void FormBinding::Sync() {
    if (QDesignerFormWindowInterface::findFormWindow(&bar_) == nullptr) return;  // a preview
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core_.extensionManager(), &bar_);
    if (sheet == nullptr) return;
    // A form saves the properties marked changed; Settings holds the whole bar.
    const int settings = sheet->indexOf(QStringLiteral("Settings"));
    // The mark is set only when it is missing, so a property already marked is not written again.
    if (settings >= 0 && !sheet->isChanged(settings)) sheet->setChanged(settings, true);

    QDesignerPropertyEditorInterface* editor = core_.propertyEditor();
    if (editor == nullptr || editor->object() != &bar_) return;
    const QMetaObject& meta = qt::TavrelWidget::staticMetaObject;
    // Starting at propertyOffset takes only the properties TavrelWidget declares itself and skips
    // those inherited from QWidget and its bases.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        if (!meta.property(i).isDesignable()) continue;
        const QString name = QString::fromLatin1(meta.property(i).name());
        const int index = sheet->indexOf(name);
        if (index >= 0)
            editor->setPropertyValue(name, sheet->property(index), sheet->isChanged(index));
    }
}

}  // namespace tavrel::designer

/*
 * Designer asks this factory for extensions of objects on a form. It creates a TavrelTaskMenu only
 * for a task-menu request on a TavrelWidget.
 */
#include "designer/TavrelTaskMenuFactory.h"

#include <QtDesigner/QDesignerTaskMenuExtension>

#include <tavrel/TavrelWidget.h>
#include "designer/TavrelTaskMenu.h"

namespace tavrel::designer {

TavrelTaskMenuFactory::TavrelTaskMenuFactory(QExtensionManager* parent)
    : QExtensionFactory(parent) {}

QObject* TavrelTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                                QObject* parent) const {
    // Any other interface, or any other kind of object, gets null.
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension)) return nullptr;
    if (auto* bar = qobject_cast<qt::TavrelWidget*>(object))
        return new TavrelTaskMenu(*bar, parent);
    return nullptr;
}

}  // namespace tavrel::designer

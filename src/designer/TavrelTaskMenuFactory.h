#pragma once

#include <QtDesigner/QExtensionFactory>

namespace tavrel::designer {

// Gives every bar on a form its task menu.
class TavrelTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit TavrelTaskMenuFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace tavrel::designer

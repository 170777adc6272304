/*
 * Presents the bar to Qt Designer as a custom widget. initialize stores the form editor once and
 * registers the factory that gives bars their task menu. createWidget makes each bar and, once the
 * plugin is initialized, attaches a FormBinding parented to the bar. domXml gives the widget
 * Designer places on a form when the bar is dropped.
 */
#include "designer/TavrelDesignerPlugin.h"

#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <tavrel/TavrelWidget.h>
#include "control/DesignIcon.h"
#include "designer/FormBinding.h"
#include "designer/TavrelTaskMenuFactory.h"
#include "platform/qt/QtIcons.h"

namespace tavrel::designer {

TavrelDesignerPlugin::TavrelDesignerPlugin(QObject* parent) : QObject(parent) {}

QString TavrelDesignerPlugin::name() const {
    // This must name the same class as the widget element in domXml.
    return QStringLiteral("tavrel::qt::TavrelWidget");
}

QString TavrelDesignerPlugin::group() const {
    return QStringLiteral("Tavrel");
}

QString TavrelDesignerPlugin::toolTip() const {
    return QStringLiteral("Tavrel navigation bar");
}

QString TavrelDesignerPlugin::whatsThis() const {
    return QStringLiteral(
        "A vertical navigation bar: up to six menus, each a caption button with up to ten "
        "32 x 32 icon items, and MenuItemClick when an item is clicked. Double-click it, or "
        "choose Edit Menus and Items... from its context menu, to edit its menus and items on "
        "the control's property pages.");
}

QString TavrelDesignerPlugin::includeFile() const {
    // uic writes this include into the code it generates for forms that use the bar.
    return QStringLiteral("<tavrel/TavrelWidget.h>");
}

QIcon TavrelDesignerPlugin::icon() const {
    return qt::IconOf(ToolboxBitmap());
}

bool TavrelDesignerPlugin::isContainer() const {
    // The bar is not a container, so Designer does not accept widgets dropped onto it.
    return false;
}

QWidget* TavrelDesignerPlugin::createWidget(QWidget* parent) {
    auto* bar = new qt::TavrelWidget(parent);
    // A bar created before initialize has no binding, because core_ is still null. The binding's
    // parent is the bar, so the bar owns it.
    if (core_ != nullptr) new FormBinding(*core_, *bar);
    return bar;
}

bool TavrelDesignerPlugin::isInitialized() const {
    return core_ != nullptr;
}

void TavrelDesignerPlugin::initialize(QDesignerFormEditorInterface* core) {
    // A second call is ignored, so the factory is registered only once.
    if (core_ != nullptr) return;
    core_ = core;
    QExtensionManager* manager = core->extensionManager();
    // The factory's parent is the extension manager, which therefore owns it.
    manager->registerExtensions(new TavrelTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
}

// The bar at its own size hint when it is dropped on a form; its settings are those of a new
// instance until they are edited.
QString TavrelDesignerPlugin::domXml() const {
    // The class attribute must match name(). The geometry places the bar at 0,0 with a size of 120
    // x 300.
    return QStringLiteral(R"(<ui language="c++" displayname="Tavrel">
 <widget class="tavrel::qt::TavrelWidget" name="tavrelWidget">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>120</width>
    <height>300</height>
   </rect>
  </property>
 </widget>
</ui>
)");
}

}  // namespace tavrel::designer

// The widget's Qt face of the control: its properties, its methods and the whole bar at once.
#include <QMetaMethod>
#include <QMetaProperty>

#include <tavrel/TavrelWidget.h>
#include "control/Automation.h"
#include "control/Tavrel.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtPictureCodec.h"
#include "platform/qt/SettingsFile.h"
#include "widget/BarMenus.h"

namespace tavrel::qt {

namespace {

// Getters are const, as Qt's are; the control's own getters are not all so (MenuItemCaption keeps
// the caption it read).
Tavrel& ControlOf(const TavrelWidget& widget) {
    // The const_cast only reaches the non-const Control(), so every getter below reads the
    // widget's one control object and not a copy.
    return const_cast<TavrelWidget&>(widget).Control();
}

// QString::fromStdString decodes the bytes as UTF-8, and the setters' toStdString encodes UTF-8,
// so a text property makes the round trip unchanged.
QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// Every refusal in this file is logged here and nowhere else: setters return nothing, so a
// rejected value leaves only this warning and the control's old value.
void Warn(const char* sName, const std::string& sReason) {
    qWarning("TavrelWidget: %s: %s", sName, sReason.c_str());
}

}  // namespace

// --- notifications ------------------------------------------------------------------------------

void TavrelWidget::NotifyChanged(const char* sName) {
    // indexOfProperty gives -1 for an unknown name, and indexes below propertyOffset belong to
    // base classes, so only TavrelWidget's own properties fire their notify signal here.
    const int index = staticMetaObject.indexOfProperty(sName);
    if (index >= staticMetaObject.propertyOffset()) {
        const QMetaProperty property = staticMetaObject.property(index);
        if (property.hasNotifySignal()) property.notifySignal().invoke(this);
    }
    // SettingsChanged fires on every call, even when the name matched no property of this class.
    emit SettingsChanged();
}

void TavrelWidget::NotifyAllChanged() {
    // A property whose notify signal is SettingsChanged itself is skipped in the loop, so that
    // signal fires exactly once, after the loop.
    const QMetaMethod settingsChanged = QMetaMethod::fromSignal(&TavrelWidget::SettingsChanged);
    for (int i = staticMetaObject.propertyOffset(); i < staticMetaObject.propertyCount(); ++i) {
        const QMetaProperty property = staticMetaObject.property(i);
        if (property.hasNotifySignal() && property.notifySignal() != settingsChanged)
            property.notifySignal().invoke(this);
    }
    emit SettingsChanged();
}

// --- the properties -----------------------------------------------------------------------------

namespace {

// Every setter takes the automation interface's way to the control's setter, with its
// conversions; what the conversion refuses never reaches the control.
void Put(TavrelWidget& widget, const char* sName, const Variant& value) {
    // PutProperty converts the Variant to the control's type and calls the control's setter; a
    // conversion error stops before the control and becomes a warning instead of a return value.
    const ErrorOr<void> put = PutProperty(widget.Control(), sName, value);
    if (put.IsError()) Warn(sName, put.Error().sReason);
}

}  // namespace

int TavrelWidget::MenusMax() const {
    return ControlOf(*this).MenusMax();
}
void TavrelWidget::setMenusMax(int MenusMax) {
    // The braces pick the Variant's 32-bit integer alternative. AfterControlCall runs even when
    // Put only warned and the control did not change.
    Put(*this, "MenusMax", int32_t{MenusMax});
    AfterControlCall();
}
int TavrelWidget::MenuCur() const {
    return ControlOf(*this).MenuCur();
}
void TavrelWidget::setMenuCur(int MenuCur) {
    Put(*this, "MenuCur", int32_t{MenuCur});
    AfterControlCall();
}
int TavrelWidget::MenuStartup() const {
    return ControlOf(*this).MenuStartup();
}
void TavrelWidget::setMenuStartup(int MenuStartup) {
    Put(*this, "MenuStartup", int32_t{MenuStartup});
    AfterControlCall();
}
QString TavrelWidget::MenuCaption() const {
    return Text(ControlOf(*this).MenuCaption());
}
void TavrelWidget::setMenuCaption(const QString& MenuCaption) {
    Put(*this, "MenuCaption", MenuCaption.toStdString());
    AfterControlCall();
}
QString TavrelWidget::MenuItemCaption() const {
    return Text(ControlOf(*this).MenuItemCaption());
}
void TavrelWidget::setMenuItemCaption(const QString& MenuItemCaption) {
    Put(*this, "MenuItemCaption", MenuItemCaption.toStdString());
    AfterControlCall();
}
QIcon TavrelWidget::MenuItemIcon() const {
    return IconOf(ControlOf(*this).MenuItemIcon());
}
void TavrelWidget::setMenuItemIcon(const QIcon& MenuItemIcon) {
    // The icon is turned into a Picture before Put. A failed conversion returns early and, unlike
    // a refusal inside Put, also skips AfterControlCall.
    const ErrorOr<Picture> picture = PictureOf(MenuItemIcon, QtPictureCodec());
    if (picture.IsError()) return Warn("MenuItemIcon", picture.Error().sReason);
    Put(*this, "MenuItemIcon", picture.Value());
    AfterControlCall();
}
QString TavrelWidget::MenuItemPictureURL() const {
    return Text(ControlOf(*this).MenuItemPictureURL());
}
void TavrelWidget::setMenuItemPictureURL(const QString& MenuItemPictureURL) {
    Put(*this, "MenuItemPictureURL", MenuItemPictureURL.toStdString());
    AfterControlCall();
}
QString TavrelWidget::MenuItemKey() const {
    return Text(ControlOf(*this).MenuItemKey());
}
void TavrelWidget::setMenuItemKey(const QString& MenuItemKey) {
    Put(*this, "MenuItemKey", MenuItemKey.toStdString());
    AfterControlCall();
}
QString TavrelWidget::MenuItemTag() const {
    return Text(ControlOf(*this).MenuItemTag());
}
void TavrelWidget::setMenuItemTag(const QString& MenuItemTag) {
    Put(*this, "MenuItemTag", MenuItemTag.toStdString());
    AfterControlCall();
}
int TavrelWidget::MenuItemsMax() const {
    return ControlOf(*this).MenuItemsMax();
}
void TavrelWidget::setMenuItemsMax(int MenuItemsMax) {
    Put(*this, "MenuItemsMax", int32_t{MenuItemsMax});
    AfterControlCall();
}
int TavrelWidget::MenuItemCur() const {
    return ControlOf(*this).MenuItemCur();
}
void TavrelWidget::setMenuItemCur(int MenuItemCur) {
    Put(*this, "MenuItemCur", int32_t{MenuItemCur});
    AfterControlCall();
}
int TavrelWidget::WhatsThisHelpID() const {
    return ControlOf(*this).WhatsThisHelpID();
}
void TavrelWidget::setWhatsThisHelpID(int WhatsThisHelpID) {
    Put(*this, "WhatsThisHelpID", int32_t{WhatsThisHelpID});
    AfterControlCall();
}
QString TavrelWidget::ToolTipText() const {
    return Text(ControlOf(*this).ToolTipText());
}
void TavrelWidget::setToolTipText(const QString& ToolTipText) {
    Put(*this, "ToolTipText", ToolTipText.toStdString());
    AfterControlCall();
}
int TavrelWidget::MousePointer() const {
    return ControlOf(*this).MousePointer();
}
void TavrelWidget::setMousePointer(int MousePointer) {
    Put(*this, "MousePointer", int32_t{MousePointer});
    AfterControlCall();
}
bool TavrelWidget::Enabled() const {
    return ControlOf(*this).Enabled();
}
// It writes the control's Enabled property through Put, the same property the getter Enabled()
// reads.
void TavrelWidget::setControlEnabled(bool Enabled) {
    Put(*this, "Enabled", Enabled);
    AfterControlCall();
}
bool TavrelWidget::ClipControls() const {
    return ControlOf(*this).ClipControls();
}
void TavrelWidget::setClipControls(bool ClipControls) {
    Put(*this, "ClipControls", ClipControls);
    AfterControlCall();
}

// The control saves into an in-memory SettingsFile, which is rendered as text under the name
// "Settings". A rendering error gives an empty QByteArray, so callers can't tell it from empty
// settings except by the warning.
QByteArray TavrelWidget::Settings() const {
    SettingsFile file;
    ControlOf(*this).SaveSettings(file);
    const ErrorOr<std::string> text = file.ToText("Settings");
    if (text.IsError()) {
        qWarning("TavrelWidget: %s", text.Error().sReason.c_str());
        return QByteArray();
    }
    return QByteArray::fromStdString(text.Value());
}

void TavrelWidget::setSettings(const QByteArray& Settings) {
    // It parses under the same "Settings" name that Settings() writes, so the bytes from the
    // getter can be fed back in. A parse error returns before Load, leaving the control unchanged.
    ErrorOr<SettingsFile> file = SettingsFile::FromText(Settings.toStdString(), "Settings");
    if (file.IsError()) {
        qWarning("TavrelWidget: %s", file.Error().sReason.c_str());
        return;
    }
    // The empty callback means nothing runs after the load completes.
    Load(file.Value(), {});
}

// --- the methods --------------------------------------------------------------------------------

void TavrelWidget::SetupCache() {
    Control().SetupCache();
    AfterControlCall();
}

ErrorOr<void> TavrelWidget::Refresh() {
    // AfterControlCall comes before the return, so it runs whether Refresh succeeded or failed;
    // the result is passed on unchanged.
    const ErrorOr<void> refreshed = Control().Refresh();
    AfterControlCall();
    return refreshed;
}

ErrorOr<void> TavrelWidget::ShowAboutBox() {
    const ErrorOr<void> shown = Control().ShowAboutBox();
    AfterControlCall();
    return shown;
}

// --- the whole bar ------------------------------------------------------------------------------

TavrelMenus TavrelWidget::Menus() const {
    // The bar is read from a fresh snapshot of the saved settings together with the live control,
    // so it reflects the current state at each call.
    SettingsFile saved;
    Tavrel& control = ControlOf(*this);
    control.SaveSettings(saved);
    return BarMenus::Read(saved, control);
}

ErrorOr<void> TavrelWidget::SetMenus(const TavrelMenus& menus) {
    // The menus are converted and checked first; on error the control is not touched at all.
    ErrorOr<BarMenus> bar = BarMenus::From(menus, QtPictureCodec());
    if (bar.IsError()) return bar.Error();
    SettingsFile saved;
    // The current settings are saved so that WriteTo starts from them and fills a separate fresh
    // file. Only that fresh file is loaded.
    Control().SaveSettings(saved);
    SettingsFile settings;
    bar.Value().WriteTo(saved, settings);
    // The lambda refers to bar by reference, so it is only valid while SetMenus is still running.
    Load(settings, [&](Tavrel& control) { bar.Value().CompleteLoad(control); });
    return {};
}

}  // namespace tavrel::qt

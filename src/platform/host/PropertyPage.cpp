/*
 * Base of a design-time property page. It holds the laid-out controls, the selection the host
 * hands over, and a changed flag whose every setting calls the host's handler. Reads and writes
 * act on the first selected object. The text helpers run each binding as a separate step: loading
 * fills the boxes and records what each was left holding, TextsEdited compares against that
 * record, and applying writes the boxes back.
 */
#include "platform/host/PropertyPage.h"

namespace tavrel {

PropertyPage::PropertyPage(std::string sCaption, int32_t lWidth, int32_t lHeight)
    : sCaption_(std::move(sCaption)), lWidth_(lWidth), lHeight_(lHeight) {}

const PageControl* PropertyPage::Find(std::string_view sName) const {
    for (const PageControl& control : controls_)
        if (control.sName == sName) return &control;
    return nullptr;
}

void PropertyPage::Changed(bool bChanged) {
    // The handler runs on every call, even when the flag keeps its value.
    bChanged_ = bChanged;
    if (onChangedFlag_) onChangedFlag_();
}

void PropertyPage::Place(std::string sName, int32_t lLeft, int32_t lTop, int32_t lWidth,
                         int32_t lHeight, PageControl::Model model) {
    controls_.push_back(PageControl{std::move(sName), lLeft, lTop, lWidth, lHeight, model});
}

AutomationObject& PropertyPage::FirstSelected() const {
    // An empty selection fails before front() is touched.
    if (selection_.empty()) Fail("no control is selected");
    return Require(selection_.front(), "the selected control");
}

AutomationObject* PropertyPage::FirstSelectedOrNull() const {
    return selection_.empty() ? nullptr : selection_.front();
}

Variant PropertyPage::Read(std::string_view sProperty) const {
    return Unwrap(FirstSelected().Get(sProperty));
}

void PropertyPage::Write(std::string_view sProperty, const Variant& value) const {
    Unwrap(FirstSelected().Put(sProperty, value));
}

void PropertyPage::WriteRef(std::string_view sProperty, const Variant& value) const {
    Unwrap(FirstSelected().PutRef(sProperty, value));
}

void PropertyPage::LoadTexts(std::initializer_list<TextBinding> bindings) {
    // Clearing first makes TextsEdited consider only the boxes of the latest load.
    loadedTexts_.clear();
    for (const TextBinding& b : bindings) {
        Step([&] { b.box.Text(Unwrap(conversion::ToText(Read(b.sProperty)))); });
        // The box's text is recorded after the step, even if loading failed. Setting it calls the
        // box's handler, so a box passed to MarkChangedOnEdit also sets the changed flag while
        // loading. The box must outlive this pointer.
        loadedTexts_.emplace_back(&b.box, b.box.Text());
    }
}

bool PropertyPage::TextsEdited() const {
    for (const auto& [box, sLoaded] : loadedTexts_)
        if (box->Text() != sLoaded) return true;
    return false;
}

void PropertyPage::ApplyTexts(std::initializer_list<TextBinding> bindings) const {
    // Each write is its own step, so one failing property does not stop the rest.
    for (const TextBinding& b : bindings) Step([&] { Write(b.sProperty, b.box.Text()); });
}

void PropertyPage::MarkChangedOnEdit(TextBox& box) {
    // The handler captures this, so the page must outlive any change to the box.
    box.OnChange([this] { Changed(true); });
}

}  // namespace tavrel

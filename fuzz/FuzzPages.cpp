// The three property pages over a control, driven by the input: text typed into any box, spinner
// arrows, browses, loads and applies, then a paint.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzControl.h"
#include "FuzzGui.h"
#include "FuzzReader.h"
#include "control/TavrelAutomation.h"
#include "pages/PropertyPages.h"
#include "platform/qt/QtPictureCodec.h"

using namespace tavrel;

namespace {

// Answers a browse with nothing, or with a file that is not there: no input reaches real files.
class NowhereDialog : public FileDialog {
public:
    // An empty answer comes back as a failure, as a cancelled browse would; any other text becomes
    // the file name inside the fixed folder.
    ErrorOr<std::string> GetOpenFileName(const OpenFileRequest&) override {
        if (sAnswer.empty()) return Failure{"cancelled"};
        return "/nonexistent-tavrel-fuzz/" + sAnswer;
    }
    std::string sAnswer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every input gets a fresh control, created and destroyed by FuzzControl around this call.
    FuzzControl fuzz;
    Tavrel& control = fuzz.control;
    TavrelAutomation automation(control);
    NowhereDialog dialog;
    const qt::QtPictureCodec codec;

    std::vector<std::unique_ptr<PropertyPage>> pages;
    // Each page is created, given the automation wrapper as its only selected control and told
    // that the selection changed, all before the first step.
    for (const PropertyPageEntry& entry : pages::TavrelPropertyPages(dialog, codec)) {
        pages.push_back(entry.create());
        pages.back()->SelectedControls({&automation});
        pages.back()->SelectionChanged();
    }
    Reader in{data, size};
    // Each step reads a byte for the page, one for the control on it and one for the action, plus
    // more for text or an arrow. The loop stops after 64 steps or when the input runs out.
    for (int steps = 0; steps < 64 && !in.Done(); ++steps) {
        PropertyPage& page = *pages[in.Byte() % pages.size()];
        const auto& controls = page.Controls();
        const PageControl& target = controls[in.Byte() % controls.size()];
        // Action 0 acts on the chosen control by what its model holds. A text box gets typed text,
        // a spinner an arrow picked by one more byte, and a button a click with the next text as
        // the browse's answer; any other model does nothing.
        switch (in.Byte() % 4) {
            case 0:
                if (auto* box = std::get_if<TextBox*>(&target.model)) (*box)->Type(in.Text());
                if (auto* spinner = std::get_if<Spinner*>(&target.model))
                    in.Byte() % 2 ? (*spinner)->UpArrow() : (*spinner)->DownArrow();
                if (auto* button = std::get_if<Button*>(&target.model)) {
                    dialog.sAnswer = in.Text();
                    (*button)->Click();
                }
                break;
            case 1:
                // The page's values are written to the control, then the page's changed flag is
                // cleared.
                page.ApplyChanges();
                page.Changed(false);
                break;
            case 2:
                page.SelectionChanged();
                break;
            default:
                control.OnPaint();
                break;
        }
    }
    // A last paint draws whatever the steps left; the pages are then freed before the automation
    // wrapper and the control they point at.
    control.OnPaint();
    pages.clear();
    return 0;
}

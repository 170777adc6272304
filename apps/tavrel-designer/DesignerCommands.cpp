/*
 * Adds the designer's commands to a ScriptRunner. kCommands pairs each command's help with the
 * member that runs it, and AddTo hands the table and this object to the runner. Sheet commands go
 * through OpenSheet, which fails when no sheet is visible, and Find, which looks a widget up by
 * name in the current page's view. A failed command throws ScriptRunner::ScriptError through
 * Error. `browse` sets the answer of the ScriptedFileDialog before it clicks Browse..., so the
 * open-file request that follows gets that answer.
 */
#include "apps/tavrel-designer/DesignerCommands.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "apps/tavrel-designer/DesignerWindow.h"
#include "platform/qt/QtPropertyPageView.h"

namespace tavrel::apps {

namespace {

// Being noreturn lets OpenSheet and Find call this where a return would otherwise be needed.
[[noreturn]] void Error(const std::string& sWhat) {
    throw ScriptRunner::ScriptError{sWhat};
}

// Builds the tab captions joined by commas for the `page` error. Tabs A, B and C give "A, B, C".
std::string PageNames(const qt::QtPropertySheet& sheet) {
    std::string names;
    for (int i = 0; i < sheet.Tabs().count(); ++i)
        names += (i ? ", " : "") + sheet.Tabs().tabText(i).toStdString();
    return names;
}

// The commands with this as their most arguments read their last argument with Rest.
constexpr size_t kRest = CommandHelp::kRestOfLine;
constexpr auto kFiles = CommandHelp::Reach::Files;

}  // namespace

// This order is the order Commands returns.
const ScriptCommand<DesignerCommands> DesignerCommands::kCommands[] = {
    {{"new", "", 0, 0, "a new control, with no file to save to yet"}, &DesignerCommands::New},
    {{"load", "FILE", 1, 1, "opens a settings file; Save then writes it", kFiles},
     &DesignerCommands::Load},
    {{"save", "[FILE]", 0, 1, "File > Save; with FILE, File > Save As", kFiles},
     &DesignerCommands::Save},
    {{"sheet", "", 0, 0, "opens the property sheet, as Control > Properties..."},
     &DesignerCommands::Sheet},
    {{"page", "NAME", 1, 1, "shows the sheet's page NAME"}, &DesignerCommands::Page},
    {{"type", "CONTROL TEXT", 1, kRest, "types TEXT into a text box in place of its own"},
     &DesignerCommands::Type},
    {{"spin", "CONTROL up|down", 2, 2, "presses a spinner's upper or lower arrow"},
     &DesignerCommands::Spin},
    {{"browse", "FILE|cancel", 1, kRest, "presses Browse... and answers its file dialog", kFiles},
     &DesignerCommands::Browse},
    {{"show", "CONTROL", 1, 1, "prints what a text box, a spinner or an image holds"},
     &DesignerCommands::Show},
    {{"changed", "", 0, 0, "prints whether the page has something to apply"},
     &DesignerCommands::Changed},
    {{"apply", "", 0, 0, "presses Apply"}, &DesignerCommands::Apply},
    {{"ok", "", 0, 0, "presses OK"}, &DesignerCommands::Ok},
    {{"cancel", "", 0, 0, "presses Cancel"}, &DesignerCommands::Cancel},
    {{"sheetshot", "FILE", 1, 1, "writes a picture of the sheet", kFiles},
     &DesignerCommands::SheetShot},
};

void DesignerCommands::AddTo(ScriptRunner& runner) {
    runner.AddCommands<DesignerCommands>(kCommands, *this);
}

// Returns only the help halves, so a usage text can list the commands without a window or a
// runner.
std::vector<CommandHelp> DesignerCommands::Commands() {
    std::vector<CommandHelp> commands;
    for (const ScriptCommand<DesignerCommands>& command : kCommands)
        commands.push_back(command.help);
    return commands;
}

void DesignerCommands::New(const ScriptLine&) {
    designer_.New();
}

// Open's failure reason becomes the script error. A file loaded with unread values is no error
// here, since Open only reports those values.
void DesignerCommands::Load(const ScriptLine& line) {
    if (const auto opened = designer_.Open(line.Words()[1]); opened.IsError())
        Error(opened.Error().sReason);
}

void DesignerCommands::Save(const ScriptLine& line) {
    // With no argument, Save's rules apply, and they refuse a file loaded with unread values. With
    // FILE, the file is written anyway, as Save As does.
    const auto saved = line.Arguments() == 0 ? designer_.Save() : designer_.SaveAs(line.Words()[1]);
    if (saved.IsError()) Error(saved.Error().sReason);
}

void DesignerCommands::Sheet(const ScriptLine&) {
    designer_.OpenSheet();
}

void DesignerCommands::Page(const ScriptLine& line) {
    const std::string& name = line.Words()[1];
    // ShowPage returns false when no tab has that name; the message then lists the tabs that
    // exist.
    if (!OpenSheet().ShowPage(name))
        Error("there is no page '" + name + "'; the pages are " + PageNames(OpenSheet()));
}

void DesignerCommands::Type(const ScriptLine& line) {
    // Rest(2) is the text after the control's name, up to the end of the line.
    qt::TypeInto(Find<QLineEdit>(line.Words()[1], "a text box"),
                 QString::fromStdString(line.Rest(2)));
}

void DesignerCommands::Spin(const ScriptLine& line) {
    const std::string& way = line.Words()[2];
    // Checked before Find, so a wrong direction is reported as such, whatever the control is.
    if (way != "up" && way != "down") Error("a spinner turns up or down, not " + way);
    // On a vertical QScrollBar the upper arrow steps the value down, so `up` is
    // SliderSingleStepSub.
    Find<QScrollBar>(line.Words()[1], "a spinner")
        .triggerAction(way == "up" ? QAbstractSlider::SliderSingleStepSub
                                   : QAbstractSlider::SliderSingleStepAdd);
}

void DesignerCommands::Browse(const ScriptLine& line) {
    const std::string answer = line.Rest(1);
    // Find comes first, so a page without the Browse... button ends the script before the dialog's
    // answer changes.
    auto& button = Find<QPushButton>("cmdBrowse", "a button");
    // The answer stays set for later dialogs until the next browse. `cancel` makes GetOpenFileName
    // fail.
    if (answer == "cancel")
        dialog_.answer.reset();
    else
        dialog_.answer = answer;
    // The answer must already be set here, because the button's handlers run inside click().
    button.click();
}

void DesignerCommands::Show(const ScriptLine& line) {
    const std::string& sName = line.Words()[1];
    const qt::QtPropertySheet& sheet = OpenSheet();
    // Looks the name up in the page's model rather than in the view's widgets, since the model
    // tells which kind of control it is.
    const PageControl* control = sheet.CurrentPage().Find(sName);
    if (control == nullptr)
        Error("there is no '" + sName + "' on the page " + sheet.CurrentPage().Caption());
    if (const auto* box = std::get_if<TextBox*>(&control->model)) {
        out_ << sName << "=" << (*box)->Text() << std::endl;
    } else if (const auto* spinner = std::get_if<Spinner*>(&control->model)) {
        out_ << sName << "=" << (*spinner)->Value() << " min=" << (*spinner)->Min()
             << " max=" << (*spinner)->Max() << std::endl;
    } else if (const auto* image = std::get_if<Image*>(&control->model)) {
        const Picture& picture = (*image)->picture;
        // The picture the page holds, and the size the page shows it at.
        const QSize shown = sheet.CurrentView().Widget(sName)->size();
        // An empty picture prints "=none" instead of a size.
        if (picture.IsEmpty())
            out_ << sName << "=none" << std::endl;
        else
            out_ << sName << "=picture " << picture.Width() << "x" << picture.Height() << " shown "
                 << shown.width() << "x" << shown.height() << std::endl;
    } else {
        Error("'" + sName + "' is not a text box, a spinner or an image");
    }
}

void DesignerCommands::Changed(const ScriptLine&) {
    // Reports only the current page, printed as True or False.
    out_ << "changed=" << (OpenSheet().CurrentPage().Changed() ? "True" : "False") << std::endl;
}

void DesignerCommands::Apply(const ScriptLine&) {
    OpenSheet().ApplyButton().click();
}

void DesignerCommands::Ok(const ScriptLine&) {
    OpenSheet().OkButton().click();
}

void DesignerCommands::Cancel(const ScriptLine&) {
    OpenSheet().CancelButton().click();
}

void DesignerCommands::SheetShot(const ScriptLine& line) {
    // grab() renders the sheet. save() chooses the format from the file's suffix and returns false
    // when it cannot write.
    if (!OpenSheet().grab().save(QString::fromStdString(line.Words()[1])))
        Error("cannot write " + line.Words()[1]);
}

// Sheet() is null before `sheet` and also once the sheet is no longer visible, so later sheet
// commands need `sheet` again.
qt::QtPropertySheet& DesignerCommands::OpenSheet() const {
    qt::QtPropertySheet* sheet = designer_.Sheet();
    if (sheet == nullptr) Error("no property sheet is open; 'sheet' opens it");
    return *sheet;
}

template <class W>
W& DesignerCommands::Find(const std::string& sName, const char* sKind) const {
    // qobject_cast gives null both for a missing name and for a widget of another class, so one
    // message covers both cases.
    auto* widget = qobject_cast<W*>(OpenSheet().CurrentView().Widget(sName));
    if (widget == nullptr)
        Error("'" + sName + "' is not " + sKind + " on the page " +
              OpenSheet().CurrentPage().Caption());
    return *widget;
}

ErrorOr<std::string> ScriptedFileDialog::GetOpenFileName(const OpenFileRequest&) {
    // With no answer (after `browse cancel`, or when none was ever set), the dialog fails as a
    // cancelled one would.
    if (!answer) return Failure{"the dialog was cancelled"};
    return *answer;
}

}  // namespace tavrel::apps

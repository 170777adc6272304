/*
 * Hosts one Tavrel control on a form and tracks the file Save writes to (file_) and the values of
 * that file that failed to load (unread_). A successful Open or SaveAs, and every New, sets both
 * and the window title. Save refuses while unread_ is not empty, and the menu's Save asks the user
 * instead. OpenSheet rebuilds the property sheet each time, and CloseSheet destroys it; Open, New
 * and the destructor call CloseSheet first. Failures go through Report to standard error, escaped,
 * and outside script mode to a message box as well.
 */
#include "apps/tavrel-designer/DesignerWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>
#include <iostream>

#include "apps/common/TerminalText.h"
#include "control/Tavrel.h"
#include "pages/PropertyPages.h"

namespace tavrel::apps {

namespace {
constexpr int kFormMargin = 12;

// Values(1) is "1 value" and Values(3) is "3 values".
std::string Values(size_t n) {
    return std::to_string(n) + (n == 1 ? " value" : " values");
}
const QString kSettingsFilter = QStringLiteral("Tavrel settings (*.json);;All files (*)");
}  // namespace

DesignerWindow::DesignerWindow(FileDialog& iconDialog, bool bScript)
    : iconDialog_(iconDialog),
      bScript_(bScript),
      automation_([this]() -> Tavrel& { return bar_->Control(); }) {
    // The form the control sits on.
    auto* form = new QWidget(this);
    form->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, kFormMargin);
    bar_ = new qt::TavrelWidget(form);
    layout->addWidget(bar_, 0, Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(form);
    // In script mode messages are not modal, so a run never stops on a box waiting for a person.
    bar_->SetModalMessages(!bScript);
    bar_->SetFramePacing(std::chrono::microseconds(bScript ? 0 : 1000));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"), this, [this] { SaveFromMenu(); });
    file->addAction(QStringLiteral("Save &As..."), this, [this] { AskAndSaveAs(); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
    QMenu* control = menuBar()->addMenu(QStringLiteral("&Control"));
    control->addAction(QStringLiteral("&Properties..."), this, [this] { OpenSheet(); });
    control->addAction(QStringLiteral("&About..."), this, [this] { About(); });
    UpdateTitle();
}

DesignerWindow::~DesignerWindow() {
    CloseSheet();
}

ErrorOr<void> DesignerWindow::Open(const std::string& path) {
    // The sheet is closed before loading. If the load then fails, it stays closed, and file_ and
    // unread_ keep their old values.
    CloseSheet();
    const ErrorOr<void> loaded = bar_->LoadInstance(path);
    if (loaded.IsError()) return loaded;
    file_ = path;
    unread_ = bar_->UnreadValues();
    UpdateTitle();
    if (!unread_.empty())
        Report(file_ + ": " + Values(unread_.size()) +
               " could not be read and kept the control's defaults:\n" + UnreadText());
    return {};
}

void DesignerWindow::New() {
    CloseSheet();
    bar_->NewInstance();
    file_.clear();
    unread_.clear();
    UpdateTitle();
}

ErrorOr<void> DesignerWindow::Save() {
    // A missing file is checked before unread values, so New followed by Save always gives this
    // message.
    if (file_.empty()) return Failure{"there is no file to save to yet; use Save As"};
    if (!unread_.empty())
        return Failure{file_ + ": not saved: it was loaded with " + Values(unread_.size()) +
                       " that could not be read (" + UnreadKeys() +
                       "), and saving would put the defaults in their place; Save As writes it "
                       "anyway"};
    // Goes through SaveAs, which clears unread_ once the file is written.
    return SaveAs(file_);
}

ErrorOr<void> DesignerWindow::SaveAs(const std::string& path) {
    const ErrorOr<void> saved = bar_->SaveInstance(path);
    if (saved.IsError()) return saved;
    file_ = path;
    // The written file now holds the defaults in place of the lost values, so there is nothing
    // left to protect.
    unread_.clear();
    UpdateTitle();
    return {};
}

void DesignerWindow::SaveFromMenu() {
    // Without a file, the menu's Save acts as Save As.
    if (file_.empty()) return AskAndSaveAs();
    if (!unread_.empty()) {
        const QString question = QString::fromStdString(
            file_ + " was loaded with values that could not be read:\n" + UnreadText() +
            "\n\nSaving puts the control's defaults in their place. Save anyway?");
        if (QMessageBox::question(this, QStringLiteral("Tavrel Designer"), question,
                                  QMessageBox::Save | QMessageBox::Cancel,
                                  QMessageBox::Cancel) != QMessageBox::Save)
            return;
        // SaveAs skips Save's refusal, since the user has agreed.
        return ReportIfFailed(SaveAs(file_));
    }
    ReportIfFailed(Save());
}

std::string DesignerWindow::UnreadKeys() const {
    std::string keys;
    for (const std::string& value : unread_)
        keys += (keys.empty() ? "" : ", ") + value.substr(0, value.find(':'));
    return keys;
}

std::string DesignerWindow::UnreadText() const {
    std::string text;
    // Each value sits on its own line, indented two spaces, with no trailing newline.
    for (const std::string& value : unread_) text += (text.empty() ? "  " : "\n  ") + value;
    return text;
}

qt::QtPropertySheet& DesignerWindow::OpenSheet() {
    // The old sheet is destroyed first, so at most one exists, and the pages are built anew for
    // the current control.
    CloseSheet();
    sheet_ =
        std::make_unique<qt::QtPropertySheet>(pages::TavrelPropertyPages(iconDialog_, codec_),
                                              std::vector<AutomationObject*>{&automation_}, this);
    sheet_->setWindowTitle(QStringLiteral("Tavrel Properties"));
    // show returns at once so script commands can drive the sheet, while exec blocks until the
    // sheet closes.
    if (bScript_) {
        sheet_->show();
    } else {
        sheet_->exec();
    }
    return *sheet_;
}

qt::QtPropertySheet* DesignerWindow::Sheet() const {
    // A sheet that is no longer visible is kept until the next OpenSheet or CloseSheet, but it
    // counts as absent here.
    return sheet_ && sheet_->isVisible() ? sheet_.get() : nullptr;
}

void DesignerWindow::CloseSheet() {
    sheet_.reset();
}

void DesignerWindow::About() {
    ReportIfFailed(bar_->Control().ShowAboutBox());
}

void DesignerWindow::AskAndSaveAs() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save As"), QFile::decodeName(file_.c_str()), kSettingsFilter);
    // An empty path means the dialog was cancelled. encodeName turns the name back into the file
    // system's bytes.
    if (!path.isEmpty()) ReportIfFailed(SaveAs(QFile::encodeName(path).toStdString()));
}

void DesignerWindow::ReportIfFailed(const ErrorOr<void>& result) {
    if (result.IsError()) Report(result.Error().sReason);
}

void DesignerWindow::Report(const std::string& what) {
    // Line by line: the breaks are ours, anything else a terminal would obey is shown escaped.
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = what.find('\n', start);
        std::cerr << (start ? "" : "tavrel-designer: ")
                  << TerminalText(what.substr(start, end - start)) << std::endl;
    }
    // The message box gets the text unescaped, since it is not a terminal.
    if (!bScript_)
        QMessageBox::warning(this, QStringLiteral("Tavrel Designer"), QString::fromStdString(what));
}

void DesignerWindow::UpdateTitle() {
    // decodeName turns the bytes of file_ into text using the local 8-bit encoding.
    setWindowTitle(
        QStringLiteral("Tavrel Designer - %1")
            .arg(file_.empty() ? QStringLiteral("(not saved)") : QFile::decodeName(file_.c_str())));
}

}  // namespace tavrel::apps

#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tavrel/TavrelWidget.h>
#include "control/TavrelAutomation.h"
#include "platform/basics/Failure.h"
#include "platform/host/FileDialog.h"
#include "platform/qt/QtPictureCodec.h"
#include "platform/qt/QtPropertySheet.h"

namespace tavrel::apps {

// The design-time host: the control on a form, its property sheet, its About box, and its
// settings file. A file that could not be loaded is never saved over unless Save As names it. A
// file loaded with values the control could not read is reported with those values, and Save
// writes over it only when the user agrees (or Save As names it): the values would be lost.
// Paths are the file system's bytes.
class DesignerWindow : public QMainWindow {
public:
    // `iconDialog` answers the item page's Browse...; in script mode nothing is modal.
    DesignerWindow(FileDialog& iconDialog, bool bScript);
    ~DesignerWindow() override;

    qt::TavrelWidget& Bar() { return *bar_; }

    // Loads the settings file into a new control; on failure the current control stays and the
    // file is not the one Save writes to. Values that could not be read are reported.
    ErrorOr<void> Open(const std::string& path);
    void New();
    // To the file loaded or last saved as; a Failure when there is none, or when the file was
    // loaded with values that could not be read.
    ErrorOr<void> Save();
    ErrorOr<void> SaveAs(const std::string& path);
    const std::string& File() const { return file_; }

    // The property sheet for the control: modal, or shown and left open in script mode.
    qt::QtPropertySheet& OpenSheet();
    // The sheet while it is open, else null.
    qt::QtPropertySheet* Sheet() const;
    void About();

    // Where failures are told: standard error, and a message box when not in script mode.
    void Report(const std::string& what);

private:
    // Asks for a file name, as the menu's Save As does.
    void AskAndSaveAs();
    // The menu's Save: asks first when the file was loaded with values that could not be read.
    void SaveFromMenu();
    // What the file loaded lost, one value a line; and only their keys, on one line.
    std::string UnreadText() const;
    std::string UnreadKeys() const;
    void ReportIfFailed(const ErrorOr<void>& result);
    void CloseSheet();
    void UpdateTitle();

    FileDialog& iconDialog_;
    bool bScript_;
    qt::TavrelWidget* bar_ = nullptr;
    qt::QtPictureCodec codec_;
    TavrelAutomation automation_;
    std::unique_ptr<qt::QtPropertySheet> sheet_;
    std::string file_;
    // The values of file_ that could not be read when it was loaded, until it is written again.
    std::vector<std::string> unread_;
};

}  // namespace tavrel::apps

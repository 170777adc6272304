#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/common/ScriptRunner.h"
#include "platform/host/FileDialog.h"

namespace tavrel::qt {
class QtPropertySheet;
}

namespace tavrel::apps {

class DesignerWindow;

// The file dialog of a script: it answers what the script's `browse` said.
class ScriptedFileDialog final : public FileDialog {
public:
    ErrorOr<std::string> GetOpenFileName(const OpenFileRequest& request) override;

    std::optional<std::string> answer;  // none: cancelled
};

// The designer's own commands of the tour language: the property sheet (sheet, page, type, spin,
// browse, show, changed, apply, ok, cancel, sheetshot), and new, load and save with the
// designer's rules for its file, in place of the viewer's.
class DesignerCommands {
public:
    DesignerCommands(DesignerWindow& designer, ScriptedFileDialog& dialog, std::ostream& out)
        : designer_(designer), dialog_(dialog), out_(out) {}

    void AddTo(ScriptRunner& runner);
    // The commands, in their order.
    static std::vector<CommandHelp> Commands();

private:
    void New(const ScriptLine& line);
    void Load(const ScriptLine& line);
    void Save(const ScriptLine& line);
    void Sheet(const ScriptLine& line);
    void Page(const ScriptLine& line);
    void Type(const ScriptLine& line);
    void Spin(const ScriptLine& line);
    void Browse(const ScriptLine& line);
    void Show(const ScriptLine& line);
    void Changed(const ScriptLine& line);
    void Apply(const ScriptLine& line);
    void Ok(const ScriptLine& line);
    void Cancel(const ScriptLine& line);
    void SheetShot(const ScriptLine& line);

    qt::QtPropertySheet& OpenSheet() const;
    template <class W>
    W& Find(const std::string& sName, const char* sKind) const;

    static const ScriptCommand<DesignerCommands> kCommands[];

    DesignerWindow& designer_;
    ScriptedFileDialog& dialog_;
    std::ostream& out_;
};

}  // namespace tavrel::apps

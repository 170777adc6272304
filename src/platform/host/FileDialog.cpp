/*
 * Decides whether a path chosen in an open-file dialog meets the request: first the length bound,
 * then absolute resolution, then the existence checks the request's flags ask for.
 */
#include "platform/host/FileDialog.h"

#include <filesystem>
#include <system_error>

namespace tavrel {

bool AcceptsChoice(const OpenFileRequest& request, const std::string& sPath) {
    if (sPath.empty()) return false;
    // The test is >=, so with lMaxFile 260 a 260-byte path is refused and a 259-byte one passes.
    if (request.lMaxFile > 0 && sPath.size() >= static_cast<size_t>(request.lMaxFile)) return false;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path = fs::absolute(fs::path(sPath), error);
    if (error) return false;
    // Here a regular file is required, and bPathMustExist is not checked separately.
    if (request.bFileMustExist) return fs::is_regular_file(path, error);
    if (fs::is_directory(path, error)) return false;  // a folder is opened, not chosen
    if (request.bPathMustExist) return fs::is_directory(path.parent_path(), error);
    return true;
}

}  // namespace tavrel

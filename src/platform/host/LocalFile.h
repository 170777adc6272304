#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/basics/Failure.h"

namespace tavrel {

// Whole files on the local disk, read and replaced so that a hostile or unusual path cannot hang,
// exhaust or damage anything. Paths are the file system's own bytes: a name that is not UTF-8 is
// read and written under that very name.
class LocalFile {
public:
    // The contents of a regular file of at most `lMaxBytes` bytes. Anything else is refused
    // without being opened for long: a named pipe (it could block forever), a device (/dev/zero
    // never ends; opening some devices has effects of its own), a folder, a socket. The bound
    // holds while reading, so a file that grows meanwhile is refused too. The reason does not
    // repeat the path; the caller puts it in front.
    static ErrorOr<std::string> Read(const std::string& sPath, int64_t lMaxBytes);

    // Replaces the file at `sPath` by `bytes` so that a crash, a full disk or a file size limit
    // leaves either the old file or the new one, never a mix and never a temporary file. A
    // symbolic link is followed and its target written; an existing file keeps its permissions
    // (and owner, where allowed), a new one gets those the process's umask leaves. A path that
    // names anything but a regular file or nothing is refused and left alone. The reason names
    // the path.
    static ErrorOr<void> Replace(const std::string& sPath, std::string_view bytes);
};

}  // namespace tavrel

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/basics/Failure.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/PictureCodec.h"

namespace tavrel::qt {

// Fetches pictures without blocking the user-interface thread: http and https addresses, file
// addresses and local paths; any other "scheme:" location is refused. A completion is delivered
// on that thread with its tag and location; a failed download (an HTTP error, a body cut short or
// over the size limit, a refused redirect, a picture that cannot be read, the deadline passed)
// delivers nothing and reports one warning line that names the location and the reason. Warnings
// never repeat the "user:password@" part of a web address.
//
// Any number of requests may be outstanding. At most kConnectionsPerHost run at once against one
// host; the others wait for one of them to end, so that a host that never answers holds at most
// those connections, each until its deadline. The deadline covers the whole transfer, from its
// start to the last byte of the body. Local files (paths and file addresses) are read through
// LocalFile: only a regular file is read, and a named pipe never blocks.
class QtDownloader {
public:
    using Completion = std::function<void(const std::string& sTag, const Picture& picture,
                                          const std::string& sTarget)>;
    using Warning = std::function<void(const std::string& sLine)>;

    static constexpr int64_t kDefaultMaxBytes = int64_t{16} * 1024 * 1024;
    static constexpr int kDefaultTimeoutMs = 30000;
    // Below the six connections Qt opens to one host, so that a transfer's deadline never runs
    // while it waits in Qt's own queue (a redirect may take one of the others).
    static constexpr int kConnectionsPerHost = 4;
    static constexpr int kMaxRedirects = 10;

    QtDownloader(const PictureCodec& codec, Completion completion, Warning warning);
    ~QtDownloader();
    QtDownloader(const QtDownloader&) = delete;
    QtDownloader& operator=(const QtDownloader&) = delete;

    // An empty or unusable location cannot be started: a Failure, and nothing outstanding. An
    // unusable location that is not empty is also reported as a warning line.
    ErrorOr<void> Request(const std::string& sTarget, const std::string& sTag);
    // Running and waiting requests.
    int Outstanding() const;
    // Drops every outstanding request: running transfers are aborted and their connections
    // closed, waiting ones never start, and nothing is delivered or reported for any of them.
    // A completion or warning handler may call it.
    void CancelAll();

    void SetMaxBytes(int64_t lMaxBytes);
    // The deadline of each transfer that starts from now on.
    void SetTimeoutMs(int lTimeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrel::qt

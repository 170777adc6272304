#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/basics/Failure.h"
#include "platform/drawing/Surface.h"

namespace tavrel::apps {

// Writes the frames of a surface to an animated GIF through giflib, each frame as it comes, so
// that a recording of any length holds one frame at a time: about four bytes a pixel of the
// largest frame (its colour indices, and its channels when it has more than 256 colours), plus a
// 64 KB write buffer and giflib's encoder. The file is opened by Start, so that a path that cannot
// be written is known before anything is recorded; a recording that is destroyed before Finish
// leaves no file behind.
class GifRecorder {
public:
    // Hundredths of a second each frame is shown; GIF viewers do not show less than 2.
    static constexpr int kFrameDelay = 2;

    static ErrorOr<std::unique_ptr<GifRecorder>> Start(const std::string& sPath);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Encodes and writes the surface as the next frame. A frame that cannot be written ends the
    // recording's writing; Finish reports it.
    void AddFrame(const Surface& surface);
    int FrameCount() const;
    // Ends the file and closes it: the first failure of the recording, if any.
    ErrorOr<void> Finish();

private:
    GifRecorder();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrel::apps

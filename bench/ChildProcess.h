#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel::bench {

// A run of this program in a process of its own, so that its memory is measured from nothing.
struct ChildRun {
    int exitCode = -1;    // -1 when it did not exit normally
    int64_t peakKiB = 0;  // its peak resident memory (the kernel's ru_maxrss)
    std::string output;   // what it wrote on its standard output
};

// Runs this program again with `arguments` and waits for it to end.
ChildRun RunSelf(const std::vector<std::string>& arguments);

// This process's peak resident memory since the last ResetPeak, in KiB; ResetPeak sets it to
// the resident memory of now (Linux's /proc/self/clear_refs).
void ResetPeak();
int64_t PeakKiB();
int64_t ResidentKiB();

}  // namespace tavrel::bench

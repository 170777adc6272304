#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::bench {

// A run of this program in a process of its own, so that its memory is measured from nothing.
// The child reports its own peak (PeakKiB) on its output: the ru_maxrss that wait4 gives counts
// the parent's memory too, since the child was the parent's copy until it started this program.
struct ChildRun {
    int exitCode = -1;   // -1 when it did not exit normally
    std::string output;  // what it wrote on its standard output

    // The first number the child wrote as a line "KEY NUMBER", and every one of every key.
    std::optional<double> Field(const std::string& key) const;
    std::map<std::string, std::vector<double>> Series() const;
};

// Runs this program again with `arguments` and waits for it to end.
ChildRun RunSelf(const std::vector<std::string>& arguments);

// This process's peak resident memory since the last ResetPeak, in KiB; ResetPeak sets it to
// the resident memory of now (Linux's /proc/self/clear_refs).
void ResetPeak();
int64_t PeakKiB();
int64_t ResidentKiB();
// Of the resident memory of now, what is this process's own (its heap and other anonymous
// memory) and what maps files (code, fonts, caches, which other processes share).
int64_t AnonymousKiB();
int64_t FileBackedKiB();

}  // namespace tavrel::bench

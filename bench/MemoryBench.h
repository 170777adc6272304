#pragma once

namespace tavrel::bench {

// tavrel-bench --child CASE [ARGUMENTS]: one case of the memory benchmarks, alone in a process of
// its own (RunSelf). Needs the application object; returns the exit code, -1 when CASE is not one
// of them.
bool IsChildRun(int argc, char** argv);
int RunMemoryChild(int argc, char** argv);

}  // namespace tavrel::bench

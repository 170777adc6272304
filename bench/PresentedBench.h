#pragma once

#include <string>

namespace tavrel::bench {

// tavrel-bench --child KIND ROUNDS for the paired cases of the presented path
// ("presented-switch", "presented-scroll", "switch-against-qtoolbox"): runs ROUNDS rounds and
// writes every figure of every round as a line "KEY VALUE". Needs the application object; -1 when
// KIND is none of these.
int RunPresentedChild(const std::string& kind, int rounds);

}  // namespace tavrel::bench

#!/usr/bin/env bash
# readme-example.sh TREE: the README's example is examples/embed.cpp, which the build compiles
# against the public headers alone; this keeps the two the same text.
set -euo pipefail
tree=$1
# The first C++ block after the README names examples/embed.cpp.
shown=$(awk '/examples\/embed\.cpp/ { named = 1 } named && /^```cpp$/ { inside = 1; next }
             inside && /^```$/ { exit } inside' "$tree/README.md")
compiled=$(sed -n '/^#include/,$p' "$tree/examples/embed.cpp")
if [ "$shown" != "$compiled" ]; then
    diff <(echo "$shown") <(echo "$compiled") || true
    echo "FAILED: the README's example (<) is not examples/embed.cpp (>)"
    exit 1
fi
echo "the README shows examples/embed.cpp"

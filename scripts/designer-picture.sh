#!/usr/bin/env bash
# Takes the README's picture of Qt Designer: Designer with the plugin on an X server of its own
# (Xvfb), a form with the demo bar, the bar selected with the pointer (xdotool), read back from
# the X server into docs/designer.png. The test command's designer_under_xvfb runs the same
# program without taking the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target designer_screen_tests
bash tests/e2e/xvfb-run.sh "$build/bin/designer_screen_tests" --picture "$(pwd)/docs/designer.png"
echo "docs/designer.png is read back from the X server"

#!/usr/bin/env bash
# Takes the README's screen pictures: the viewer on an X server of its own (Xvfb), pointed at and
# clicked with xdotool, and read back from the X server with ImageMagick's import, into docs/.
# Unlike the tour's pictures, which are the control's own surface, these are what a person sees.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "needs ImageMagick's import: apt-get install imagemagick"; exit 1; }
bash scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target tavrel-view

# Runs on the private X server that xvfb-run.sh starts.
take() {
    local view=$1 out
    out=$(mktemp -d)
    "$view" examples/demo.json --pacing 0 >/dev/null 2>&1 &
    local pid=$!
    trap 'kill $pid 2>/dev/null; rm -rf "$out"' EXIT
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Tavrel$' | head -n 1)
    # Reads the window back until two readings agree: the screen has settled.
    shot() {
        import -window "$window" "$out/a.png"
        for _ in $(seq 50); do
            sleep 0.05
            import -window "$window" "$out/b.png"
            cmp -s "$out/a.png" "$out/b.png" && break
            mv "$out/b.png" "$out/a.png"
        done
        cp "$out/a.png" "$1"
    }
    xdotool mousemove --window "$window" 200 200
    shot "$out/first.png"
    xdotool mousemove --window "$window" 60 110  # pointing at Sent
    shot docs/screen-pointing.png
    xdotool mousemove --window "$window" 60 291 click 1  # opening Tools
    xdotool mousemove --window "$window" 107 287 click 1  # its down arrow
    xdotool mousemove --window "$window" 200 200
    shot docs/screen-scrolled.png
    xdotool windowfocus --sync "$window"
    xdotool key Tab Down  # the keyboard: the focus on the item after the first in view
    shot docs/screen-keyboard.png
}
export -f take
bash tests/e2e/xvfb-run.sh bash -c "take $build/bin/tavrel-view"
echo "docs/screen-pointing.png, docs/screen-scrolled.png and docs/screen-keyboard.png are read back from the X server"

#!/usr/bin/env bash
# Takes the README's screen pictures: the viewer on an X server of its own (Xvfb), pointed at and
# clicked with xdotool, and read back from the X server with ImageMagick's import, into docs/;
# and the bar at scale factors 1 and 2 (QT_SCALE_FACTOR), side by side in the README.
# Unlike the tour's pictures, which are the control's own surface, these are what a person sees.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "needs ImageMagick's import: apt-get install imagemagick"; exit 1; }
bash scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target tavrel-view

# Reads WINDOW back (through scratch folder DIR) until two readings agree, the screen settled,
# into FILE.
settle() {
    local window=$1 dir=$2 file=$3
    import -window "$window" "$dir/a.png"
    for _ in $(seq 50); do
        sleep 0.05
        import -window "$window" "$dir/b.png"
        cmp -s "$dir/a.png" "$dir/b.png" && break
        mv "$dir/b.png" "$dir/a.png"
    done
    cp "$dir/a.png" "$file"
}
# Runs on the private X server that xvfb-run.sh starts.
take() {
    local view=$1 out
    out=$(mktemp -d)
    "$view" examples/demo.json --pacing 0 >/dev/null 2>&1 &
    local pid=$!
    trap 'kill $pid 2>/dev/null; rm -rf "$out"' EXIT
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Tavrel$' | head -n 1)
    shot() { settle "$window" "$out" "$1"; }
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
# The same bar at a scale factor: its window, pointing at Sent, as the server shows it.
take_at() {
    local view=$1 factor=$2 to=$3 out
    out=$(mktemp -d)
    QT_SCALE_FACTOR=$factor "$view" examples/demo.json --pacing 0 >/dev/null 2>&1 &
    local pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Tavrel$' | head -n 1)
    # The server counts device pixels.
    xdotool mousemove --window "$window" $((60 * factor)) $((110 * factor))
    settle "$window" "$out" "$to"
    kill $pid
    wait $pid 2>/dev/null
    rm -rf "$out"
}
export -f settle take take_at
bash tests/e2e/xvfb-run.sh bash -c "take $build/bin/tavrel-view"
TAVREL_XVFB_SCREEN=2048x1536x24 bash tests/e2e/xvfb-run.sh bash -c \
    "take_at $build/bin/tavrel-view 1 docs/screen-1x.png; take_at $build/bin/tavrel-view 2 docs/screen-2x.png"
echo "docs/screen-pointing.png, docs/screen-scrolled.png, docs/screen-keyboard.png," \
    "docs/screen-1x.png and docs/screen-2x.png are read back from the X server"

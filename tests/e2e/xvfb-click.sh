#!/usr/bin/env bash
# Starts tavrel-view on a real X server, clicks an item with xdotool, and reads the
# MenuItemClick line the viewer prints.
set -u
view=$1
settings=$2
dir=$(mktemp -d)
fail() { echo "FAIL: $*"; [ -f "$dir/out" ] && cat "$dir/out"; exit 1; }
# Runs under xvfb-run.sh, which gives it an X server of its own in DISPLAY.
command -v xdotool >/dev/null || fail "xdotool is not installed"
[ -n "${DISPLAY:-}" ] || fail "no X server: run it through xvfb-run.sh"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

"$view" "$settings" --pacing 0 >"$dir/out" 2>"$dir/err" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Tavrel$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the viewer's window did not appear"
sleep 0.5
# Item 2 of the first menu ("Sent") lies 96 to 128 pixels down, centred.
xdotool mousemove --window "$window" 60 110 click 1
for _ in $(seq 50); do grep -q MenuItemClick "$dir/out" && break; sleep 0.1; done
grep -qx 'MenuItemClick MenuNumber=1 MenuItem=2' "$dir/out" || fail "no MenuItemClick for item 2: $(cat "$dir/err")"
echo "viewer click under Xvfb: 1 passed, 0 failed"

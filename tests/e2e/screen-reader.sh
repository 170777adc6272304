#!/usr/bin/env bash
# The viewer's bar as a screen reader meets it: the viewer starts on an X server with the
# accessibility bus running (xvfb-run.sh, atspi-run.sh), and read-bar.py reads and presses it
# through that bus.
# usage: screen-reader.sh TAVREL_VIEW
set -u
view=$1
here=$(dirname "$0")
dir=$(mktemp -d)
fail() { echo "FAIL: $*"; cat "$dir/err" 2>/dev/null; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

"$view" --pacing 0 >"$dir/out" 2>"$dir/err" &
pids+=($!)
/usr/bin/python3 "$here/read-bar.py" "$dir/out" || fail "read through the accessibility bus"

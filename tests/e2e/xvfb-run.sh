#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display itself (-displayfd) and
# says which, so that tests running side by side never share or fight over one.
# usage: xvfb-run.sh COMMAND [ARGUMENTS...]; XVFB_SCREEN gives the screen (1024x768x24 unless set).
set -u
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed"; exit 1; }
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
# The number arrives on one line once the server is ready for clients.
for _ in $(seq 200); do
    grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && break
    kill -0 "$xvfb" 2>/dev/null || { echo "FAIL: Xvfb stopped: $(cat "$dir/xvfb.log")"; exit 1; }
    sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$dir/display" || { echo "FAIL: Xvfb named no display"; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"
exit $?

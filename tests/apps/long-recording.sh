#!/usr/bin/env bash
# A recording of many slides on a wide bar stays within a small memory limit: frames are written
# as they come. Kept whole, these frames would take over 600 MB.
set -u
view=$1
sanitized=$2
fail() { echo "FAIL: $*"; exit 1; }
if [ "$sanitized" = 1 ]; then
    # AddressSanitizer reserves terabytes of address space; a data limit means nothing there.
    echo "long recording: skipped under the sanitizers"
    exit 0
fi
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT

{
    echo "size 600 300"
    echo "record $dir/slides.gif"
    for _ in 1 2; do echo "click 60 290"; echo "click 60 10"; done
    echo "endrecord"
} > "$dir/slides.tavrel"
(ulimit -d 200000 && exec "$view" --script "$dir/slides.tavrel") >/dev/null 2>"$dir/err"; status=$?
[ $status -eq 0 ] || fail "four slides recorded under a 200 MB data limit exit 0, got $status: $(head -c 500 "$dir/err")"
[ "$(head -c 6 "$dir/slides.gif")" = "GIF89a" ] || fail "the recording is a GIF"
[ "$(stat -c %s "$dir/slides.gif")" -gt 100000 ] || fail "the recording holds the slides' frames"
echo "long recording: 1 passed, 0 failed"

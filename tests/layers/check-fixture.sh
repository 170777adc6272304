#!/usr/bin/env bash
# check-fixture.sh: the layer check on a small tree in which every kind of wrong include stands
# beside right ones: it must name exactly the wrong ones (expected.txt) and fail.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
found=$(bash "$here/../../scripts/check-layers.sh" "$here/fixture")
status=$?
if ! diff <(cat "$here/expected.txt") <(echo "$found"); then
    echo "FAILED: the check named other includes than expected.txt (< expected, > found)"
    exit 1
fi
[ $status -eq 1 ] || { echo "FAILED: the check exited $status"; exit 1; }
echo "the layer check names every wrong include of the fixture and nothing else"

#!/usr/bin/env bash
# add-subdirectory.sh TREE WORK: configures and builds tests/package/parent, a project that
# add_subdirectory()s Tavrel's TREE, in WORK, and checks that it gets the library alone: none of
# Tavrel's test, benchmark or program dependencies looked for, none of its tests in the parent's
# ctest, none of its programs built, nothing of it installed; and that the parent's own program
# shows the bar and takes a click.
set -euo pipefail
tree=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

cmake -S "$tree/tests/package/parent" -B "$work/build" -DTAVREL_TREE="$tree" \
    -DCMAKE_CXX_COMPILER="${CXX:-c++}" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
if grep -E '^(GTest_DIR|benchmark_DIR|GIF_LIBRARY|GIF_INCLUDE_DIR)[:=]' "$work/build/CMakeCache.txt"; then
    fail "the parent's configure looked for Tavrel's test, benchmark or program dependencies"
fi

tests=$(cd "$work/build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ "$tests" = "parent_check" ] || fail "the parent's tests are not its own alone: $tests"

cmake --build "$work/build" -j2 >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "build"; }
built=$(find "$work/build" -type f -executable \( -name 'tavrel-*' -o -name '*_tests' -o -name 'fuzz_*' \) | head)
[ -z "$built" ] || fail "Tavrel's programs or tests were built: $built"

cmake --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "install"
[ -z "$(find "$work/prefix" -type f 2>/dev/null)" ] || fail "the parent's install put Tavrel's files in place"

(cd "$work/build" && ctest --output-on-failure) || fail "the parent's own test"
echo "add_subdirectory: the library alone, and the parent's own test passes"

#!/usr/bin/env bash
# installed-package.sh BUILD TREE WORK: installs BUILD into a prefix of its own below WORK and
# uses it as an application would: the files are where they belong, the installed viewer runs,
# and examples/consumer of TREE, configured with only find_package(Tavrel) and Qt (as C++17 and
# as C++20) and compiled with only pkg-config, shows the loaded bar offscreen and takes a click.
# CXX names the compiler; TAVREL_CONSUMER_FLAGS are added to every compile and link (the
# sanitizers of an instrumented build).
set -euo pipefail
build=$1
tree=$2
work=$3
cxx=${CXX:-c++}
flags=${TAVREL_CONSUMER_FLAGS:-}
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install"

# The files: the public headers alone, the library with its SONAME, the packages' files.
headers=$(cd "$prefix/include" && find . -type f | sort | tr '\n' ' ')
[ "$headers" = "./tavrel/ErrorOr.h ./tavrel/TavrelWidget.h " ] || fail "installed headers: $headers"
libdir=$(dirname "$(find "$prefix" -name 'libtavrel.*' | head -n 1)")
[ -f "$libdir/cmake/Tavrel/TavrelConfig.cmake" ] || fail "no TavrelConfig.cmake in $libdir/cmake/Tavrel"
[ -f "$libdir/cmake/Tavrel/TavrelConfigVersion.cmake" ] || fail "no TavrelConfigVersion.cmake"
[ -f "$libdir/pkgconfig/tavrel.pc" ] || fail "no tavrel.pc in $libdir/pkgconfig"
pkgconfig=(env PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config)
if [ -e "$libdir/libtavrel.so" ]; then
    soname=$(readelf -d "$libdir/libtavrel.so" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
    [ "$soname" = "libtavrel.so.$("${pkgconfig[@]}" --modversion tavrel | cut -d. -f1-2)" ] ||
        fail "SONAME $soname"
    [ -f "$libdir/$soname" ] || fail "no $soname"
else
    pkgconfig+=(--static)
fi

# The installed viewer finds the installed library.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
echo 'echo the installed viewer runs' | "$prefix/bin/tavrel-view" --script - >"$work/view.log" 2>&1 ||
    { cat "$work/view.log"; fail "the installed tavrel-view"; }
grep -q 'the installed viewer runs' "$work/view.log" || fail "tavrel-view: $(cat "$work/view.log")"

check() {  # check NAME PROGRAM: runs the consumer's check on the demo
    echo "== $1"
    "$2" "$tree/examples/demo.json" "$work/$1.png" || fail "$1"
}

for std in 17 20; do
    cmake -S "$tree/examples/consumer" -B "$work/cmake-c++$std" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_CXX_STANDARD=$std -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/cmake-c++$std.log" 2>&1 ||
        { cat "$work/cmake-c++$std.log"; fail "configure the consumer as C++$std"; }
    found=$(sed -n 's/^Tavrel_DIR:PATH=//p' "$work/cmake-c++$std/CMakeCache.txt")
    [ "$found" -ef "$libdir/cmake/Tavrel" ] || fail "the consumer found Tavrel in $found"
    cmake --build "$work/cmake-c++$std" -j2 >>"$work/cmake-c++$std.log" 2>&1 ||
        { tail -n 40 "$work/cmake-c++$std.log"; fail "build the consumer as C++$std"; }
    check "cmake-c++$std" "$work/cmake-c++$std/tavrel-consumer-check"
done

# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++17 $flags -o "$work/pkg-config-check" "$tree/examples/consumer/check.cpp" \
    "$tree/examples/consumer/ConsumerWindow.cpp" $("${pkgconfig[@]}" --cflags --libs tavrel) \
    -Wl,-rpath,"$libdir" || fail "compile the consumer with pkg-config"
check pkg-config "$work/pkg-config-check"
echo "the installed package works for CMake (C++17, C++20) and pkg-config"

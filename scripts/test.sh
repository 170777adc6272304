#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the whole suite again
# under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; then each fuzz target
# for ten seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

sanitize=${SANITIZE_BUILD_DIR:-build-sanitize}
cmake -S . -B "$sanitize" -DTAVREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$sanitize" -j "$jobs"
# intercept_tls_get_addr=0: the sanitizer runtimes of GCC 12 and LLVM 14 take a dynamic TLS block
# that malloc placed 16 bytes into a page for one with the header of glibc before 2.25, read a
# size from before it, and crash LeakSanitizer's tracer at exit (a test that loads Qt's JPEG
# plugin met this once its heap happened to fall so). Without the interception the runtime does
# not scan dynamic TLS blocks for pointers; no object of the suite is held only there.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitize" --output-on-failure -j "$jobs"

bash fuzz/run 10 out/fuzz-smoke

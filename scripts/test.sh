#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test:
#  1. the whole suite on the normal build (GUI suites on a virtual X display);
#  2. the unit suites again in a build with AddressSanitizer and UBSan;
#  3. each libFuzzer target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh
scripts/build.sh

echo "== tests"
# Every test counts at its first run. -noreset: by default the virtual display resets
# when its last client leaves, and a GUI test that connects during the reset is refused.
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFENDRIK_SANITIZE=ON -DFENDRIK_BENCH=OFF >/dev/null
cmake --build build-asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -L unit --timeout 600)

echo "== fuzz targets"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFENDRIK_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target fuzz_all
for target in build-fuzz/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    echo "-- $(basename "$target")"
    ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time=10 -rss_limit_mb=2048 2>&1 | tail -n 2
done
echo "all tests passed"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh              the normal build (build/)
#   scripts/test.sh --sanitize   ASan + UBSan build (build-sanitize/)
#   scripts/test.sh --fuzz       clang + libFuzzer build that also runs each fuzzer on its corpus (build-fuzz/)
# Further arguments go to ctest (for example -L photrix).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=normal
if [ "${1:-}" = "--sanitize" ]; then mode=sanitize; shift; fi
if [ "${1:-}" = "--fuzz" ]; then mode=fuzz; shift; fi

bash scripts/install-deps.sh

# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL, when set, bound the build's and the tests' jobs.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
case "$mode" in
  normal)   dir=build;          flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build-sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DZENTYR_SANITIZE=ON -DZENTYR_BUILD_BENCH=OFF) ;;
  fuzz)     dir=build-fuzz;     flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTYR_FUZZ=ON -DZENTYR_BUILD_BENCH=OFF
                                       -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
esac

cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir" --parallel "$jobs"

# Leaks are looked for: what the libraries leave at exit (fontconfig, x265, libspeechd) is
# suppressed by the library's own function in tests/lsan-suppressions.txt, nothing of ours.
# The runtimes of gcc 12 and clang 14 take a thread's dynamic TLS block (malloc'd since glibc
# 2.25) that happens to start 16 bytes into a page for glibc 2.19's header and record the range
# the two words before it give: the leak check's tracer dies scanning it at the exit ("Tracer
# caught signal 11"). With the interception off, those blocks are no roots of their own.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$jobs}" "$@"

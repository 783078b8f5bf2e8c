#!/bin/sh
# Builds the kit and runs every test: the sanitizer build (ASan, LSan, UBSan)
# natively with a one-pass smoke run of its benchmarks, the Release build
# users install, the race check of the threads tests (ThreadSanitizer), a
# bounded smoke run of the fuzz targets, and the i386 build through qemu-user.
set -eu
cd "$(dirname "$0")/.."

# The reserved-port and rpcbind tests skip themselves when they cannot run;
# here they must run, so that a green result means they did: refuse to start
# without root, and make those tests fail instead of skipping.
if [ "$(id -u)" -ne 0 ]; then
  echo "scripts/test.sh: FAILED: must run as root (the reserved-port and rpcbind tests need it)" >&2
  exit 1
fi
export QZ_TESTS_REQUIRE_PRIVILEGED=1

./scripts/install-deps.sh
for tool in /usr/sbin/rpcbind rpcinfo; do
  if ! command -v "$tool" > /dev/null 2>&1; then
    echo "scripts/test.sh: FAILED: $tool is missing (the rpcbind tests need it)" >&2
    exit 1
  fi
done
# The locale tests make the locales they need from the locale sources with
# localedef; here they must run, so a test that cannot make its locale fails
# instead of skipping.
for source in /usr/share/i18n/locales/de_DE /usr/share/i18n/charmaps/UTF-8.gz; do
  if [ ! -f "$source" ] || ! command -v localedef > /dev/null 2>&1; then
    echo "scripts/test.sh: FAILED: the locale sources are missing (package locales; the locale tests need them)" >&2
    exit 1
  fi
done
export QZ_TESTS_REQUIRE_LOCALES=1
# Parallel build and test jobs: JOBS, else one per processor.
J=${JOBS:-$(nproc)}

# Sanitizer reports need file and line, not variables: line tables keep the
# debug trees about a third of their full-debug size and link faster.
DEBUG_LINES="-DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1"

# With QZ_TEST_PRUNE=1 (as CI sets it) each tree is removed once its tests
# have passed, so the run needs room for one tree at a time.
done_with() {
  if [ "${QZ_TEST_PRUNE:-0}" = 1 ]; then rm -rf "$1"; fi
}

# The benchmarks are built in the sanitizer tree too: one pass of each is a
# smoke test (it runs, answers, frees what it took); their timings mean
# nothing here and are never read, so they run side by side, J at a time.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON \
  -DQZ_BUILD_BENCH=ON $DEBUG_LINES
cmake --build build/asan -j "$J"
ctest --test-dir build/asan --output-on-failure -j "$J"
find build/asan/bench -type f -name 'bench_*' -perm -u+x | sort |
  xargs -P "$J" -I{} sh -c 'echo "smoke: $1"; "$1" --benchmark_min_time=0.001 > /dev/null ||
    { echo "smoke: FAILED: $1" >&2; exit 1; }' smoke {}
done_with build/asan

# The Release tree: the configuration users install (-O3, the client
# library carrying its own libstdc++), whose tests see what the sanitizer
# runtimes hide: a locale's own case folding in the C library, the C
# library's allocator. Its test code compiles at -O0 (the library keeps -O3).
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$J"
ctest --test-dir build/release --output-on-failure -j "$J"
done_with build/release

# The race check: the tests of sessions on many threads under
# ThreadSanitizer, one session per thread and one session shared by many
# (only their targets are built; a few minutes).
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZ_TSAN=ON $DEBUG_LINES
cmake --build build/tsan -j "$J" --target session_test_session_threads server_test_remote_call \
  server_test_session_end server_test_session_uses_walk server_test_shared_session_threads
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build/tsan --output-on-failure -j "$J" \
  -R '^(session_test_session_threads|server_test_remote_call|server_test_session_end|server_test_session_uses_walk|server_test_shared_session_threads)$'
done_with build/tsan

# The fuzz targets of the decoders of outside input (clang): a bounded
# smoke run of each from its seeds, and a replay of the kept crash inputs.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQZ_BUILD_TESTS=OFF -DQZ_FUZZ=ON $DEBUG_LINES
cmake --build build/fuzz -j "$J" --target qz_fuzz
ctest --test-dir build/fuzz --output-on-failure -j "$J" -L fuzz
done_with build/fuzz

# The i386 tree uses the default generator, as a newcomer configures a tree
# (the rpcgen peers write their sources in the build under either).
if grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/i386/CMakeCache.txt; then
  rm -rf build/i386
fi
cmake -S . -B build/i386 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake
cmake --build build/i386 -j "$J"
ctest --test-dir build/i386 --output-on-failure -j "$J"
done_with build/i386

echo "all tests passed"

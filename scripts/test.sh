#!/bin/sh
# Builds the kit and runs every test: the sanitizer build (ASan, LSan, UBSan)
# natively, the i386 build through qemu-user, and a one-pass smoke run of the
# benchmarks from a Release build.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
J=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON
cmake --build build/asan -j "$J"
ctest --test-dir build/asan --output-on-failure -j "$J"

cmake -S . -B build/i386 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake
cmake --build build/i386 -j "$J"
ctest --test-dir build/i386 --output-on-failure -j "$J"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQZ_BUILD_TESTS=OFF -DQZ_BUILD_BENCH=ON
cmake --build build/release -j "$J"
find build/release/bench -type f -name 'bench_*' -perm -u+x | sort | while read -r b; do
  echo "smoke: $b"
  "$b" --benchmark_min_time=0.001 > /dev/null
done
echo "all tests passed"

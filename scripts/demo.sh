#!/bin/sh
# Builds the kit in Release form and installs it under ./dist (or $PREFIX).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
PREFIX=${PREFIX:-$PWD/dist}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)"
cmake --install build/release --prefix "$PREFIX"
echo "installed into $PREFIX:"
find "$PREFIX" -name 'libqzapi*' | sort

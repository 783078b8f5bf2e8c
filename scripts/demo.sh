#!/bin/sh
# The main job: installs the Debian packages the build needs, builds the kit
# (Release) with its stand-in server program, installs the kit under a
# staging prefix ($PREFIX, default build/demo/stage; no root needed), builds
# the example client against the installed kit through pkg-config and
# through find_package(qzapi), and runs it against the stand-in on a free
# loopback port, and again against the stand-in pretending servers of
# protocol 14, 11 and 7 (one line per version); then builds the test driver
# against the installed kit and runs its demo script against the stand-in,
# showing the transcript; last, a host program loads the installed in-server
# library with dlopen, hands it a fake table of host services and runs
# QZICreateEntry and QZIGetEntry, printing what the host saw (before it,
# programs linked to the installed XML and in-server libraries, built
# through pkg-config and through CMake, run once each); and a Java
# program runs through the build's x86-64 Java bridge (Proxy.eval) against
# the stand-in: a session, server information, an entry created, read and
# deleted. Exits non-zero on any failure.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build
BUILD=build/demo
PREFIX=${PREFIX:-$PWD/$BUILD/stage}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF \
  -DQZ_BUILD_STANDIN=ON -DCMAKE_INSTALL_PREFIX="$PREFIX"
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
cmake --install "$BUILD" --prefix "$PREFIX"
echo "installed into $PREFIX"

./scripts/run-example.sh "$PREFIX" "$BUILD/tests/server/qz_standin_server" "$BUILD/example"
./scripts/run-example-versions.sh "$PREFIX" "$BUILD/tests/server/qz_standin_server" "$BUILD/example"
./scripts/run-driver.sh "$PREFIX" "$BUILD/tests/server/qz_standin_server" "$BUILD/driver-run"
./scripts/run-libraries.sh "$PREFIX" "$BUILD/libraries-run"
QZI_LIB=$(find "$PREFIX" -name libqziapi_lx64.so | head -n 1)
echo "in-server library: $QZI_LIB"
NLSPATH="$PREFIX/share/qzapi/%N" "$BUILD/tests/plugin/qzi_demo_host" "$QZI_LIB"
./scripts/run-java-demo.sh "$PREFIX" "$BUILD/tests/server/qz_standin_server" "$BUILD/java-run" \
  "$BUILD/libqzjni75.so" "$BUILD/java/classes"
echo "demo: passed"

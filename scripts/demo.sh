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
# deleted; then the same program through the i386 deliverable (the i386
# tree built and installed under $PREFIX-i386 with its XML library and the
# catalog) in Debian's i386 Java runtime under qemu-user, or a line saying
# why this machine cannot run it. Exits non-zero on any failure.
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

# The i386 deliverable: its packages, its tree, its installation, and the
# same Java program in the i386 Java runtime (interpreted, serial GC: the
# compilers abort under qemu now and then).
BUILD32=build/demo-i386
PREFIX32=$PREFIX-i386
if ! ./scripts/install-deps.sh i386; then
  echo "i386 Java demo: skipped: the i386 packages (g++-multilib, qemu-user-static, the :i386 libraries) cannot be installed here"
elif ! printf 'int main(void) { return 0; }\n' | gcc -m32 -x c -o /dev/null - > /dev/null 2>&1; then
  echo "i386 Java demo: skipped: this machine's compiler cannot build i386 programs"
elif ! sh tests/jni/fetch_i386_jre.sh "$BUILD32/jre-i386"; then
  echo "i386 Java demo: skipped: Debian's i386 Java runtime cannot be fetched here"
else
  cmake -S . -B "$BUILD32" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake \
    -DQZ_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX32"
  cmake --build "$BUILD32" -j "${JOBS:-$(nproc)}"
  cmake --install "$BUILD32" --prefix "$PREFIX32"
  echo "installed the i386 bridge into $PREFIX32"
  JAVA_RUN="qemu-i386-static -L / $PWD/$BUILD32/jre-i386/root/usr/lib/jvm/java-17-openjdk-i386/bin/java" \
    JAVA_OPTIONS="-Xint -XX:+UseSerialGC" \
    ./scripts/run-java-demo.sh "$PREFIX32" "$BUILD/tests/server/qz_standin_server" "$BUILD32/java-run" \
    "$(find "$PREFIX32" -name libqzjni75.so | head -n 1)" "$BUILD/java/classes"
fi
echo "demo: passed"

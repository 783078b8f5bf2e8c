#!/bin/sh
# Installs the Debian packages that the kit needs, by set:
#   build  building and installing the kit, its examples and the stand-in
#          program (scripts/demo.sh);
#   i386   the build set and the i386 build of the Java bridge, its XML
#          library and its Java demo under qemu-user (scripts/demo.sh);
#   test   the build set and everything the tests and benchmarks need
#          (GNU time for bench/memory/peak_memory.sh among them),
#          including the i386 build under qemu-user and the fuzz targets
#          (clang; scripts/test.sh; the default), the locale sources
#          from which the locale tests make their locales with localedef
#          (locales), and lld, with which the test programs link faster
#          (the default linker where absent).
# Idempotent: only missing packages are installed, and the package lists are
# refreshed at most once per run.
set -eu

# The JDK gives the Java bridge its JNI headers and the Java stand-ins
# their compiler (javac, javap); its virtual machine runs the bridge's tests.
BUILD="build-essential cmake ninja-build pkg-config python3 \
  libssl-dev zlib1g-dev libicu-dev libxerces-c-dev libxalan-c-dev libncurses-dev \
  libcurl4-gnutls-dev openjdk-17-jdk-headless"
TEST="libgtest-dev libgmock-dev googletest libbenchmark-dev \
  openssl libtirpc-dev rpcbind g++-multilib qemu-user-static \
  libxml2-utils xsltproc clang-14 libclang-rt-14-dev time lld locales"
# i386 libraries for the 32-bit build of the kit and its tests (libtirpc is
# the RPC tests' independent peer).
I386="zlib1g-dev:i386 libssl-dev:i386 libicu-dev:i386 libtirpc-dev:i386 \
  libxerces-c-dev:i386 libxalan-c-dev:i386 libcurl4-gnutls-dev:i386"

case "${1:-test}" in
  build) WANTED="$BUILD"; FOREIGN="" ;;
  i386) WANTED="$BUILD g++-multilib qemu-user-static $I386"; FOREIGN="$I386" ;;
  test) WANTED="$BUILD $TEST $I386"; FOREIGN="$I386" ;;
  *) echo "usage: $0 [build|i386|test]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

missing=""
if [ -n "$FOREIGN" ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  missing="$FOREIGN"
fi
for p in $WANTED; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
missing=$(echo "$missing" | tr ' ' '\n' | sort -u | tr '\n' ' ')
if [ -n "$(echo "$missing" | tr -d ' ')" ]; then
  echo "installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

#!/bin/sh
# Installs the Debian packages that building and testing the kit needs.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed at most once per run.
set -eu

NATIVE="build-essential cmake ninja-build pkg-config python3 \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  libssl-dev openssl zlib1g-dev libicu-dev libxerces-c-dev libxalan-c-dev \
  libncurses-dev libtirpc-dev rpcbind \
  g++-multilib qemu-user-static"
# i386 libraries for the 32-bit build of the kit and its tests (libtirpc is
# the RPC tests' independent peer).
I386="zlib1g-dev:i386 libssl-dev:i386 libicu-dev:i386 libtirpc-dev:i386"

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

missing=""
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  missing="$I386"
fi
for p in $NATIVE $I386; do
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

#!/bin/sh
# Installs the kit of a build tree under a staging prefix, builds the test
# driver on its own against it (its CMake project, through
# find_package(qzapi), like any client of the installed kit) and checks that
# the program links only the installed shared client library. CC, CXX,
# CXXFLAGS and LDFLAGS of the environment reach the driver's build.
#
#   check_installed_driver.sh <cmake> <generator> <build tree> <work dir> <export names>
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
if [ $# -ne 5 ]; then
  echo "usage: $0 <cmake> <generator> <build tree> <work dir> <export names>" >&2
  exit 2
fi
NAMES=$5
. "$HERE/stage_kit.sh"
step configure "$CMAKE" -S "$ROOT/driver" -B "$WORK/build" -G "$GENERATOR" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_PREFIX_PATH="$WORK/stage"
step build "$CMAKE" --build "$WORK/build" --parallel 4
LIBRARY=$(find "$WORK/stage" -name 'libqzapi_lx64.so' | head -n 1)
[ -n "$LIBRARY" ] || { echo "check_installed_driver: no libqzapi_lx64.so under $WORK/stage" >&2; exit 1; }
exec python3 "$HERE/check_program_links.py" "$WORK/build/driver" "$LIBRARY" "$NAMES"

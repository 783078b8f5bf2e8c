#!/bin/sh
# Installs the kit of a build tree under a staging prefix and builds the
# programs of examples/libraries against it, once through pkg-config
# (qzxml.pc, qziapi.pc) and once through the CMake package (qzapi::qzxml,
# qzapi::qziapi), and runs both builds; compiles a C99 client that includes
# only <qzapi.h> and calls the XML routines. CC, CFLAGS and LDFLAGS of the
# environment reach the builds.
#
#   check_installed_libraries.sh <cmake> <generator> <build tree> <work dir>
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
if [ $# -ne 4 ]; then
  echo "usage: $0 <cmake> <generator> <build tree> <work dir>" >&2
  exit 2
fi
CMAKE=$1
GENERATOR=$2
BUILD=$3
WORK=$4
EXAMPLE=$ROOT/examples/libraries

fail() {
  echo "check_installed_libraries: FAILED: $*" >&2
  exit 1
}
step() {
  log=$WORK/$1.log
  shift
  "$@" > "$log" 2>&1 || { cat "$log"; fail "$*"; }
}

rm -rf "$WORK"
mkdir -p "$WORK/pkgconfig"
step install "$CMAKE" --install "$BUILD" --prefix "$WORK/stage"
PC=$(find "$WORK/stage" -path '*/pkgconfig/qzxml.pc' | head -n 1)
[ -n "$PC" ] || fail "no qzxml.pc under $WORK/stage"
PCDIR=$(dirname "$PC")
[ -f "$PCDIR/qziapi.pc" ] || fail "no qziapi.pc beside qzxml.pc"
CATALOG=$(PKG_CONFIG_PATH=$PCDIR pkg-config --variable=catalogdir qzapi)

# Only the umbrella header: the XML routines are declared through it.
cat > "$WORK/umbrella.c" <<'CODE'
#include <qzapi.h>
int main(void) {
  QZControlStruct control = {0};
  QZXMLInputDoc input = {QZXML_INPUT_TEXT, 0};
  QZXMLParsedStream stream = 0;
  QZStatusList status = {0, 0};
  int rc = QZParseXMLDocument(&control, &input, 0, &stream, 0, 0, &status);
  FreeQZXMLParsedStream(&stream, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  return rc >= 0 ? 0 : 1;
}
CODE
step umbrella sh -c "${CC:-cc} -std=c99 -pedantic -Werror -Wall $(PKG_CONFIG_PATH=$PCDIR pkg-config --cflags qzapi) \
  -c -o '$WORK/umbrella.o' '$WORK/umbrella.c'"

step make sh -c "cd '$WORK/pkgconfig' && PKG_CONFIG_PATH='$PCDIR' make -s -f '$EXAMPLE/Makefile'"
step configure "$CMAKE" -S "$EXAMPLE" -B "$WORK/cmake" -G "$GENERATOR" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_PREFIX_PATH="$WORK/stage"
step build "$CMAKE" --build "$WORK/cmake"

for build in pkgconfig cmake; do
  for program in xmlcheck inserver; do
    NLSPATH="$CATALOG/%N" "$WORK/$build/$program" > "$WORK/$build-$program.out" 2>&1 ||
      { cat "$WORK/$build-$program.out"; fail "$program ($build build)"; }
  done
  grep -q '^  object Demo Image$' "$WORK/$build-xmlcheck.out" || fail "xmlcheck ($build build) read no image"
done
echo "check_installed_libraries: passed"

#!/bin/sh
# Installs the kit of a build tree under a staging prefix, compiles a C99
# client that includes only <qzapi.h> and calls the XML routines, and builds
# and runs the programs of examples/libraries against the staged kit through
# pkg-config and through the CMake package (scripts/run-libraries.sh). CC,
# CFLAGS and LDFLAGS of the environment reach the builds.
#
#   check_installed_libraries.sh <cmake> <generator> <build tree> <work dir>
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
if [ $# -ne 4 ]; then
  echo "usage: $0 <cmake> <generator> <build tree> <work dir>" >&2
  exit 2
fi
. "$HERE/stage_kit.sh"
staged_pkgconfig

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

step programs sh "$ROOT/scripts/run-libraries.sh" "$WORK/stage" "$WORK/libraries"
echo "check_installed_libraries: passed"

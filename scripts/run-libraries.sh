#!/bin/sh
# Builds the programs of examples/libraries against an installed kit, once
# through pkg-config (qzxml.pc, qziapi.pc) and once through the CMake
# package (qzapi::qzxml, qzapi::qziapi), and runs both builds: the XML
# library writes an image document and lists it, and refuses a document
# type declaration; the in-server library refuses calls without a host's
# table with a status entry. Exits non-zero on any failure.
#
#   scripts/run-libraries.sh <kit prefix> <work dir>
#
# CC, CFLAGS and LDFLAGS reach both builds.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/standin.sh"
[ $# -eq 2 ] || { echo "usage: $0 <kit prefix> <work dir>" >&2; exit 2; }
PREFIX=$(cd "$1" && pwd)
WORK=$2
EXAMPLE=$ROOT/examples/libraries

PC=$(find "$PREFIX" -path '*/pkgconfig/qzxml.pc' | head -n 1)
[ -n "$PC" ] || fail "no qzxml.pc under $PREFIX"
PCDIR=$(dirname "$PC")
[ -f "$PCDIR/qziapi.pc" ] || fail "no qziapi.pc beside qzxml.pc"
CATALOG=$(PKG_CONFIG_PATH=$PCDIR pkg-config --variable=catalogdir qzapi)

rm -rf "$WORK"
mkdir -p "$WORK/pkgconfig"
build_both "$EXAMPLE" "XML and in-server library programs" examples/libraries

for build in pkgconfig cmake; do
  for program in xmlcheck inserver; do
    echo "== $program ($build build)"
    NLSPATH="$CATALOG/%N" "$WORK/$build/$program" > "$WORK/$build-$program.out" 2>&1 ||
      { cat "$WORK/$build-$program.out"; fail "$program ($build build)"; }
    cat "$WORK/$build-$program.out"
  done
  grep -q '^  object Demo Image$' "$WORK/$build-xmlcheck.out" || fail "xmlcheck ($build build) read no image"
done
echo "libraries: passed"

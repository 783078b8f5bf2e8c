#!/bin/sh
# Builds the serverinfo example against an installed kit, once through
# pkg-config and once through the CMake package, starts the stand-in program
# on a free loopback port and runs both builds against it through the kit's
# fixed-port setting (QZTCPPORT). Exits non-zero on any failure.
#
#   scripts/run-example.sh <kit prefix> <qz_standin_server> <work dir>
#
# CC, CFLAGS and LDFLAGS reach both builds (a sanitizer build passes its
# flags this way).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/standin.sh"
take_kit_args "$@"
EXAMPLE=$ROOT/examples/serverinfo
find_kit

rm -rf "$WORK"
mkdir -p "$WORK/pkgconfig" "$WORK/cmake"

build_both "$EXAMPLE" example "the example"

start_standin

for build in pkgconfig cmake; do
  echo "== serverinfo ($build build) against 127.0.0.1, TCP port $PORT"
  QZTCPPORT=$PORT NLSPATH="$CATALOG/%N" "$WORK/$build/serverinfo" 127.0.0.1 > "$WORK/$build.out" ||
    { cat "$WORK/$build.out"; fail "serverinfo ($build build) ended with an error"; }
  cat "$WORK/$build.out"
  grep -q '^  Version  *14\.' "$WORK/$build.out" || fail "no version in the output"
  grep -q '^  Code set  *UTF-8$' "$WORK/$build.out" || fail "no code set in the output"
  grep -q '^  Server time  *[0-9]' "$WORK/$build.out" || fail "no server time in the output"
  grep -q '^  changed .*= 43$' "$WORK/$build.out" || fail "the changed entry did not read back"
  grep -q '^  XML object   Demo Image$' "$WORK/$build.out" || fail "the XML document did not read back"
done

stop_standin
echo "example: passed"

#!/bin/sh
# Runs the serverinfo example (built by run-example.sh in <work dir>)
# against the stand-in program pretending a server of protocol 14, 11 and
# 7 in turn (its --versions option), and prints one line per version: the
# server version the example saw, the protocol its calls used (from the
# stand-in's trace) and whether the entry round trip read back. Exits
# non-zero when a round trip fails or a call used another protocol.
#
#   scripts/run-example-versions.sh <kit prefix> <qz_standin_server> <work dir>
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/standin.sh"
take_kit_args "$@"
find_kit
EXAMPLE_BIN=$WORK/pkgconfig/serverinfo
[ -x "$EXAMPLE_BIN" ] || fail "no example under $WORK (run run-example.sh first)"

SUMMARY=$WORK/versions.txt
: > "$SUMMARY"
for VERSION in 14 11 7; do
  STANDIN_VERSIONS=7-$VERSION
  export STANDIN_VERSIONS
  start_standin quiet
  OUT=$WORK/version$VERSION.out
  QZTCPPORT=$PORT NLSPATH="$CATALOG/%N" "$EXAMPLE_BIN" 127.0.0.1 > "$OUT" ||
    { cat "$OUT"; fail "serverinfo against a version-$VERSION stand-in ended with an error"; }
  stop_standin > "$WORK/version$VERSION.calls"
  SEEN=$(sed -n 's/^  Version  *//p' "$OUT" | head -n 1)
  # The protocol of the entry calls (create, get, set, delete).
  USED=$(grep -E 'procedure (1|2|3|4) ' "$WORK/version$VERSION.calls" |
    sed -n 's/.* version \([0-9]*\) procedure.*/\1/p' | sort -u | tr '\n' ' ' | sed 's/ $//')
  if grep -q '^  changed .*= 43$' "$OUT"; then ROUND=ok; else ROUND=FAILED; fi
  echo "stand-in pretending $VERSION: server version seen ${SEEN:-(none)}, protocol used ${USED:-(none)}, entry round trip $ROUND" |
    tee -a "$SUMMARY"
  [ "$ROUND" = ok ] || fail "the entry round trip failed at version $VERSION"
  [ "$USED" = "$VERSION" ] || fail "calls to the version-$VERSION stand-in used protocol $USED"
done
unset STANDIN_VERSIONS
echo "example versions: passed"

#!/bin/sh
# Builds the test driver against an installed kit (its own CMake project,
# through find_package(qzapi)), starts the stand-in program on a free
# loopback port and runs the driver's demo script against it, showing the
# transcript and the calls the stand-in served. Exits non-zero on any failure.
#
#   scripts/run-driver.sh <kit prefix> <qz_standin_server> <work dir>
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/standin.sh"
take_kit_args "$@"
SCRIPT=$ROOT/tests/driver/scripts/demo.drv
find_kit

rm -rf "$WORK"
mkdir -p "$WORK"
build_with_package "$ROOT/driver" "$WORK/build" driver "the driver"

start_standin quiet

echo "== driver script $SCRIPT against 127.0.0.1, TCP port $PORT"
status=0
NLSPATH="$CATALOG/%N" "$WORK/build/driver" -u Demo -p secret -s 127.0.0.1 -P "$PORT" -S 390620 \
  -q 204 -x "$SCRIPT" < /dev/null > "$WORK/driver.out" || status=$?
cat "$WORK/driver.out"
[ "$status" -eq 0 ] || fail "the driver ended with status $status"
grep -q '^   QZInitialization  results$' "$WORK/driver.out" || fail "no initialisation in the transcript"
for call in QZCreateEntry QZGetEntry QZGetListEntry QZDeleteEntry QZTermination; do
  grep -q "^   $call  results\$" "$WORK/driver.out" || fail "no $call in the transcript"
done
grep -q '^   Value:  (char)   Demo entry 20$' "$WORK/driver.out" || fail "the entry did not read back"
# The search by a qualification over three entries finds only the two that match.
grep -q '^Number of matches:  2$' "$WORK/driver.out" || fail "the search did not find exactly two entries"
if grep -q '^   Short Description : Demo entry 0$' "$WORK/driver.out"; then
  fail "the search listed an entry its qualification excludes"
fi
if grep -q 'ReturnCode:  [^O]' "$WORK/driver.out"; then fail "a call did not return OK"; fi

stop_standin
echo "driver: passed"

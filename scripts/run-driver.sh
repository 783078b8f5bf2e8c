#!/bin/sh
# Builds the test driver against an installed kit (its own CMake project,
# through find_package(qzapi)), starts the stand-in program on a free
# loopback port and runs the driver's demo script against it, showing the
# transcript and the calls the stand-in served. Exits non-zero on any failure.
#
#   scripts/run-driver.sh <kit prefix> <qz_standin_server> <work dir>
set -eu
if [ $# -ne 3 ]; then
  echo "usage: $0 <kit prefix> <qz_standin_server> <work dir>" >&2
  exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PREFIX=$(cd "$1" && pwd)
STANDIN=$2
WORK=$3
SCRIPT=$ROOT/tests/driver/scripts/demo.drv

fail() {
  echo "run-driver: FAILED: $*" >&2
  exit 1
}

PC=$(find "$PREFIX" -path '*/pkgconfig/qzapi.pc' | head -n 1)
[ -n "$PC" ] || fail "no qzapi.pc under $PREFIX"
CATALOG=$(PKG_CONFIG_PATH=$(dirname "$PC") pkg-config --variable=catalogdir qzapi)

rm -rf "$WORK"
mkdir -p "$WORK"
echo "== driver through find_package(qzapi)"
cmake -S "$ROOT/driver" -B "$WORK/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PREFIX" > "$WORK/cmake-configure.log" ||
  { cat "$WORK/cmake-configure.log"; fail "CMake configuration of the driver"; }
cmake --build "$WORK/build" > "$WORK/cmake-build.log" ||
  { cat "$WORK/cmake-build.log"; fail "CMake build of the driver"; }

echo "== stand-in server"
PORTFILE=$WORK/standin.port
"$STANDIN" --port-file "$PORTFILE" --trace > /dev/null 2> "$WORK/standin.trace" &
SERVER=$!
stop_server() {
  if [ -n "$SERVER" ]; then
    kill -TERM "$SERVER" 2> /dev/null || true
    wait "$SERVER" 2> /dev/null || true
    SERVER=""
  fi
}
trap stop_server EXIT
trap 'stop_server; exit 1' INT TERM
tries=0
while [ ! -s "$PORTFILE" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || fail "the stand-in did not announce its port"
  kill -0 "$SERVER" 2> /dev/null || fail "the stand-in stopped"
  sleep 0.1
done
PORT=$(cat "$PORTFILE")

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
grep -q '^   Value:  (char)   Demo entry$' "$WORK/driver.out" || fail "the entry did not read back"
if grep -q 'ReturnCode:  [^O]' "$WORK/driver.out"; then fail "a call did not return OK"; fi

trap - EXIT
kill -TERM "$SERVER"
status=0
wait "$SERVER" || status=$?
SERVER=""
echo "== calls the stand-in served"
if [ -s "$WORK/standin.trace" ]; then
  cat "$WORK/standin.trace"
else
  echo "(none)"
fi
[ "$status" -eq 0 ] || fail "the stand-in ended with status $status"
echo "driver: passed"

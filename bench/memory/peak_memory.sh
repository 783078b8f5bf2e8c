#!/bin/sh
# Peak resident set of the serverinfo example, and of a client making one
# server-information call (the client library's own share: the example's XML
# step loads the XML library and its parsers), beside that of a libtirpc
# client making one null call, all against the stand-in program on a free
# loopback port, measured by /usr/bin/time -v (GNU time: the Debian "time"
# package; scripts/install-deps.sh installs it). The kit's programs run
# against a stand-in whose policy is clear text and against one that
# encrypts ("optional": the kit's default policy then encrypts); each
# program runs RUNS times (default 5) and the median is shown, in KiB.
#
#   bench/memory/peak_memory.sh <build dir>
#
# The build dir is a tree configured with -DQZ_BUILD_BENCH=ON in which the
# targets memory_serverinfo, memory_session_call, memory_tirpc_null,
# qz_standin_server and qzxmlutil_lx64 are built (a Release tree gives the
# figures to compare).
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 <build dir>" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
EXAMPLE=$BUILD/bench/memory/memory_serverinfo
SESSION_CALL=$BUILD/bench/memory/memory_session_call
NULL_CLIENT=$BUILD/bench/memory/memory_tirpc_null
STANDIN=$BUILD/tests/server/qz_standin_server
RUNS=${RUNS:-5}
TIME=/usr/bin/time

# The client library opens the XML library beside itself or through the
# loader's path: in a build tree it is in xmlutil/.
XML_DIR=$BUILD/xmlutil

for f in "$EXAMPLE" "$SESSION_CALL" "$NULL_CLIENT" "$STANDIN" "$XML_DIR/libqzxmlutil_lx64.so"; do
  [ -x "$f" ] || { echo "$0: missing $f (build it first)" >&2; exit 1; }
done
"$TIME" -v true > /dev/null 2>&1 || { echo "$0: $TIME is not GNU time (install the time package)" >&2; exit 1; }

WORK=$(mktemp -d)
SERVER=""
cleanup() {
  if [ -n "$SERVER" ]; then kill "$SERVER" 2> /dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# start_standin <policy>: a stand-in of that encryption policy; sets SERVER
# and PORT.
start_standin() {
  rm -f "$WORK/port"
  "$STANDIN" --port-file "$WORK/port" --encryption "$1" --no-password-trace > /dev/null 2>&1 &
  SERVER=$!
  tries=0
  while [ ! -s "$WORK/port" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$SERVER" 2> /dev/null; then
      echo "$0: the stand-in did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  PORT=$(cat "$WORK/port")
}

stop_standin() {
  kill "$SERVER" 2> /dev/null || true
  wait "$SERVER" 2> /dev/null || true
  SERVER=""
}

# peak <command...>: the median over RUNS runs of the command's maximum
# resident set (KiB); a failing run stops the script.
peak() {
  : > "$WORK/peaks"
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    if ! "$TIME" -v -o "$WORK/time" "$@" > "$WORK/out" 2>&1; then
      cat "$WORK/out" "$WORK/time" >&2
      echo "$0: $1 failed" >&2
      exit 1
    fi
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$WORK/time" >> "$WORK/peaks"
    i=$((i + 1))
  done
  sort -n "$WORK/peaks" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

# The example runs in a UTF-8 locale, so that both code sets are UTF-8.
start_standin clear
NULL_PEAK=$(peak "$NULL_CLIENT" "$PORT")
kit() { peak env LC_ALL=C.UTF-8 QZTCPPORT="$PORT" LD_LIBRARY_PATH="$XML_DIR" "$@" 127.0.0.1; }
CLEAR_PEAK=$(kit "$EXAMPLE")
CLEAR_CALL=$(kit "$SESSION_CALL")
stop_standin
start_standin optional
ENCRYPTED_PEAK=$(kit "$EXAMPLE")
ENCRYPTED_CALL=$(kit "$SESSION_CALL")
stop_standin

ratio() { awk -v a="$1" -v b="$NULL_PEAK" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-44s %8s KiB\n' "libtirpc null client" "$NULL_PEAK"
printf '%-44s %8s KiB  %sx\n' "serverinfo example, clear-text server" "$CLEAR_PEAK" "$(ratio "$CLEAR_PEAK")"
printf '%-44s %8s KiB  %sx\n' "serverinfo example, encrypting server" "$ENCRYPTED_PEAK" "$(ratio "$ENCRYPTED_PEAK")"
printf '%-44s %8s KiB  %sx\n' "one server-information call, clear-text" "$CLEAR_CALL" "$(ratio "$CLEAR_CALL")"
printf '%-44s %8s KiB  %sx\n' "one server-information call, encrypting" "$ENCRYPTED_CALL" "$(ratio "$ENCRYPTED_CALL")"

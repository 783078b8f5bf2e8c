#!/bin/sh
# Builds the Java example (examples/java) against the Java stand-ins of the
# build, starts the stand-in program on a free loopback port and runs the
# example on the given bridge against it (-Xcheck:jni): a session, server
# information, an entry created, read and deleted. Exits non-zero on any
# failure. JAVA_RUN (default: the JDK's java) is the command that runs the
# virtual machine, JAVA_OPTIONS further options of it: the i386 bridge runs
# in Debian's i386 Java runtime under qemu-user.
#
#   scripts/run-java-demo.sh <kit prefix> <qz_standin_server> <work dir> \
#                            <libqzjni75.so> <stand-in class dir>
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/standin.sh"
[ $# -eq 5 ] || { echo "usage: $0 <kit prefix> <qz_standin_server> <work dir> <bridge> <class dir>" >&2; exit 2; }
BRIDGE=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
CLASSES=$5
take_kit_args "$1" "$2" "$3"
find_kit
JDK=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
JAVA_RUN=${JAVA_RUN:-$JDK/bin/java}
JAVA_OPTIONS=${JAVA_OPTIONS:-}

rm -rf "$WORK"
mkdir -p "$WORK/classes"
echo "== Java example"
"$JDK/bin/javac" -Xlint:all -Werror -encoding UTF-8 -cp "$CLASSES" -d "$WORK/classes" \
  "$ROOT/examples/java/BridgeDemo.java" || fail "javac of the Java example"

start_standin
echo "== BridgeDemo against 127.0.0.1, TCP port $PORT"
# shellcheck disable=SC2086  # JAVA_RUN and JAVA_OPTIONS are lists of words
QZTCPPORT=$PORT NLSPATH="$CATALOG/%N" $JAVA_RUN -Xcheck:jni $JAVA_OPTIONS -cp "$CLASSES:$WORK/classes" \
  BridgeDemo "$BRIDGE" 127.0.0.1 > "$WORK/java.out" 2>&1 ||
  { cat "$WORK/java.out"; fail "BridgeDemo ended with an error"; }
cat "$WORK/java.out"
grep -q '^  item 4 = 14\.' "$WORK/java.out" || fail "no server version in the output"
grep -q '^  field 8 = Hello from Java$' "$WORK/java.out" || fail "the entry did not read back"
if grep -q 'WARNING' "$WORK/java.out"; then
  fail "the virtual machine warned about a JNI call"
fi
stop_standin
echo "Java example: passed"

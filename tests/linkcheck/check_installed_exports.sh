#!/bin/sh
# Installs the kit of a build tree under a staging prefix and builds two
# programs against it through pkg-config (tests/linkcheck/programs):
# - calls_strnlen calls the C library's strnlen beside a client call: its
#   link binds strnlen to the C library, so it needs no private version
#   node of the client library (readelf -V), and it runs;
# - own_names defines routines of the XML and client libraries' own names
#   and runs their calls: each library's calls of its own routines stay
#   its own.
# The staged kit stays for the tests that look up routines on the
# installed library's handle. CC, CFLAGS and LDFLAGS of the environment
# reach the builds.
#
#   check_installed_exports.sh <cmake> <generator> <build tree> <work dir>
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
if [ $# -ne 4 ]; then
  echo "usage: $0 <cmake> <generator> <build tree> <work dir>" >&2
  exit 2
fi
. "$HERE/stage_kit.sh"
staged_pkgconfig
LIBDIR=$(PKG_CONFIG_PATH=$PCDIR pkg-config --variable=libdir qzapi)
CATALOG=$(PKG_CONFIG_PATH=$PCDIR pkg-config --variable=catalogdir qzapi)

build() {
  # build <program> <pkg-config package>
  step "build-$1" sh -c "${CC:-cc} ${CFLAGS:-} -std=c99 -Wall -Werror \
    $(PKG_CONFIG_PATH=$PCDIR pkg-config --cflags "$2") -o '$WORK/$1' '$HERE/programs/$1.c' \
    ${LDFLAGS:-} $(PKG_CONFIG_PATH=$PCDIR pkg-config --libs "$2") -Wl,-rpath,$LIBDIR"
}

build calls_strnlen qzapi
readelf -V "$WORK/calls_strnlen" > "$WORK/calls_strnlen.versions"
grep -q 'libqzapi_lx64' "$WORK/calls_strnlen.versions" ||
  fail "calls_strnlen needs no version of libqzapi_lx64 (is it linked?)"
if grep -q 'QZAPI_PRIVATE_0' "$WORK/calls_strnlen.versions"; then
  cat "$WORK/calls_strnlen.versions"
  fail "calls_strnlen needs the private node QZAPI_PRIVATE_0"
fi
if nm -D --with-symbol-versions "$WORK/calls_strnlen" | grep -q 'strnlen@QZAPI'; then
  fail "calls_strnlen binds strnlen to the client library"
fi
step run-calls_strnlen "$WORK/calls_strnlen"

build own_names qzxml
export NLSPATH="$CATALOG/%N"
step run-own_names "$WORK/own_names"
cat "$WORK/run-own_names.log"
echo "check_installed_exports: passed"

# Shared by the scripts that build and run programs against an installed kit
# (run-example.sh and run-driver.sh against the stand-in program,
# run-libraries.sh); sourced, not run.
#
#   take_kit_args <args>   the arguments <kit prefix> <qz_standin_server>
#                          <work dir> into PREFIX, STANDIN and WORK (usage
#                          and exit 2 when they are not three)
#   fail <text>            report a failure under the script's name and exit 1
#   find_kit               PCDIR and CATALOG of the installed kit under PREFIX
#   build_with_package <source dir> <build dir> <heading> <what>
#                          configure and build the CMake project in <source
#                          dir> through the kit's CMake package under PREFIX;
#                          <heading> names it in the progress line, <what> in
#                          the failures (logs in WORK)
#   build_both <dir> <heading> <what>
#                          build the example project in <dir> into
#                          WORK/pkgconfig with its Makefile through the
#                          kit's pkg-config files (PCDIR), and into WORK/cmake
#                          with build_with_package
#   start_standin [quiet]  start the stand-in on a free loopback port (with
#                          quiet, its standard output dropped), its trace to
#                          WORK/standin.trace; sets SERVER and PORT and stops
#                          the stand-in on any exit until stop_standin.
#                          STANDIN_VERSIONS (LO-HI) makes it pretend a
#                          server of those protocol versions
#   stop_standin           stop it, show the calls it served and fail when
#                          it ended with an error

# shellcheck disable=SC2034  # the variables set here are for the sourcing script

fail() {
  echo "$(basename "$0" .sh): FAILED: $*" >&2
  exit 1
}

take_kit_args() {
  if [ $# -ne 3 ]; then
    echo "usage: $0 <kit prefix> <qz_standin_server> <work dir>" >&2
    exit 2
  fi
  PREFIX=$(cd "$1" && pwd)
  STANDIN=$2
  WORK=$3
}

find_kit() {
  PC=$(find "$PREFIX" -path '*/pkgconfig/qzapi.pc' | head -n 1)
  [ -n "$PC" ] || fail "no qzapi.pc under $PREFIX"
  PCDIR=$(dirname "$PC")
  CATALOG=$(PKG_CONFIG_PATH=$PCDIR pkg-config --variable=catalogdir qzapi)
}

build_with_package() {
  echo "== $3 through find_package(qzapi)"
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$PREFIX" > "$WORK/cmake-configure.log" ||
    { cat "$WORK/cmake-configure.log"; fail "CMake configuration of $4"; }
  cmake --build "$2" > "$WORK/cmake-build.log" ||
    { cat "$WORK/cmake-build.log"; fail "CMake build of $4"; }
}

build_both() {
  echo "== $2 through pkg-config"
  (cd "$WORK/pkgconfig" && PKG_CONFIG_PATH=$PCDIR make -s -f "$1/Makefile") ||
    fail "pkg-config build of $3"
  build_with_package "$1" "$WORK/cmake" "$2" "$3"
}

kill_standin() {
  if [ -n "$SERVER" ]; then
    kill -TERM "$SERVER" 2> /dev/null || true
    wait "$SERVER" 2> /dev/null || true
    SERVER=""
  fi
}

start_standin() {
  echo "== stand-in server"
  PORTFILE=$WORK/standin.port
  set -- "${1:-}"
  if [ -n "${STANDIN_VERSIONS:-}" ]; then
    VERSIONS_ARG="--versions $STANDIN_VERSIONS"
  else
    VERSIONS_ARG=""
  fi
  # shellcheck disable=SC2086  # VERSIONS_ARG is two words or none
  if [ "$1" = quiet ]; then
    "$STANDIN" --port-file "$PORTFILE" --trace $VERSIONS_ARG > /dev/null 2> "$WORK/standin.trace" &
  else
    "$STANDIN" --port-file "$PORTFILE" --trace $VERSIONS_ARG 2> "$WORK/standin.trace" &
  fi
  SERVER=$!
  trap kill_standin EXIT
  trap 'kill_standin; exit 1' INT TERM
  tries=0
  while [ ! -s "$PORTFILE" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the stand-in did not announce its port"
    kill -0 "$SERVER" 2> /dev/null || fail "the stand-in stopped"
    sleep 0.1
  done
  PORT=$(cat "$PORTFILE")
}

stop_standin() {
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
}

# Shared by the installed-kit checks; sourced, not run, with the check's own
# arguments, of which the first four are
#   <cmake> <generator> <build tree> <work dir>
# Sets CMAKE, GENERATOR, BUILD and WORK, empties WORK and installs the kit of
# the build tree under WORK/stage (HERE and ROOT are the sourcing script's).
#
#   fail <text>          report a failure under the check's name and exit 1
#   step <name> <cmd>    run the command with its output in WORK/<name>.log,
#                        shown when it fails
#   staged_pkgconfig     set PCDIR to the folder of the staged qzapi.pc

# shellcheck disable=SC2034  # the variables set here are for the sourcing script

fail() {
  echo "$(basename "$0" .sh): FAILED: $*" >&2
  exit 1
}

step() {
  log=$WORK/$1.log
  shift
  "$@" > "$log" 2>&1 || { cat "$log"; fail "$*"; }
}

staged_pkgconfig() {
  PC=$(find "$WORK/stage" -path '*/pkgconfig/qzapi.pc' | head -n 1)
  [ -n "$PC" ] || fail "no qzapi.pc under $WORK/stage"
  PCDIR=$(dirname "$PC")
}

CMAKE=$1
GENERATOR=$2
BUILD=$3
WORK=$4

rm -rf "$WORK"
mkdir -p "$WORK"
step install "$CMAKE" --install "$BUILD" --prefix "$WORK/stage"

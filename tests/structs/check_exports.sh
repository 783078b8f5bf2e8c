#!/bin/sh
# Checks that the shared client library exports every release and copy
# routine of the structure services. Usage: check_exports.sh <library> <names>
set -eu
export LC_ALL=C
lib=$1
names=$2
exported=$(nm -D --defined-only --without-symbol-versions "$lib" | awk '$2 == "T" { print $3 }' | sort -u)
missing=$(echo "$exported" | comm -13 - "$names")
if [ -n "$missing" ]; then
  echo "not exported from $lib:"
  echo "$missing"
  exit 1
fi
echo "all $(wc -l < "$names") routines exported"

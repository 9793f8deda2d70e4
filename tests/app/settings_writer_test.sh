#!/bin/bash
# The settings writer of scripts/run and the benchmarks, in a prefix of its own: with no
# changes it writes the key a first start of the program writes; a change replaces its value
# alone; a name the program does not have, or a number that is none, writes nothing.
# Usage: settings_writer_test.sh SETTINGS_EXE
set -u
writer=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/wine-env.sh"
root=${KORVEX_WINE_ROOT:?KORVEX_WINE_ROOT is not set}
export WINEPREFIX=$root/prefixes/${KORVEX_TEST_NAME:-app_settings_writer}
korvex_clone_prefix "$WINEPREFIX" "$root/template"
trap 'wineserver -k 2>/dev/null' EXIT
key='HKCU\Software\Solvanta\Korvex'
failures=0

# The key's values as "name type data" lines, sorted by name.
values() { wine reg query "$key" 2>/dev/null | tr -d '\r' | awk 'NF >= 2 && $2 ~ /^REG_/ { print $1, $2, $3 }' | sort; }

expect_values() {
  local what=$1 expected=$2 actual
  actual=$(values)
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: $what"
    diff <(echo "$expected") <(echo "$actual")
    failures=$((failures + 1))
  fi
}

defaults='CycleMode REG_DWORD 0x0
Hour REG_DWORD 0x0
LeftButton REG_DWORD 0x0
Loading REG_DWORD 0x0
Minute REG_DWORD 0x1e
OnStart REG_DWORD 0x0
Second REG_DWORD 0x0
Timer REG_DWORD 0x0
ViewWall REG_DWORD 0x1
WallNumber REG_SZ '

wine "$writer" 2>/dev/null || { echo "FAIL: no changes ended with $?"; failures=$((failures + 1)); }
expect_values "the defaults" "$defaults"

wine "$writer" Timer=1 Second=20 'WallNumber=C:\Pictures\sea.bmp' 2>/dev/null ||
  { echo "FAIL: changes ended with $?"; failures=$((failures + 1)); }
changed=$(echo "$defaults" | sed 's/^Timer .*/Timer REG_DWORD 0x1/; s/^Second .*/Second REG_DWORD 0x14/;
  s/^WallNumber .*/WallNumber REG_SZ C:\\Pictures\\sea.bmp/')
expect_values "the changes" "$changed"

for wrong in Bogus=1 Hour=x Minute; do
  if wine "$writer" Loading=1 "$wrong" 2>/dev/null; then
    echo "FAIL: $wrong was taken"
    failures=$((failures + 1))
  fi
  expect_values "nothing written for $wrong" "$changed"
done

[ "$failures" -eq 0 ] && echo "settings writer: all cases pass"
exit $((failures > 0))

#!/bin/bash
# Runs one Windows test program under Wine, in a prefix of its own cloned from the template,
# on an Xvfb display of its own, so tests never share registry, files or screen.
# Environment: KORVEX_WINE_ROOT (required), KORVEX_TEST_NAME (the prefix's name),
# KORVEX_SCREEN (Xvfb screen, default 1024x768x24), KORVEX_DESKTOP (the virtual desktop's
# size, default the template's 1024x768), KORVEX_LOG_PIXELS (the system's pixels per inch,
# default 96: 120, 144 and 192 are the screens at 125, 150 and 200 %).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib/wine-env.sh"

root=${KORVEX_WINE_ROOT:?KORVEX_WINE_ROOT is not set}
name=${KORVEX_TEST_NAME:-$(basename "$1" .exe)}
export WINEPREFIX=$root/prefixes/$name
# Small file systems a test mounted below its prefix never outlive it, even when it crashed.
export KORVEX_SMALL_DISK_SCRIPT=$here/small-disk.sh
"$KORVEX_SMALL_DISK_SCRIPT" unmount-all "$WINEPREFIX"
korvex_clone_prefix "$WINEPREFIX" "$root/template"
korvex_set_screen_settings "$WINEPREFIX" "${KORVEX_LOG_PIXELS:-}" "${KORVEX_DESKTOP:-}" || exit 1

korvex_start_xvfb "${KORVEX_SCREEN:-1024x768x24}" || exit 1
export KORVEX_TEST_ARTEFACTS=${KORVEX_TEST_ARTEFACTS:-$root/artefacts/$name}
mkdir -p "$KORVEX_TEST_ARTEFACTS"

# A program that crashed may still end with status 0 (Wine's debugger, which prints the
# backtrace, may end it first): Wine's report of the crash, of the test program or of one it
# started, fails the test as well. The output goes on to the test's output as it comes.
output=$(mktemp)
# The test program may read what it and the programs it started have written so far.
export KORVEX_TEST_OUTPUT=$output
exec {copy}> >(tee "$output")
copier=$!
wine "$@" >&"$copy" 2>&1
rc=$?
exec {copy}>&-
wineserver -k 2>/dev/null
wait "$copier" 2>/dev/null
if grep -aq '^wine: Unhandled ' "$output"; then
  # Wine's debugger marks the process it was called for with (D): the test program, a program it
  # started, or the desktop that every program of the prefix shares (it writes to this output too).
  crashed=$(grep -a '^[0-9a-f]\{8\} (D) ' "$output" | sed 's/^[0-9a-f]* (D) //' | sort -u | tr '\n' ' ')
  echo "run-wine-test: a program crashed: ${crashed:-(not named)}" >&2
  [ "$rc" -ne 0 ] || rc=1
fi
rm -f "$output"
"$KORVEX_SMALL_DISK_SCRIPT" unmount-all "$WINEPREFIX"
korvex_stop_xvfb
exit $rc

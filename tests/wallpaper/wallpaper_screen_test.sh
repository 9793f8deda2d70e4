#!/bin/bash
# The work bitmap and the desktop as a user sees them: a 3000 x 2000 JPEG rendered by the
# program and read back by PIL, ImageMagick and djpeg; then a picture made the wallpaper
# centred and tiled, on the screenshots of Wine's virtual desktop (kept as artefacts), and
# stretched, whose desktop values are checked: Wine's desktop does not draw a stretched
# wallpaper, so a screenshot cannot show it.
# Usage: wallpaper_screen_test.sh HELPER_EXE
set -u
helper=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/wine-env.sh"
check="/usr/bin/python3 $here/wallpaper_screen_check.py"

root=${KORVEX_WINE_ROOT:?KORVEX_WINE_ROOT is not set}
name=${KORVEX_TEST_NAME:-wallpaper_screen}
export WINEPREFIX=$root/prefixes/$name
korvex_clone_prefix "$WINEPREFIX" "$root/template"
korvex_start_xvfb 1024x768x24 || exit 1
artefacts=${KORVEX_TEST_ARTEFACTS:-$root/artefacts/$name}
mkdir -p "$artefacts"
work=$(mktemp -d)
cleanup() {
  wineserver -k 2>/dev/null
  korvex_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

$check make "$work" || exit 1
windows_work=$(winepath -w "$work" 2>/dev/null)
wine "$helper" "$windows_work" "$windows_work\\reference.jpg=0" "$windows_work\\quarters.bmp=0" \
  "$windows_work\\quarters-tiled.bmp=1" "$windows_work\\quarters-stretched.bmp=2" &
helper_pid=$!

# Waits (bounded) for the helper to finish step $1.
wait_for_step() {
  local step=$1 i
  for ((i = 0; i < 600; i++)); do
    [ -e "$work/step$step.ready" ] && return 0
    kill -0 "$helper_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the helper did not finish step $step"
  return 1
}

# Takes screenshots until the desktop shows the picture in mode $1 (bounded); keeps the last.
screen_shows() {
  local mode=$1 shot="$artefacts/wallpaper-$1.png" i
  for ((i = 0; i < 40; i++)); do
    import -window root "$shot" 2>/dev/null && $check screen "$shot" "$mode" >"$work/screen.log" && {
      cat "$work/screen.log"
      return 0
    }
    sleep 0.5
  done
  cat "$work/screen.log"
  return 1
}

status=0
wait_for_step 0 || exit 1
$check reference "$work/step0.bmp" "$work/reference.jpg" || status=1
touch "$work/step0.done"
wait_for_step 1 || exit 1
screen_shows centre || status=1
touch "$work/step1.done"
wait_for_step 2 || exit 1
screen_shows tile || status=1
touch "$work/step2.done"
wait_for_step 3 || exit 1
wine reg query "HKCU\\Control Panel\\Desktop" >"$work/desktop.txt" 2>/dev/null
$check stretched "$work/desktop.txt" || status=1
touch "$work/step3.done"
wait "$helper_pid" || status=1
echo "screenshots: $artefacts"
exit $status

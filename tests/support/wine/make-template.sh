#!/bin/bash
# Creates the Wine prefix that every test prefix is cloned from.
# Usage: make-template.sh TEMPLATE_DIR STAMP_FILE
set -eu
template=$1 stamp=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib/wine-env.sh"

rm -rf "$template" "$stamp"
mkdir -p "$(dirname "$template")"
export WINEPREFIX=$template
korvex_start_xvfb
trap 'wineserver -k 2>/dev/null || true; korvex_stop_xvfb' EXIT
wineboot -i >/dev/null 2>&1
# Every program of a test prefix runs on a virtual desktop, which draws the wallpaper
# with its taskbar and tray, so that screenshots show what a user sees.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
# The desktop's shell: a taskbar with the window buttons and the notification area, shown
# always (without it the tray appears only while it holds an icon, and no button shows).
wine reg add 'HKCU\Software\Wine\Explorer\Desktops\Default' /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
# A crash prints its backtrace to the test's output and ends the program, instead of
# waiting for someone to answer Wine's crash dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Wine's own Windows fonts (package fonts-wine), where the prefix looks for the fonts that its
# registry names: "MS Sans Serif" with its Cyrillic set, as the program's windows use it.
# Without them every face falls back to a wider Linux font and captions come out cut short.
wine_fonts=/usr/share/wine/fonts
if [ -d "$wine_fonts" ]; then
  cp "$wine_fonts"/* "$template/drive_c/windows/Fonts/"
fi
wineserver -w
touch "$stamp"

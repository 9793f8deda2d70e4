# Environment shared by everything that runs our Windows programs under Wine (scripts/run, the
# Wine test runner and the tests and benchmarks driven from Linux):
# quiet Wine, Russian locale (ANSI code page 1251), no Mono or Gecko prompts.
export WINEDEBUG=-all
export LANG=ru_RU.UTF-8
export LC_ALL=ru_RU.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Starts an Xvfb of its own and sets DISPLAY; KORVEX_XVFB_PID names it for korvex_stop_xvfb.
korvex_start_xvfb() {
  local screen=${1:-1024x768x24} fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  KORVEX_XVFB_PID=$!
  local display
  read -r -t 20 display <"$fifo"
  rm -f "$fifo"
  if [ -z "$display" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
}

korvex_stop_xvfb() {
  if [ -n "${KORVEX_XVFB_PID:-}" ]; then
    kill "$KORVEX_XVFB_PID" 2>/dev/null || true
    wait "$KORVEX_XVFB_PID" 2>/dev/null || true
    KORVEX_XVFB_PID=
  fi
}

# Makes a fresh prefix at $1 from the template at $2: the large, never-written files are
# hard links, the registry and profile files real copies.
korvex_clone_prefix() {
  local prefix=$1 template=$2
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  cp -al "$template" "$prefix"
  local f
  for f in "$template"/*.reg "$template"/drive_c/windows/*.ini; do
    [ -e "$f" ] || continue
    cp --remove-destination "$f" "$prefix/${f#"$template"/}"
  done
}

# Sets the prefix at $1 to $2 pixels per inch and a virtual desktop of $3 (WIDTHxHEIGHT), each
# when given, before any program of the test starts: the system reads its density once, as a
# program starts.
korvex_set_screen_settings() {
  local prefix=$1 pixels_per_inch=$2 desktop=$3
  [ -n "$pixels_per_inch$desktop" ] || return 0
  local settings=$prefix/drive_c/screen-settings.reg
  {
    printf 'REGEDIT4\n\n'
    if [ -n "$pixels_per_inch" ]; then
      printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n\n' "$pixels_per_inch"
    fi
    if [ -n "$desktop" ]; then
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"Default"="%s"\n\n' "$desktop"
    fi
  } >"$settings"
  WINEPREFIX=$prefix wine reg import 'C:\screen-settings.reg' >/dev/null 2>&1
  local rc=$?
  WINEPREFIX=$prefix wineserver -w
  rm -f "$settings"
  return $rc
}

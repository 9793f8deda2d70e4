# Environment shared by everything that runs our Windows programs under Wine:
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

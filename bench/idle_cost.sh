#!/bin/bash
# What the program costs while it waits: its CPU time over a minute of idling with a running
# timer of one hour, and its memory after start with 200 rows in the list. Wine reports no
# times or working set of another process, so both come from /proc of the Wine process that
# runs the program, CPU time in nanoseconds (se.sum_exec_runtime of each thread). The baseline
# is a minimal tray program (a hidden window, an icon in the notification area and a message
# loop) measured the same way: the part that is Wine's own. Five samples of each, interleaved,
# ours first and the baseline first in turn; the figures are the medians. Then the launch to
# tray icon of both (launch_bench). The ratios are ours over the baseline's.
# Usage: idle_cost.sh KORVEX_EXE BASELINE_EXE LAUNCH_BENCH_EXE SETTINGS_EXE
set -euo pipefail
korvex_exe=$1 baseline_exe=$2 launch_exe=$3 settings_exe=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib/wine-env.sh"
root=${KORVEX_WINE_ROOT:?KORVEX_WINE_ROOT is not set}
idle_seconds=${KORVEX_IDLE_SECONDS:-60}
rows=${KORVEX_IDLE_ROWS:-200}

export WINEPREFIX=$root/prefixes/bench_idle_cost
korvex_clone_prefix "$WINEPREFIX" "$root/template"
korvex_start_xvfb 1024x768x24
trap 'wineserver -k 2>/dev/null || true; korvex_stop_xvfb' EXIT

# The program in a folder of its own with 200 pictures in its list, running its timer of an
# hour from the settings.
program_dir=$WINEPREFIX/drive_c/Korvex
mkdir -p "$program_dir/Pictures"
cp "$korvex_exe" "$program_dir/korvex.exe"
cp "$baseline_exe" "$program_dir/baseline.exe"
cp "$launch_exe" "$program_dir/launch_bench.exe"
/usr/bin/python3 - "$program_dir" "$rows" <<'PY'
import struct, sys
folder, rows = sys.argv[1], int(sys.argv[2])
lines = ["[Files]"]
for i in range(rows):
    width, height = 64, 48
    stride = (width * 3 + 3) & ~3
    pixels = bytes([i % 256, 128, 255 - i % 256]) * width + b"\0" * (stride - width * 3)
    image = pixels * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(f"{folder}/Pictures/picture{i:03}.bmp", "wb") as f:
        f.write(header + info + image)
    lines.append(f"C:\\Korvex\\Pictures\\picture{i:03}.bmp={i % 3}")
with open(f"{folder}/korvex.ini", "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
PY
# The settings: the program's defaults, with the timer running every hour from the first row.
wine "$settings_exe" Timer=1 Hour=1 Minute=0 'WallNumber=C:\Korvex\Pictures\picture000.bmp' >/dev/null
wineserver -w

# CPU time (user + system) of a process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The time all threads of a process have run on a CPU, in nanoseconds (finer than the ticks):
# se.sum_exec_runtime, in milliseconds with six decimals. (schedstat reads 0 on kernels built
# without scheduler statistics.)
cpu_nanoseconds() {
  cat /proc/"$1"/task/*/sched 2>/dev/null |
    LC_ALL=C awk '/^se\.sum_exec_runtime/ { sum += $3 } END { printf "%d", sum * 1000000 }'
}

# Starts one program and waits until it is settled: its CPU time has not moved for two
# seconds (at most a minute).
start_settled() {
  local name=$1
  wine "C:\\Korvex\\$name" >/dev/null 2>&1 &
  local pid=$! last=-1 still=0
  for _ in $(seq 1 120); do
    sleep 0.5
    [ -d "/proc/$pid" ] || { echo "$name ended early" >&2; exit 1; }
    local now
    now=$(cpu_ticks "$pid")
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$now
    [ "$still" -ge 4 ] && break
  done
  echo "$pid"
}

# The wineserver of this prefix (the one whose environment names it).
server_of_prefix() {
  local p
  for p in $(pgrep -U "$(id -u)" "^wineserver"); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$p"
      return
    fi
  done
}

# Launch to tray first, while the tray is empty (a killed program may leave its icon behind).
# One launch differs from the next by up to a third on a busy machine; 31 pairs rather than 9
# narrow the spread of the ratio of the medians by about a third.
wine 'C:\Korvex\launch_bench.exe' 'C:\Korvex\korvex.exe' TFormMain 'C:\Korvex\baseline.exe' KorvexIdleBaseline \
  "${KORVEX_LAUNCH_RUNS:-31}"

samples=${KORVEX_IDLE_SAMPLES:-5}
# One sample of one program: started and settled, then idling; its figures appended to the
# files of that program's samples.
measure() {
  local name=$1 pid
  pid=$(start_settled "$name")
  local rss anon
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  anon=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status")
  local server_pid
  server_pid=$(server_of_prefix)
  [ -n "$server_pid" ] || { echo "no wineserver found for $WINEPREFIX" >&2; exit 1; }
  local before server_before
  before=$(cpu_nanoseconds "$pid")
  server_before=$(cpu_nanoseconds "$server_pid")
  sleep "$idle_seconds"
  local after server_after
  after=$(cpu_nanoseconds "$pid")
  server_after=$(cpu_nanoseconds "$server_pid")
  local idle=$((after - before)) server=$((server_after - server_before))
  printf '%-12s CPU over %ss idle: %d.%03d ms (%d ms since start; wineserver meanwhile: %d.%03d ms); working set after start: %s KiB resident, %s KiB private\n' \
    "$name" "$idle_seconds" $((idle / 1000000)) $(((idle / 1000) % 1000)) $((after / 1000000)) \
    $((server / 1000000)) $(((server / 1000) % 1000)) "$rss" "$anon"
  echo "$idle $server $rss $anon" >>"$results/$name"
  kill "$pid"
  while [ -d "/proc/$pid" ]; do sleep 0.1; done
}

results=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; korvex_stop_xvfb; rm -rf "$results"' EXIT
for sample in $(seq 1 "$samples"); do
  if [ $((sample % 2)) -eq 1 ]; then
    measure korvex.exe
    measure baseline.exe
  else
    measure baseline.exe
    measure korvex.exe
  fi
done

# The median of column $2 of file $1.
median() { sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'; }
for column in 1 2 3 4; do
  eval "korvex_$column=\$(median \"\$results/korvex.exe\" $column)"
  eval "baseline_$column=\$(median \"\$results/baseline.exe\" $column)"
done
LC_ALL=C awk -v s="$samples" -v i="$idle_seconds" -v k="$korvex_1" -v b="$baseline_1" -v ks="$korvex_2" -v bs="$baseline_2" 'BEGIN {
  printf "idle CPU over %ss (median of %d): korvex.exe %.3f ms, baseline.exe %.3f ms; wineserver meanwhile %.3f ms and %.3f ms\n", i, s, k / 1e6, b / 1e6, ks / 1e6, bs / 1e6
  if (b > 0) printf "idle cpu ratio: %.2f\n", k / b
}'
LC_ALL=C awk -v k="$korvex_3" -v b="$baseline_3" 'BEGIN { printf "idle working set ratio: %.2f\n", k / b }'
LC_ALL=C awk -v k="$korvex_4" -v b="$baseline_4" 'BEGIN { printf "idle private bytes ratio: %.2f\n", k / b }'

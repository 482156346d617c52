#!/usr/bin/env bash
# The performance benchmark. Builds what it needs (Release) into build-bench/, then, on an X
# server of its own, measures the program against a floor, a minimal Qt Widgets program that shows
# a window like the board (bench/floor/), and prints one table.
#
# Usage: bench/run.sh [RUNS] [IDLE_RUNS]
#   RUNS       start-ups of each program after one warm-up each, taken in alternation (at least 15,
#              default 31)
#   IDLE_RUNS  how many of those runs also watch the CPU time while the window sits idle (default 3)
#
# Start-up: from just before the exec until the window is mapped and its first frame drawn, as the
# X server sees it (bench/firstpaint.cpp); against the floor, the median of the ratios of each of
# the program's start-ups to the floor's just before it, which a change in the machine's load
# affects alike. Memory: the process's peak resident set (VmHWM) once the window is shown. Idle
# CPU: utime + stime ticks over 5 s, after start-up and, for the program, after an animation of
# the push button BP has ended.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-31}
idle_runs=${2:-3}
if ! [[ $runs =~ ^[0-9]+$ && $idle_runs =~ ^[0-9]+$ ]] || ((runs < 15 || idle_runs < 1 || idle_runs > runs)); then
  echo "usage: bench/run.sh [RUNS >= 15] [IDLE_RUNS, 1 to RUNS]" >&2
  exit 2
fi

bash scripts/deps.sh
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVALISTRE_BENCH=ON >/dev/null
cmake --build "$build" --parallel --target morvalistre morvalistre_floor morvalistre_firstpaint \
  morvalistre_bench >/dev/null
program=$build/morvalistre
floor=$build/bench/morvalistre_floor
firstpaint=$build/bench/morvalistre_firstpaint
inprocess=$build/bench/morvalistre_bench

work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The X server and the programs each keep to one CPU of those this run may use, the last two (or
# the same one on a machine with one): a program moved between CPUs mid start-up spreads the times.
cpus=()
IFS=, read -ra ranges <<<"$(taskset -cp $$ | sed 's/.*: *//')"
for range in "${ranges[@]}"; do
  for cpu in $(seq "${range%-*}" "${range#*-}"); do cpus+=("$cpu"); done
done
server_cpu=${cpus[-1]}
program_cpu=${cpus[-1]}
[ ${#cpus[@]} -ge 2 ] && server_cpu=${cpus[-2]}

# An X server for this run alone, with no window manager; the pointer is parked outside both windows.
taskset -c "$server_cpu" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "bench: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
unset QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus: both programs find none at once, rather than each try to launch one.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
xdotool mousemove 1023 767

ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  # shellcheck disable=SC2086 # the fields of the line, from the state on
  set -- $stat
  echo $((${12} + ${13}))
}

# The CPU ticks the process uses in 5 s of sitting idle.
idle_ticks() {
  local before
  before=$(ticks "$1")
  sleep 5
  echo $(($(ticks "$1") - before))
}

# The push button BP, in the board window's coordinates: its place on the client area, under
# the menu bar.
press_bp() {
  local window=$1 height
  height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --window "$window" 433 $((height - 416 + 155)) click 1 mousemove 1023 767
}

# One start-up of program $1 under the label $2; with $3 = idle, also the idle CPU time.
# Appends "startup_us peak_kib [idle_ticks [bp_idle_ticks]]" to $work/$2.
run_once() {
  local binary=$1 label=$2 mode=${3:-} pid window micros peak line fd
  coproc WATCH { exec taskset -c "$program_cpu" "$firstpaint" "$binary" 2>>"$work/$label.log"; }
  if ! read -r -u "${WATCH[0]}" pid window micros; then
    echo "bench: $label did not show its window" >&2
    cat "$work/$label.log" >&2
    exit 1
  fi
  sleep 0.3
  peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
  line="$micros $peak"
  if [ "$mode" = idle ]; then
    line+=" $(idle_ticks "$pid")"
    if [ "$label" = program ]; then
      local before after
      before=$(import -window "$window" -depth 8 rgb:- | md5sum)
      press_bp "$window"
      sleep 1
      after=$(import -window "$window" -depth 8 rgb:- | md5sum)
      # The latch shows the comparison once BP has been pressed: the board must have changed.
      [ "$before" != "$after" ] || { echo "bench: the click on BP did not reach the board" >&2; exit 1; }
      line+=" $(idle_ticks "$pid")"
    fi
  fi
  fd=${WATCH[1]}
  exec {fd}>&-
  wait "$WATCH_PID"
  if [ "$label" != warmup ]; then
    echo "$line" >>"$work/$label"
  fi
}

echo "bench: $runs start-ups of the floor and of the program, in alternation, after a warm-up" >&2
run_once "$floor" warmup
run_once "$program" warmup
for i in $(seq "$runs"); do
  mode=""
  ((i <= idle_runs)) && mode=idle
  run_once "$floor" floor "$mode"
  run_once "$program" program "$mode"
done

echo "bench: the in-process benchmarks, 5 processes" >&2
for _ in 1 2 3 4 5; do
  QT_QPA_PLATFORM=offscreen taskset -c "$program_cpu" "$inprocess" -o "$work/inprocess.csv,csv" >/dev/null 2>>"$work/inprocess.log" || {
    cat "$work/inprocess.log" >&2
    exit 1
  }
  cat "$work/inprocess.csv" >>"$work/inprocess.all"
done

# Statistics of column $2 of file $1: "median min max"; the median of an even count is the mean
# of the two middle values.
stats() {
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
sum() { awk -v c="$2" '{ s += $c } END { print s + 0 }' "$1"; }
# The median, in milliseconds, of what the in-process benchmark $1 reported.
inprocess_ms() {
  awk -F, -v f="\"$1\"" '$1 == f {
      v = $4; if ($3 == "\"WalltimeNanoseconds\"") v /= 1e6; print v }' "$work/inprocess.all" |
    sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
met() { awk "BEGIN { exit !($1) }" && echo yes || echo no; }

read -r f_med f_min f_max < <(stats "$work/floor" 1)
read -r p_med p_min p_max < <(stats "$work/program" 1)
read -r f_mem _ _ < <(stats "$work/floor" 2)
read -r p_mem _ _ < <(stats "$work/program" 2)
f_idle=$(sum "$work/floor" 3)
p_idle=$(sum "$work/program" 3)
p_bp_idle=$(sum "$work/program" 4)
first=$(inprocess_ms picturesFirstDrawing)
repeated=$(inprocess_ms pictures)
click=$(inprocess_ms switchClick)
ratio=$(awk -v p="$p_med" -v f="$f_med" 'BEGIN { printf "%.3f", p / f }')
# Each start-up of the program against the floor's just before it: a drift in the machine's load
# affects both alike.
paired=$(paste -d'|' "$work/floor" "$work/program" | awk -F'|' '{ split($1, f, " "); split($2, p, " "); print p[1] / f[1] }' |
  sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
extra=$(awk -v p="$p_mem" -v f="$f_mem" 'BEGIN { printf "%+.2f", (p - f) / 1024 }')
ms() { awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.2f", k / 1024 }'; }
fixed() { awk -v v="$1" 'BEGIN { printf "%.3f", v }'; }

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo
echo "$(date +%F), $(nproc) cores (${cpu:-unknown CPU}), $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(
  dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?'); $runs start-ups each after a warm-up,"
echo "idle CPU over $idle_runs of them; in-process times are medians of 5 processes; X server on CPU $server_cpu,"
echo "programs on CPU $program_cpu."
echo
echo "| Measure | Floor | Program | Program against floor | Target | Met |"
echo "|---|---|---|---|---|---|"
echo "| Start-up to the first frame, median (ms) | $(ms "$f_med") | $(ms "$p_med") | ${ratio}x | | |"
echo "| Start-up, min to max (ms) | $(ms "$f_min") to $(ms "$f_max") | $(ms "$p_min") to $(ms "$p_max") | | | |"
echo "| Start-up against the floor's run just before it, median of the ratios | | | ${paired}x | at most 1.10x | $(met "$paired <= 1.10") |"
echo "| Peak resident memory once shown, median (MiB) | $(mib "$f_mem") | $(mib "$p_mem") | $extra MiB | at most +3 MiB | $(met "$p_mem - $f_mem <= 3072") |"
echo "| CPU idle 5 s after start-up (ticks, all runs) | $f_idle | $p_idle | | 0 | $(met "$p_idle == 0") |"
echo "| CPU idle 5 s after a BP animation (ticks, all runs) | | $p_bp_idle | | 0 | $(met "$p_bp_idle == 0") |"
echo "| All pictures drawn, first drawing of the process (ms) | | $(fixed "$first") | | under 1 ms | $(met "$first < 1") |"
echo "| All pictures drawn again, QBENCHMARK (ms) | | $(fixed "$repeated") | | under 1 ms | $(met "$repeated < 1") |"
echo "| One switch click, event to repaint, QBENCHMARK (ms) | | $(fixed "$click") | | | |"

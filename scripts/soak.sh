#!/usr/bin/env bash
# Usage: scripts/soak.sh SECONDS [--drop-out] [--drag-3d]
#
# Runs the real program for SECONDS under Xvfb against the simulated unit, which runs as a
# process of its own so its CPU is not counted: the link full on both channels, channel 1
# recording every sample, channel 2 ten points a second, four panes (real time, statistics,
# time graph, 3D histogram). Prints, per channel, the samples the unit sent, the samples the
# program received and the lines it wrote against the lines due; the program's CPU share;
# its resident memory after the first minute and at the end; and how late the time graph's
# 66 ms timer ticked (95th/99th percentile).
#
# --drop-out: the unit drops out every minute for 3 s and comes back on a new terminal. The
# script then also checks that everything written before each loss is still in the files
# and that the program found the unit again every time.
#
# --drag-3d: after the first minute (or halfway through a shorter run), the mouse drags the 3D
# histogram's surface round and round for 10 s (xdotool, scripts/bench-packages.txt), which
# must leave the time graph's timer as punctual as the rest of the run.
#
# Builds nothing: it runs build/src/zentrix and build/sim/kelvra-sim (ZENTRIX_BUILD_DIR
# names another build folder). Leaves its files in a temporary folder it names at the end.
set -euo pipefail

usage() {
  echo "Usage: $0 SECONDS [--drop-out] [--drag-3d]" >&2
  exit 2
}
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -gt 0 ] || usage
seconds=$1
shift
drop_out=0
drag_3d=0
for option in "$@"; do
  case $option in
    --drop-out) drop_out=1 ;;
    --drag-3d) drag_3d=1 ;;
    *) usage ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIX_BUILD_DIR:-$root/build}
zentrix=$build/src/zentrix
sim=$build/sim/kelvra-sim
for program in "$zentrix" "$sim"; do
  [ -x "$program" ] || { echo "$program is not built (scripts/build.sh)." >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/setup.sh)." >&2; exit 1; }
if [ $drag_3d -eq 1 ]; then
  command -v xdotool >/dev/null ||
    { echo "xdotool is missing (scripts/setup.sh scripts/bench-packages.txt)." >&2; exit 1; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zentrix-soak.XXXXXX")
# The link carries 92,160 bytes a second when full: a minute of it before each drop-out.
readonly kLinkBytesPerSecond=92160
readonly kDropOutSeconds=3
readonly kHeaderLines=5
clock_ticks=$(getconf CLK_TCK)

pids=()
stop_all() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_all EXIT

# --- the files the program starts with ---------------------------------------------------
"$root/scripts/unattended-files.sh" "$work"

# --- the display, the unit and the program -----------------------------------------------
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")

sim_args=(--flood)
port_link=
if [ $drop_out -eq 1 ]; then
  port_link=$work/unit
  sim_args+=(--drop-out-after $((60 * kLinkBytesPerSecond)) --drop-out-for "$kDropOutSeconds"
    --stable-link "$port_link")
fi
"$sim" "${sim_args[@]}" >"$work/sim.out" 2>"$work/sim.log" &
sim_pid=$!
pids+=("$sim_pid")
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=${port_link:-$(head -1 "$work/sim.out")}

# The program's settings stay in the folder, away from the user's own.
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data DISPLAY=$display \
  "$zentrix" --layout "$work/unattended.layout" --status-file "$work/unattended.status" --record \
  --report "$work/report.txt" "$port" >"$work/zentrix.log" 2>&1 &
zentrix_pid=$!
pids+=("$zentrix_pid")

# The 3D histogram is the bottom right pane: held there and dragged in circles for 10 s.
drag_3d_pane() {
  local window x y width height
  window=$(DISPLAY=$display xdotool search --onlyvisible --name 'Zentrix' | head -1)
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window" |
    sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' | tr 'A-Z' 'a-z')"
  x=$((x + width * 3 / 4))
  y=$((y + height * 7 / 10))
  DISPLAY=$display xdotool mousemove "$x" "$y" mousedown 1
  for step in $(seq 100); do
    case $((step % 4)) in
      0) DISPLAY=$display xdotool mousemove_relative -- 40 0 ;;
      1) DISPLAY=$display xdotool mousemove_relative -- 0 30 ;;
      2) DISPLAY=$display xdotool mousemove_relative -- -40 0 ;;
      3) DISPLAY=$display xdotool mousemove_relative -- 0 -30 ;;
    esac
    sleep 0.1
  done
  DISPLAY=$display xdotool mouseup 1
  echo "dragged the 3D pane for 10 s from $x,$y"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
report_value() { awk -v k="$1" '$1 == k { print $2 }' "$work/report.txt" 2>/dev/null; }

# Counted from the first sample on, so the connection's fixed pauses are not part of it.
for _ in $(seq 300); do
  [ "$(report_value samples_received_1)" -gt 0 ] 2>/dev/null && break
  kill -0 $zentrix_pid 2>/dev/null || { cat "$work/zentrix.log" >&2; exit 1; }
  sleep 0.1
done
start=$(date +%s.%N)
start_ticks=$(cpu_ticks $zentrix_pid)
rss_first_minute=
rss_low=0
rss_high=0
load_sum=0
load_samples=0
drops_seen=0
drag_at=$((seconds > 120 ? 60 : seconds / 2))
dragged=0
: >"$work/before-losses"
echo "Soak of $seconds s$([ $drop_out -eq 1 ] && echo ', the unit dropping out every minute') in $work"
while :; do
  now=$(date +%s.%N)
  elapsed=$(awk -v a="$start" -v b="$now" 'BEGIN { print int(b - a) }')
  [ "$elapsed" -ge "$seconds" ] && break
  kill -0 $zentrix_pid 2>/dev/null || { echo "The program ended early." >&2; exit 1; }
  if [ $drag_3d -eq 1 ] && [ $dragged -eq 0 ] && [ "$elapsed" -ge "$drag_at" ]; then
    dragged=1
    drag_3d_pane &
    pids+=($!)
  fi
  load_sum=$(awk -v s="$load_sum" '{ print s + $1 }' /proc/loadavg)
  load_samples=$((load_samples + 1))
  if [ -z "$rss_first_minute" ] && [ "$elapsed" -ge 60 ]; then
    rss_first_minute=$(rss_kb $zentrix_pid)
  fi
  # Every reading after the first minute, so a swing between two readings shows as one.
  if [ -n "$rss_first_minute" ]; then
    rss_now=$(rss_kb $zentrix_pid)
    rss_low=$((rss_low == 0 || rss_now < rss_low ? rss_now : rss_low))
    rss_high=$((rss_now > rss_high ? rss_now : rss_high))
  fi
  # What the files held a second after each loss (while the unit is away, so the program has
  # closed them) must still be there, unchanged, at the end.
  drops=$(grep -c '^Dropped out' "$work/sim.log" || true)
  if [ "$drops" -gt "$drops_seen" ]; then
    drops_seen=$drops
    sleep 1
    for channel in 1 2; do
      file=$work/channel$channel.txt
      size=$(stat -c %s "$file")
      # Hashed up to that size: the program appends again as soon as the unit is back.
      echo "$channel $size $(head -c "$size" "$file" | md5sum | cut -d' ' -f1)" >>"$work/before-losses"
    done
  fi
  sleep 0.5
done
end=$(date +%s.%N)
end_ticks=$(cpu_ticks $zentrix_pid)
rss_end=$(rss_kb $zentrix_pid)
rss_first_minute=${rss_first_minute:-$rss_end}

# A unit that is away, or just back, at the end is waited for.
if [ $drop_out -eq 1 ]; then
  for _ in $(seq $((10 * (kDropOutSeconds + 5)))); do
    returns=$(grep -c '^Back on' "$work/sim.log" || true)
    drops=$(grep -c '^Dropped out' "$work/sim.log" || true)
    [ "$returns" -eq "$drops" ] && [ "$(report_value reconnections)" -ge "$returns" ] && break
    sleep 0.1
  done
fi

# The program stops the streams, reads what is still on the line, closes its files and
# writes its report; then the unit says what it sent.
kill -TERM $zentrix_pid
wait $zentrix_pid || true
kill -INT $sim_pid
wait $sim_pid || true
stop_all

# --- the figures --------------------------------------------------------------------------
sent_line=$(grep '^Sent ' "$work/sim.log")
sent1=$(sed -E 's/^Sent ([0-9]+) samples on channel 1, ([0-9]+) on channel 2.*/\1/' <<<"$sent_line")
sent2=$(sed -E 's/^Sent ([0-9]+) samples on channel 1, ([0-9]+) on channel 2.*/\2/' <<<"$sent_line")
discarded=$(sed -E 's/.*; ([0-9]+) samples lost to a blocked line.*/\1/' <<<"$sent_line")
received1=$(report_value samples_received_1)
received2=$(report_value samples_received_2)

# Data lines, and the lines due: channel 1 one per sample received; channel 2 one per 0.1 s
# of each stretch the unit was there. A stretch ends where the time column jumps by 2.5 s or
# more, a loss; shorter jumps are stalls of a loaded machine, whose points the recorder makes
# up for at once.
data_lines() { tail -n +$((kHeaderLines + 1)) "$1" | wc -l; }
headers() { grep -c '^Real Time Acquisiton' "$1" || true; }
due_at_ten_a_second() {
  tail -n +$((kHeaderLines + 1)) "$1" | awk '
    { t = $1 + 0 }
    NR == 1 { first = t }
    NR > 1 && t - last >= 2.5 { due += int((last - first) / 0.1 + 0.5) + 1; first = t }
    { last = t }
    END { if (NR > 0) due += int((last - first) / 0.1 + 0.5) + 1; print due + 0 }'
}
out_of_order() {
  tail -n +$((kHeaderLines + 1)) "$1" | awk 'NR > 1 && $1 + 0 < last { n++ } { last = $1 + 0 } END { print n + 0 }'
}
lines1=$(data_lines "$work/channel1.txt")
lines2=$(data_lines "$work/channel2.txt")
due1=$received1
due2=$(due_at_ten_a_second "$work/channel2.txt")

wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
cpu=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$clock_ticks" -v w="$wall" \
  'BEGIN { printf "%.1f", 100 * t / hz / w }')
growth=$(awk -v a="$rss_first_minute" -v b="$rss_end" 'BEGIN { printf "%.1f", (b - a) / 1024 }')

printf '\n%-10s %14s %14s %14s %14s\n' channel sent received written due
printf '%-10s %14s %14s %14s %14s\n' 1 "$sent1" "$received1" "$lines1" "$due1"
printf '%-10s %14s %14s %14s %14s\n' 2 "$sent2" "$received2" "$lines2" "$due2"
echo "samples the unit gave up on a blocked line: $discarded"
echo "framing errors: $(report_value framing_errors)"
echo "program CPU: $cpu % of one core over $wall s; the machine's load average meanwhile $(awk -v s="$load_sum" -v n="$load_samples" 'BEGIN { printf "%.1f", s / (n ? n : 1) }') on $(nproc) cores"
echo "resident memory: $((rss_first_minute / 1024)) MB after the first minute, $((rss_end / 1024)) MB at the end ($growth MB growth); between $((rss_low / 1024)) and $((rss_high / 1024)) MB after the first minute"
# The UI thread's own work, from the report: each pane mode's paint and the two ticks.
awk '$1 ~ /^(paint_|status_tick|graph_tick)/ {
       name = $1; stat = ""
       if (sub(/_count$/, "", name)) stat = "count"
       else if (sub(/_median_ms$/, "", name)) stat = "median"
       else if (sub(/_p99_ms$/, "", name)) stat = "p99"
       else if (sub(/_max_ms$/, "", name)) stat = "max"
       if (stat != "") { figure[name, stat] = $2; names[name] = 1 } }
     END { for (k in names) printf "  %-28s %8s times, median %s ms, p99 %s ms, longest %s ms\n",
             k, figure[k, "count"], figure[k, "median"], figure[k, "p99"], figure[k, "max"] }' \
  "$work/report.txt" | sort
echo "graph timer lateness: p95 $(report_value graph_timer_late_p95_ms) ms, p99 $(report_value graph_timer_late_p99_ms) ms, longest $(report_value graph_timer_late_max_ms) ms ($(report_value graph_timer_late_max_at_s) s after the program's start) over $(report_value graph_timer_ticks) ticks"

failures=0
check() {  # condition text, then the test
  local what=$1
  shift
  if "$@"; then echo "ok:   $what"; else echo "MISS: $what"; failures=$((failures + 1)); fi
}
for channel in 1 2; do
  file=$work/channel$channel.txt
  check "channel $channel: one header" [ "$(headers "$file")" -eq 1 ]
  check "channel $channel: times in order" [ "$(out_of_order "$file")" -eq 0 ]
done
check "every due line written on channel 1" [ "$lines1" -eq "$due1" ]
check "every due line written on channel 2" [ "$lines2" -eq "$due2" ]
check "CPU under 12 % of one core" awk -v c="$cpu" 'BEGIN { exit !(c < 12) }'
check "memory growth under 2 MB after the first minute" awk -v g="$growth" 'BEGIN { exit !(g < 2) }'
check "graph timer lateness p99 under 10 ms" \
  awk -v p="$(report_value graph_timer_late_p99_ms)" 'BEGIN { exit !(p < 10) }'
check "graph timer lateness longest under 50 ms" \
  awk -v p="$(report_value graph_timer_late_max_ms)" 'BEGIN { exit !(p < 50) }'
if [ $drop_out -eq 0 ]; then
  check "every sample received on channel 1" [ "$received1" -eq "$sent1" ]
  check "every sample received on channel 2" [ "$received2" -eq "$sent2" ]
  check "no sample given up by the unit" [ "$discarded" -eq 0 ]
else
  drops=$(grep -c '^Dropped out' "$work/sim.log" || true)
  returns=$(grep -c '^Back on' "$work/sim.log" || true)
  reconnections=$(report_value reconnections)
  echo "drop-outs: $drops, the unit back $returns times, the program reconnected $reconnections times"
  echo "samples sent but not received (left on the line at each drop-out): $((sent1 - received1)) on channel 1, $((sent2 - received2)) on channel 2"
  check "reconnected every time" [ "$reconnections" -eq "$returns" ]
  kept=0
  while read -r channel size sum; do
    if [ "$(head -c "$size" "$work/channel$channel.txt" | md5sum | cut -d' ' -f1)" = "$sum" ]; then
      kept=$((kept + 1))
    fi
  done <"$work/before-losses"
  check "every line written before each loss kept ($kept of $(wc -l <"$work/before-losses") files)" \
    [ "$kept" -eq "$(wc -l <"$work/before-losses")" ]
fi
echo "Files, logs and report: $work"
exit $((failures > 0))

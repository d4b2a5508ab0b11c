#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Performance report of the real program: builds a release build into
# build-release/, measures it on a private Xvfb with Mesa's software OpenGL
# and prints one markdown table (medians of several runs), then writes it
# with a description of the machine to docs/performance.md.
#
#   bench/report.sh            (RUNS=5 by default; RUNS=3 for a quicker look)
#
# Measured from outside the program: start-up (bench/ui/startup_probe),
# peak resident memory (VmHWM just before the close request), the wall time
# of each study's run from the click on its start button to the button's
# return (polled on the screen every 20 ms), with the scene at rest (before
# any first-order run) and with the propeller and the fish moving (after
# one), the process CPU time while
# idle and during the fish crossing after a first-order run
# (/proc/<pid>/stat), and the chart, scene and core benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
runs=${RUNS:-5}
# shellcheck disable=SC2034  # a field of the template (bench/performance.md.in)
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

# shellcheck source=tests/lib/xdrive.sh
. "$root/tests/lib/xdrive.sh"
if [ -z "${REPORT_BUILT:-}" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target asservissement startup_probe bench_core chart_bench analysis_bench \
    scene_bench scene_startup soak_close xwatch loop_bench correction_bench bench_recording bench_identification \
    bench_measurewindow >/dev/null
fi
export REPORT_BUILT=1
xd_need_display "$0" "$@"
xd_program_env
program=$build/ui/asservissement
layout_load "$program" || exit 1
work=$(mktemp -d)
xd_dir=$work
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
say() { echo "[$(date +%T)] $*" >&2; }

# Two small X helpers: the close request a window manager sends (the
# soak's soak_close), and a watcher reading a few pixels of the window
# every 20 ms (bench/ui/xwatch).
wm_close=$build/tests/soak/soak_close
xwatch=$build/bench/ui/xwatch
logdir=$build/report-logs
rm -rf "$logdir"; mkdir -p "$logdir"
# Input to the window; a failure (the window gone) is reported, not fatal.
xd_log=$logdir/xdotool.err
xd_input_failed() { say "xdotool $* failed"; }
alive() { kill -0 "$pid" 2>/dev/null && [ "$(awk '{ print $3 }' "/proc/$pid/stat")" != Z ]; }
# watch_run PAGE: the end of the run started on that page, in ns (xwatch run).
watch_run() { "$xwatch" run "$xd_win" "${START_BUTTON_RECT[$1]}" "$START_BUTTON_HIDDEN_GREY"; }
# click_start PAGE: clicks the page's start button; prints the time of the click.
click_start() { rect_parse "${START_BUTTON_RECT[$1]}"; ns; xd_click "$rect_cx" "$rect_cy"; }

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core used by the process over the next $2 seconds.
cpu_percent() {
  local a b
  a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
  awk -v a="$a" -v b="$b" -v t="$tick" -v s="$2" 'BEGIN { printf "%.1f", 100 * (b - a) / t / s }'
}
ns() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# 1. Start-up to the first frames.
say "start-up probe ($((runs + 2)) runs)"
"$build/bench/ui/startup_probe" "$program" $((runs + 2)) --cache empty >"$work/startup.txt" 2>/dev/null
startup_line=$(grep '^median' "$work/startup.txt")
layers=$(sed -n 's/.*layers \([-0-9]*\) ms.*/\1/p' <<<"$startup_line")
band=$(sed -n 's/.*band \([-0-9]*\) ms.*/\1/p' <<<"$startup_line")
scene_ms=$(sed -n 's/.*scene \([-0-9]*\) ms.*/\1/p' <<<"$startup_line")

# 1b. The scene's first frame on a second start: the band shows the first
# frame the previous start kept (scene/keptframe.h). The probe above
# measured first starts (--cache empty: the picture removed before each,
# Mesa's shader cache kept); both in a cache folder of the probe's own.
say "start-up probe, second starts (7 runs)"
"$build/bench/ui/startup_probe" "$program" 7 --cache kept >"$work/startup_kept.txt" 2>/dev/null
scene_kept_ms=$(sed -n 's/^median:.*scene \([-0-9]*\) ms.*/\1/p' "$work/startup_kept.txt")

# 2. Runs of the real program.
: >"$work/idle"; : >"$work/fish"; : >"$work/run1"; : >"$work/run1b"; : >"$work/run1b_cpu"; : >"$work/run2"; : >"$work/run2b"; : >"$work/hwm"
for i in $(seq 1 "$runs"); do
  say "program run $i/$runs"
  sleep 0.5
  "$program" >"$logdir/program-$i.log" 2>&1 &
  pid=$!
  xd_find_window 30 || { say "no window"; exit 1; }
  "$xwatch" scene "$xd_win" "$SCENE_PROBE_X" "$SCENE_PROBE_Y" >/dev/null || { say "scene not drawn"; }
  sleep 1
  alive && cpu_percent "$pid" 10 >>"$work/idle" && echo >>"$work/idle"

  # A second-order run with the scene at rest (no first-order run yet).
  xd_click "${TAB_X[2]}" "$TAB_Y"
  sleep 0.5
  # The damping moved off its stored value.
  slider_track coefamor
  xd_drag "$track_x0" "$track_y" $((track_x0 + 40)) "$track_y" 4
  sleep 0.5
  t0=$(click_start 2)
  if t1=$(watch_run 2); then
    echo $(( (t1 - t0) / 1000000 )) >>"$work/run2"
  else say "second-order run at rest not seen"; fi

  xd_click "${TAB_X[1]}" "$TAB_Y"
  sleep 0.5
  t0=$(click_start 1)
  if t1=$(watch_run 1); then
    echo $(( (t1 - t0) / 1000000 )) >>"$work/run1"
  else say "first-order run not seen"; fi
  # Again at once: the propeller and the fish now animate during the run.
  a=$(cpu_ticks "$pid" 2>/dev/null || echo 0)
  t0=$(click_start 1)
  if t1=$(watch_run 1); then
    echo $(( (t1 - t0) / 1000000 )) >>"$work/run1b"
    b=$(cpu_ticks "$pid" 2>/dev/null || echo 0)
    awk -v a="$a" -v b="$b" -v t="$tick" -v d="$(( (t1 - t0) / 1000000 ))" \
      'BEGIN { printf "%.1f\n", 100 * (b - a) / t / (d / 1000) }' >>"$work/run1b_cpu"
  else say "second first-order run not seen"; fi
  # The fish crosses after a first-order run: 10 s from the end of the last one.
  alive && cpu_percent "$pid" 10 >>"$work/fish" && echo >>"$work/fish"

  # The second-order run again, the propeller and the fish moving.
  xd_click "${TAB_X[2]}" "$TAB_Y"
  sleep 0.5
  t0=$(click_start 2)
  if t1=$(watch_run 2); then
    echo $(( (t1 - t0) / 1000000 )) >>"$work/run2b"
  else say "second-order run while animating not seen"; fi

  if alive; then
    awk '/^VmHWM/ { printf "%.1f\n", $2 / 1024 }' "/proc/$pid/status" >>"$work/hwm"
    "$wm_close" "$xd_win" 2>>"$logdir/xdotool.err" || say "close request failed"
  else
    say "the program ended before the close request"
  fi
  xd_wait_exit "$pid" 20 || { say "program still running; killing it"; kill "$pid"; }
  status=0; wait "$pid" || status=$?
  echo "run $i: exit status $status" >>"$logdir/status.txt"
  [ "$status" = 0 ] || say "program ended with status $status (log: $logdir/program-$i.log)"
  pid=
done

# 2b. The fish crossing, today's program and the program of before the
# scene's split started in turn on this display (bench/crossing.sh, which
# builds the older program the first time); its table and values are
# fields of the template. Without the older commit (a shallow clone) the
# table says nan and the rest goes on.
say "fish crossing beside the older code ($runs rounds)"
crossing_out=$work/crossing.txt
BUILD_DIR=$build "$root/bench/crossing.sh" --runs "$runs" --out "$crossing_out" \
  >"$logdir/crossing.txt" 2>&1 || say "bench/crossing.sh failed (log: $logdir/crossing.txt)"
# (Nothing, and nan medians, when the script wrote no values.)
crossing_values() { sed -n "s/^$1 //p" "$crossing_out" 2>/dev/null || true; }
crossing_median() { crossing_values "$1" | tr ' ' '\n' | { grep . || true; } | median; }
c_today=$(crossing_median today); c_older=$(crossing_median older)
c_today_commit=$(crossing_values today_commit); c_older_commit=$(crossing_values older_commit)
# shellcheck disable=SC2034  # fields of the template
{
  crossing_table=$(
    echo "| Program | Median | Per start | Target | Result |"
    echo "|---|---|---|---|---|"
    echo "| Today's code (${c_today_commit:-?}) | $c_today % of a core | $(crossing_values today) | ≤ 20 % | $(awk -v v="$c_today" 'BEGIN { print (v != "nan" && v != "" && v <= 20) ? "pass" : "miss" }') |"
    echo "| The code before the scene's split (${c_older_commit:0:7}) | $c_older % of a core | $(crossing_values older) | — | — |"
  )
  crossing_runs=$runs
}

# 3. Benchmarks.
say "benchmarks"
bench_csv() { "$@" --benchmark_format=csv 2>/dev/null | grep '^"'; }
bench_csv "$build/bench/core/bench_core" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$work/core.csv"
QT_QPA_PLATFORM=offscreen bench_csv "$build/bench/chart/chart_bench" --benchmark_filter=BM_PaintChartWholeRun >"$work/chart.csv"
bench_csv "$build/bench/scene/scene_bench" --benchmark_filter='BM_Frame(AtRest|FishCrossing)' >"$work/scene.csv"
QT_QPA_PLATFORM=offscreen bench_csv "$build/bench/analysis/analysis_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$work/analysis.csv"
# The correction and measurement windows, their numbers.
aggregates=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
bench_csv "$build/bench/loop/loop_bench" --benchmark_filter='marginsOf|crossingsOf' "${aggregates[@]}" >"$work/loop.csv"
QT_QPA_PLATFORM=offscreen bench_csv "$build/bench/correction/correction_bench" --benchmark_filter='BM_ParameterChangeRedraw/' "${aggregates[@]}" >"$work/correction.csv"
bench_csv "$build/bench/measure/bench_recording" --benchmark_filter='BM_ReadFileAndPick' "${aggregates[@]}" >"$work/recording.csv"
bench_csv "$build/bench/measure/bench_identification" --benchmark_filter='leastSquares' "${aggregates[@]}" >"$work/identification.csv"
QT_QPA_PLATFORM=offscreen bench_csv "$build/bench/measure/bench_measurewindow" --benchmark_filter='BM_MarkerDragInWindow|BM_OpenAndDraw/rows:1000000' "${aggregates[@]}" >"$work/measurewindow.csv"
# The scene's first frame without the widgets (scene_startup), for the notes.
for _ in $(seq 1 "$runs"); do "$build/bench/scene/scene_startup" 2>/dev/null; done >"$work/scene_startup.txt" || true
# field: 3 = real time, 4 = CPU time
# The first median row whose name starts with $2 (names carry /repeats:5, /real_time).
field() { awk -F, -v n="\"$2" -v f="$3" 'index($1, n) == 1 && $1 ~ /_median"$/ { print $f; exit }' "$work/$1.csv"; }

fmt() { awk -v v="$1" 'BEGIN { if (v == "" || v == "nan") print "n/a"; else printf "%.3g", v }'; }
pass() { awk -v v="$1" -v t="$2" 'BEGIN { print (v != "nan" && v != "" && v >= 0 && v < t) ? "pass" : "miss" }'; }
# The same for a target that may be reached exactly (≤).
pass_le() { awk -v v="$1" -v t="$2" 'BEGIN { print (v != "nan" && v != "" && v >= 0 && v <= t) ? "pass" : "miss" }'; }
row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"; }
floor=5760
m_idle=$(median <"$work/idle"); m_fish=$(median <"$work/fish")
m_run1=$(median <"$work/run1"); m_run1b=$(median <"$work/run1b"); m_run2=$(median <"$work/run2"); m_run2b=$(median <"$work/run2b")
m_hwm=$(median <"$work/hwm"); m_run1b_cpu=$(median <"$work/run1b_cpu")
limit=$(awk -v f=$floor 'BEGIN { print 1.03 * f }')
c1=$(field core BM_FirstOrderRun 4); c2=$(field core BM_SecondOrderRun 4)
c1r=$(field core BM_FirstOrderRun 3); c2r=$(field core BM_SecondOrderRun 3)
chart=$(field chart BM_PaintChartWholeRun 3); chartc=$(field chart BM_PaintChartWholeRun 4)
kept=$(field chart BM_PaintChartWholeRunFiveKept 3); keptc=$(field chart BM_PaintChartWholeRunFiveKept 4)
rest0=$(field scene BM_FrameAtRest/0/ 3); rest1=$(field scene BM_FrameAtRest/1/ 3)
fish0=$(field scene BM_FrameFishCrossing/0/ 3); fish1=$(field scene BM_FrameFishCrossing/1/ 3)
fishc=$(field scene BM_FrameFishCrossingChanges/0/ 3)
# The slowest of the analysis window's views (medians, ms).
analysis=$(awk -F, '$1 ~ /_median"$/ && ($3 + 0) > m { m = $3 + 0 } END { print m }' "$work/analysis.csv")
analysisc=$(awk -F, '$1 ~ /_median"$/ && ($4 + 0) > m { m = $4 + 0 } END { print m }' "$work/analysis.csv")
# The slowest median of a benchmark file, or of its rows whose name holds $2 (field $3).
slowest() { awk -F, -v n="$2" -v f="$3" '$1 ~ /_median"$/ && index($1, n) && ($f + 0) > m { m = $f + 0 } END { print m }' "$work/$1.csv"; }
margins=$(slowest loop marginsOf 4); crossings=$(slowest loop crossingsOf 4)
correction=$(slowest correction BM_ParameterChangeRedraw/ 3); correctionc=$(slowest correction BM_ParameterChangeRedraw/ 4)
read100k=$(field recording BM_ReadFileAndPick/100000 3); read1m=$(field recording BM_ReadFileAndPick/1000000 3)
fit1=$(field identification leastSquares/first_order 4); fitmax=$(slowest identification leastSquares 4)
drag10k=$(field measurewindow BM_MarkerDragInWindow/rows:10000 3); drag100k=$(field measurewindow BM_MarkerDragInWindow/rows:100000 3)
open1m=$(field measurewindow BM_OpenAndDraw/rows:1000000 3)
n1=$(wc -l <"$work/run1"); n1b=$(wc -l <"$work/run1b"); n2=$(wc -l <"$work/run2"); n2b=$(wc -l <"$work/run2b")
limit_text="≤ $(printf %.0f "$limit") ms (1.03 × 5760)"

table=$(
  echo "| Measure | Median | Target | Result |"
  echo "|---|---|---|---|"
  row "Start-up: layers shown ($((runs + 2)) runs)" "$layers ms" "≤ 200 ms" "$(pass_le "$layers" 200)"
  row "Start-up: band shown" "$band ms" "≤ 200 ms" "$(pass_le "$band" 200)"
  row "Start-up: scene drawn, first start (no first frame kept)" "$scene_ms ms" "≤ 300 ms" "$(pass_le "$scene_ms" 300)"
  row "Start-up: scene drawn, second start (the first frame the last start kept; 7 runs)" "$scene_kept_ms ms" "≤ 300 ms" "$(pass_le "$scene_kept_ms" 300)"
  row "Peak resident memory (VmHWM before close; start-up + one run of each study, $runs runs)" "$m_hwm MB" "< 120 MB" "$(pass "$m_hwm" 120)"
  row "First-order run, click to final read-out, scene at rest ($n1 runs)" "$m_run1 ms" "$limit_text" "$(pass_le "$m_run1" "$limit")"
  row "First-order run right after another: propeller and fish animating ($n1b runs)" "$m_run1b ms (CPU $m_run1b_cpu % of a core)" "$limit_text" "$(pass_le "$m_run1b" "$limit")"
  row "Second-order run, scene at rest (before any first-order run; $n2 runs)" "$m_run2 ms" "$limit_text" "$(pass_le "$m_run2" "$limit")"
  row "Second-order run, propeller and fish animating ($n2b runs)" "$m_run2b ms" "$limit_text" "$(pass_le "$m_run2b" "$limit")"
  row "CPU idle, 10 s after start-up" "$m_idle % of a core" "≤ 3 %" "$(pass_le "$m_idle" 3)"
  row "CPU during the fish crossing with the propeller turning, 10 s after a first-order run" "$m_fish % of a core" "≤ 20 %" "$(pass_le "$m_fish" 20)"
  row "Chart: one full redraw of a whole run (chart_bench)" "$(fmt "$chart") µs (CPU $(fmt "$chartc") µs)" "< 1000 µs" "$(pass "$chart" 1000)"
  row "Chart: the same with five kept runs (chart_bench)" "$(fmt "$kept") µs (CPU $(fmt "$keptc") µs)" "< 1000 µs" "$(pass "$kept" 1000)"
  row "Analysis window: a slider move, the shown view read again and repainted, slowest of its six views (analysis_bench)" "$(fmt "$analysis") ms (CPU $(fmt "$analysisc") ms)" "< 16 ms" "$(pass "$analysis" 16)"
  row "Scene frame at rest, band 874×256 (scene_bench)" "$(fmt "$rest0") ms" "< 8 ms" "$(pass "$rest0" 8)"
  row "Scene frame at rest, whole window 874×690" "$(fmt "$rest1") ms" "< 8 ms" "$(pass "$rest1" 8)"
  row "Scene frame, fish crossing, band" "$(fmt "$fish0") ms" "< 8 ms" "$(pass "$fish0" 8)"
  row "Scene frame, fish crossing, whole window" "$(fmt "$fish1") ms" "< 8 ms" "$(pass "$fish1" 8)"
  row "Scene frame, fish crossing, band, only what changed redrawn" "$(fmt "$fishc") ms" "< 8 ms" "$(pass "$fishc" 8)"
  row "Core: first-order run without pauses (bench_core)" "$(fmt "$c1") µs CPU ($(fmt "$c1r") µs wall)" "< 100 µs" "$(pass "$c1" 100)"
  row "Core: second-order run without pauses" "$(fmt "$c2") µs CPU ($(fmt "$c2r") µs wall)" "< 100 µs" "$(pass "$c2" 100)"
  row "Loop: all crossings and margins, slowest of three loops (loop_bench)" "$(fmt "$margins") µs CPU (crossings alone $(fmt "$crossings") µs)" "< 2000 µs" "$(pass "$margins" 2000)"
  row "Correction window: a parameter change, lines and shown view redrawn, slowest case (correction_bench)" "$(fmt "$correction") ms (CPU $(fmt "$correctionc") ms)" "< 16 ms" "$(pass "$correction" 16)"
  row "Recording: 100,000 rows read from the file and columns picked (bench_recording)" "$(fmt "$read100k") ms" "< 200 ms" "$(pass "$read100k" 200)"
  row "Recording: a million rows" "$(fmt "$read1m") ms" "< 1000 ms" "$(pass "$read1m" 1000)"
  row "Measurement window: a million rows read, identified both ways and drawn (bench_measurewindow)" "$(fmt "$open1m") ms" "< 1000 ms" "$(pass "$open1m" 1000)"
  row "Least-squares fit of 10,000 points, first order (bench_identification)" "$(fmt "$fit1") ms CPU" "< 50 ms" "$(pass "$fit1" 50)"
  row "Least-squares fit of 10,000 points, slowest model" "$(fmt "$fitmax") ms CPU" "< 50 ms" "$(pass "$fitmax" 50)"
  row "Measurement window: a marker moved, identified again and redrawn, 10,000 rows (bench_measurewindow)" "$(fmt "$drag10k") ms" "< 16 ms" "$(pass "$drag10k" 16)"
  row "The same, 100,000 rows" "$(fmt "$drag100k") ms" "< 16 ms" "$(pass "$drag100k" 16)"
)
echo "$table"
printf '%s\n' "$table" >"$build/performance-table.md"
{
  echo "per-run values:"
  for f in idle fish run1 run1b run1b_cpu run2 run2b hwm; do echo "  $f: $(tr '\n' ' ' <"$work/$f")"; done
  sed 's/^/  /' "$logdir/status.txt"
  grep '^run' "$work/startup.txt" | sed 's/^/  startup /'
  grep '^run' "$work/startup_kept.txt" | sed 's/^/  second start /'
  sed 's/^/  scene_startup: /' "$work/scene_startup.txt"
} | tee "$build/performance-runs.txt" >&2

# 4. docs/performance.md: the table, the machine, the date; the notes
# written by hand below the marker line are kept from one report to the next.
doc=$root/docs/performance.md
notes=
if [ -f "$doc" ]; then notes=$(sed -n '/^<!-- notes: kept by bench\/report.sh -->$/,$p' "$doc" | tail -n +2); fi
cpu_model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
cpu_mhz=$(sed -n 's/^cpu MHz[[:space:]]*: //p' /proc/cpuinfo | head -1)
renderer=$(glxinfo -B 2>/dev/null | sed -n 's/^OpenGL renderer string: //p' || true)
glversion=$(glxinfo -B 2>/dev/null | sed -n 's/^OpenGL version string: //p' || true)
# The fields of the template, bench/performance.md.in: each ${name} in it
# is the shell variable of that name.
# shellcheck disable=SC2034
{
  report_date=$(date -u '+%Y-%m-%d %H:%M UTC')
  probe_runs=$((runs + 2))
  processors=$(nproc)
  cpu="$cpu_model${cpu_mhz:+ at ${cpu_mhz%.*} MHz}"
  ram=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
  mesa_version=$(dpkg-query -W -f='${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown)
  renderer="${renderer:-llvmpipe (software rasteriser)}${glversion:+, $glversion}"
  xvfb_version=$(dpkg-query -W -f='${Version}' xvfb 2>/dev/null || echo unknown)
  qt_version=$(pkg-config --modversion Qt6Core 2>/dev/null || echo 6)
  load_end=$(cut -d' ' -f1-3 /proc/loadavg)
  per_run_values=$(cat "$build/performance-runs.txt")
}
template=$root/bench/performance.md.in
# shellcheck disable=SC2016  # the placeholders' own ${…}
mapfile -t fields < <(grep -o '\${[a-z_]*}' "$template" | tr -d '${}' | sort -u)
for f in "${fields[@]}"; do
  [ -v "$f" ] || { say "$template: no value for \${$f}"; exit 1; }
  export "${f?}"
done
{
  # shellcheck disable=SC2016
  envsubst "$(printf '${%s} ' "${fields[@]}")" <"$template"
  if [ -n "$notes" ]; then echo "$notes"; fi
} >"$doc"
say "wrote $doc"

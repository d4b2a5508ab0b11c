#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fish crossing's CPU, today's program beside an older one, in one run:
#
#   bench/crossing.sh [--runs N] [--older COMMIT] [--out FILE] [--cpus LIST] [--build-only]
#
# Builds the program of COMMIT (by default the last commit before the scene
# was written one idea per file) from `git archive` into
# $BUILD_DIR/crossing-<commit>/ (kept from one run to the next), and
# today's program in $BUILD_DIR (unless REPORT_BUILT is set: bench/report.sh
# has built it). Then, N times (5 by default), starts
# each program in turn on the same display, today's first in odd rounds and
# the older first in even ones, so that the machine's load weighs on both
# alike: the window shown and its scene drawn, a first-order run from the
# click on "Lancer le tracé" to the button's return, then the process's CPU
# over the next 10 s, while the propeller turns and the fish crosses (the
# scene's 20 ms steps, each redrawing only what moved).
#
# Prints one line per measure ("today 18.3", "older 17.9") and the two
# medians; with --out, writes the values there too, one "name values…" line
# per program and the two commits, for bench/report.sh. --cpus runs the
# display and both programs on those processors only (taskset), e.g. 0,1 for
# a PC of two cores: llvmpipe starts one rasteriser thread per processor it
# may run on, which changes what a frame costs. --build-only builds and
# stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
# The last commit before the scene's split into one file per idea
# ("Scene by concept", f7cac98): its scene/ is four files and the view.
older=a999fad4d9cb9c69da97a0f69d4afcbca4c314b5
runs=5 out='' cpus='' build_only='' seconds=10
# shellcheck source=tests/lib/xdrive.sh
. "$root/tests/lib/xdrive.sh"
xd_options "runs older out cpus build-only!" "$@" || exit 2
older=$(git -C "$root" rev-parse --verify "$older^{commit}")
say() { echo "[$(date +%T)] $*" >&2; }
jobs=${JOBS:-$(nproc)}

# The older program: its sources from git, a release build of the program
# alone.
older_dir=$build/crossing-${older:0:12}
older_program=$older_dir/build/ui/asservissement
if [ -z "${CROSSING_BUILT:-}" ]; then
  if [ "$(cat "$older_dir/commit" 2>/dev/null)" != "$older" ]; then
    say "sources of $older into $older_dir/src"
    rm -rf "$older_dir"; mkdir -p "$older_dir/src"
    git -C "$root" archive "$older" | tar -x -C "$older_dir/src"
    echo "$older" >"$older_dir/commit"
  fi
  say "building the older program"
  # Its compiler's warnings are its own: kept in the log, not shown.
  { cmake -S "$older_dir/src" -B "$older_dir/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DASSERV_BUILD_BENCHMARKS=OFF && cmake --build "$older_dir/build" -j"$jobs" --target asservissement; } \
    >"$older_dir/build.log" 2>&1 || { say "the older program did not build (see $older_dir/build.log)"; exit 1; }
  if [ -z "${REPORT_BUILT:-}" ]; then
    say "building today's program"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j"$jobs" --target asservissement soak_close xwatch >/dev/null
  fi
fi
export CROSSING_BUILT=1
[ -z "$build_only" ] || exit 0
if [ -n "$cpus" ] && [ -z "${CROSSING_PINNED:-}" ]; then
  [ -z "${DISPLAY:-}" ] || say "--cpus: the display already running is not pinned"
  CROSSING_PINNED=1 exec taskset -c "$cpus" "$0" "$@"
fi
xd_need_display "$0" "$@"
xd_program_env
today_program=$build/ui/asservissement
# Both windows share today's layout: the older one places its controls at
# the same pixels (the window is pixel-identical), which each start checks
# through the size of the client area.
layout_load "$today_program" || exit 1
wm_close=$build/tests/soak/soak_close
xwatch=$build/bench/ui/xwatch
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
xd_log=$work/xdotool.err
xd_input_failed() { say "xdotool $* failed"; }

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# crossing NAME PROGRAM: one start of the program, its crossing's CPU (% of
# a core) appended to $work/NAME; nothing appended when a step fails.
crossing() {
  local name=$1 program=$2 a b status=0
  "$program" >"$work/$name.log" 2>&1 &
  pid=$!
  if ! xd_find_window_of "$pid" 30; then say "$name: no window"; kill "$pid"; wait "$pid" || true; pid=; return; fi
  xd_client_size_ok || say "$name: client area $xd_client_size, not ${CLIENT_W}x$CLIENT_H"
  "$xwatch" scene "$xd_win" "$SCENE_PROBE_X" "$SCENE_PROBE_Y" >/dev/null || say "$name: scene not drawn"
  sleep 1
  xd_click "${TAB_X[1]}" "$TAB_Y"
  sleep 0.5
  rect_parse "${START_BUTTON_RECT[1]}"
  xd_click "$rect_cx" "$rect_cy"
  if "$xwatch" run "$xd_win" "${START_BUTTON_RECT[1]}" "$START_BUTTON_HIDDEN_GREY" >/dev/null; then
    a=$(cpu_ticks "$pid"); sleep "$seconds"; b=$(cpu_ticks "$pid")
    awk -v a="$a" -v b="$b" -v t="$tick" -v s="$seconds" 'BEGIN { printf "%.1f\n", 100 * (b - a) / t / s }' \
      | tee -a "$work/$name" | sed "s/^/$name /"
  else
    say "$name: first-order run not seen"
  fi
  "$wm_close" "$xd_win" 2>>"$xd_log" || say "$name: close request failed"
  xd_wait_exit "$pid" 20 || { say "$name: still running; killing it"; kill "$pid"; }
  wait "$pid" || status=$?
  [ "$status" = 0 ] || say "$name ended with status $status"
  pid=
  sleep 0.5
}

: >"$work/today"; : >"$work/older"
for i in $(seq 1 "$runs"); do
  say "crossing, round $i/$runs"
  if [ $((i % 2)) = 1 ]; then
    crossing today "$today_program"; crossing older "$older_program"
  else
    crossing older "$older_program"; crossing today "$today_program"
  fi
done
m_today=$(median <"$work/today"); m_older=$(median <"$work/older")
echo "median today $m_today older $m_older"
if [ -n "$out" ]; then
  {
    echo "today $(tr '\n' ' ' <"$work/today")"
    echo "older $(tr '\n' ' ' <"$work/older")"
    echo "older_commit $older"
    echo "today_commit $(git -C "$root" describe --always --dirty --abbrev=7)"
  } >"$out"
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every close request honoured: starts the real program again and again and
# sends each time one close request (WM_DELETE_WINDOW, as a title bar's
# close button sends it, through soak_close) at a moment 0.05 to 3 s after
# the window maps, then checks that the program ends by itself, at once,
# with status 0. The moments are spread over the whole range: the range is
# cut into as many equal slots as there are starts and each start takes a
# random moment in its own slot (slots in a random order). Then --runs
# more starts each send their request during a response run; the program
# must end when the run is over.
#
#   close_request.sh --binary PATH --closer PATH [--starts N] [--runs N]
#                    [--seed S] [--limit SECONDS] [--run-allowance SECONDS]
#                    [--keep-going]
#
# --limit: how long the program may take to end after the request when no
# run is in progress (default 20 s); a request it has not honoured by then
# is counted lost. A request left waiting in the event loop waits for good
# once the window is idle; the margin is for a loaded machine, where the
# 3D view's start-up alone can hold the program for seconds after the map.
# --run-allowance: the same during a run (a run lasts 192 samples of 30 ms
# at least, longer on a loaded machine; default 40 s).
# --keep-going counts lost requests instead of stopping at the first one.
# Exit status: 0 when none was lost, 1 otherwise, 2 on a usage error.
set -uo pipefail

# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib/xdrive.sh"
binary=
closer=
starts=30
runs=1
seed=$(date +%s)
limit=20
run_allowance=40
keep_going=
xd_options "binary closer starts runs seed limit run-allowance keep-going!" "$@" || exit 2
[ -x "$binary" ] && [ -x "$closer" ] ||
  { echo "usage: $0 --binary PATH --closer PATH [--starts N] [--runs N] [--seed S]" >&2; exit 2; }
for v in starts runs seed limit run_allowance; do
  [[ ${!v} =~ ^[0-9]+$ ]] || { echo "--${v//_/-} takes a whole number" >&2; exit 2; }
done
binary=$(realpath "$binary"); closer=$(realpath "$closer")

xd_need_display "$0" --binary "$binary" --closer "$closer" --starts "$starts" --runs "$runs" \
  --seed "$seed" --limit "$limit" --run-allowance "$run_allowance" ${keep_going:+--keep-going}
xd_program_env
layout_load "$binary" || exit 1
echo "seed $seed: $starts starts closed 0.05-3 s after the map, $runs during a run"
RANDOM=$seed

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  xd_release_display
  rm -rf "$work"
}
trap cleanup EXIT
# The program is started again the moment it has ended: the display must
# stay up in between.
xd_hold_display

ms_now() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
# sleep_until MS: sleeps until ms_now reaches MS (at once when past).
sleep_until() {
  local left=$(($1 - $(ms_now)))
  [ "$left" -le 0 ] || sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}

lost=0
failed=0
start_no=0
# fail WHAT: reports a failed start; stops the script unless --keep-going.
fail() {
  echo "FAIL (seed $seed, start $start_no): $*"
  [ -s "$work/stderr" ] && { echo "--- program stderr ---"; tail -n 20 "$work/stderr"; }
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  [ -n "$pid" ] && wait "$pid" 2>/dev/null
  pid=
  failed=$((failed + 1))
  [ -n "$keep_going" ] || exit 1
}

# one_start MOMENT_MS|run: starts the program, waits for its window, sends
# the request MOMENT_MS after the map (or a moment into a run), checks how
# the program ends. Sets `ended` (ms from the request to the end).
one_start() {
  local moment=$1 mapped sent deadline status found=0 at
  "$binary" >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  xd_find_window_of "$pid" 60 || found=$?
  [ "$found" = 0 ] || { fail "no window (the program ended before it mapped, or took over 60 s)"; return; }
  mapped=$(ms_now)
  local allowance=$limit
  if [ "$moment" = run ]; then
    # The first-order page's start button; the request comes 0.2-3 s into
    # the run, which is under way once the button has gone.
    xd_click "${TAB_X[1]}" "$TAB_Y" && sleep 0.2 && xd_click_centre "${START_BUTTON_RECT[1]}" ||
      { fail "the run could not be started"; return; }
    xd_await 20 xd_start_button_hidden 1 || { fail "the run did not start"; return; }
    sleep_until $(($(ms_now) + 200 + RANDOM % 2800))
    allowance=$run_allowance
  else
    sleep_until $((mapped + moment))
  fi
  kill -0 "$pid" 2>/dev/null || { fail "the program ended before the close request"; return; }
  "$closer" "$xd_win" || { fail "the close request could not be sent"; return; }
  sent=$(ms_now)
  at=$((sent - mapped))
  deadline=$((sent + allowance * 1000))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$(ms_now)" -ge "$deadline" ]; then
      lost=$((lost + 1))
      fail "the close request sent $at ms after the map was lost: the program still runs ${allowance} s later"
      return
    fi
    sleep 0.02
  done
  wait "$pid"; status=$?
  pid=
  ended=$(($(ms_now) - sent))
  [ "$status" = 0 ] || { fail "the program ended with status $status"; return; }
  if grep -Eq 'AddressSanitizer|runtime error:|terminate called|QFATAL|Fatal:' "$work/stderr"; then
    fail "fault reported"; return
  fi
  local what="request"
  [ "$moment" = run ] && what="request during a run,"
  echo "start $start_no: $what $at ms after the map, program ended $ended ms later"
}

# The slots, shuffled; a moment drawn in each.
span=2950
order=()
for ((i = 0; i < starts; i++)); do order+=("$i"); done
for ((i = starts - 1; i > 0; i--)); do
  j=$((RANDOM % (i + 1))); t=${order[i]}; order[i]=${order[j]}; order[j]=$t
done
in_late_range=0
for slot in "${order[@]}"; do
  start_no=$((start_no + 1))
  from=$((50 + slot * span / starts)) to=$((50 + (slot + 1) * span / starts))
  moment=$((from + (RANDOM * 32768 + RANDOM) % (to - from > 0 ? to - from : 1)))
  [ "$moment" -ge 1400 ] && [ "$moment" -le 2800 ] && in_late_range=$((in_late_range + 1))
  one_start "$moment"
done
for ((r = 0; r < runs; r++)); do
  start_no=$((start_no + 1))
  one_start run
done

total=$((starts + runs))
summary="$total starts ($starts closed 0.05-3 s after the map, $in_late_range of them 1.4-2.8 s; $runs during a run)"
if [ "$failed" -gt 0 ]; then
  echo "FAIL: $lost of $total close requests lost, $((failed - lost)) other failures; $summary"
  exit 1
fi
echo "PASS: $total close requests, none lost; $summary"

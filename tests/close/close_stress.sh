#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Close requests at random moments, against the real program.
#
# Each round starts asservissement, waits for its window to map, then sends
# one real close request (WM_DELETE_WINDOW, through soak_close) at a moment
# drawn from the seeded stream: right after the window maps, while the 3D
# view is being created, on an idle window, during a first-order run, during
# a second-order run nested in a first-order one, or around a run's last
# sample. The program must then end by itself with status 0: within --limit
# seconds when no run is in progress; each run in progress adds
# --run-allowance seconds (a run lasts 192 samples of 30 ms at least, much
# longer on a loaded machine; a lost request leaves the program up for
# good). A
# request that does not end the program, a crash or a fault report fails
# the round and the test.
#
#   close_stress.sh --binary PATH --closer PATH [--rounds N] [--seed S]
#                   [--limit SECONDS] [--run-allowance SECONDS]
#                   [--moments "map view ..."] [--keep-going]
#
# --keep-going counts failed rounds instead of stopping at the first one.
set -uo pipefail

# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib/xdrive.sh"
binary=
closer=
rounds=20
seed=$(date +%s)
limit=5
run_allowance=25
moments="map view idle run nested last"
keep_going=
xd_options "binary closer rounds seed limit run-allowance moments keep-going!" "$@" || exit 2
[ -x "$binary" ] && [ -x "$closer" ] || { echo "usage: $0 --binary PATH --closer PATH [--rounds N] [--seed S]" >&2; exit 2; }
[[ $rounds =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ && $limit =~ ^[0-9]+$ && $run_allowance =~ ^[0-9]+$ ]] ||
  { echo "rounds, seed, limit and run allowance are whole numbers" >&2; exit 2; }
binary=$(realpath "$binary"); closer=$(realpath "$closer")

xd_need_display "$0" --binary "$binary" --closer "$closer" --rounds "$rounds" \
  --seed "$seed" --limit "$limit" --run-allowance "$run_allowance" --moments "$moments" ${keep_going:+--keep-going}
layout_load "$binary" || exit 1
echo "seed $seed, $rounds rounds"
RANDOM=$seed
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}

# In a sanitizer build, Mesa's software rasteriser is preloaded so that it
# stays loaded to the end. Otherwise it is unloaded when the GL display
# closes at exit, and the leak check then finds the executable-memory heap
# of its run-time code generator (vertex-format translation), held in a
# static pointer for the life of the process: two 56-byte blocks that point
# at each other, reported under a wrong module name no suppression matches.
preload=
asan_runtime=$(ldd "$binary" 2>/dev/null | awk '/libasan\.so/ { print $3 }')
if [ -n "$asan_runtime" ]; then
  swrast=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)
  preload="$asan_runtime${swrast:+ $swrast}"   # the runtime must come first
fi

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
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
R=0
rnd_ms() { R=$(($1 + RANDOM % ($2 - $1 + 1))); } # min .. max
xd_log=/dev/null
round=0
failed=0
fail() {
  echo "FAIL (seed $seed, round $round, ${moment:-}): $*"
  [ -s "$work/stderr" ] && { echo "--- program stderr ---"; tail -n 20 "$work/stderr"; }
  [ -n "$keep_going" ] || exit 1
  failed=$((failed + 1))
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  [ -n "$pid" ] && wait "$pid" 2>/dev/null
  pid=
  return 1
}

# start_run PAGE: the page's tab, then its start button (tests/lib/layout.sh).
start_run() {
  xd_click "${TAB_X[$1]}" "$TAB_Y"
  sleep 0.15
  xd_click_centre "${START_BUTTON_RECT[$1]}"
}

read -r -a moments <<<"$moments"
declare -A seen
# One round: start, wait for the window, the moment's input, the request,
# then the end of the program. Returns 1 on a failed round (--keep-going).
one_round() {
  moment=${moments[$((RANDOM % ${#moments[@]}))]}
  seen[$moment]=$((${seen[$moment]:-0} + 1))
  LD_PRELOAD=$preload "$binary" >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  # The window, as soon as it is mapped.
  local found=0
  xd_find_window_of "$pid" 30 || found=$?
  [ "$found" != 2 ] || { fail "the program ended before its window mapped"; return 1; }
  [ "$found" = 0 ] || { fail "no window"; return 1; }
  runs=0
  case $moment in
    map) ;;
    view) rnd_ms 20 1200; sleep_ms "$R" ;;
    idle) rnd_ms 1200 3000; sleep_ms "$R" ;;
    run) rnd_ms 0 1500; sleep_ms "$R"; start_run 1; runs=1; rnd_ms 0 5500; sleep_ms "$R" ;;
    nested) rnd_ms 0 1500; sleep_ms "$R"; start_run 1; rnd_ms 100 4000; sleep_ms "$R"
            start_run 2; runs=2; rnd_ms 0 5500; sleep_ms "$R" ;;
    last) sleep 1; start_run 1; runs=1; rnd_ms 5400 6600; sleep_ms "$R" ;;
  esac
  kill -0 "$pid" 2>/dev/null || { fail "the program ended before the close request"; return 1; }
  "$closer" "$xd_win" || { fail "the close request could not be sent"; return 1; }
  sent=$(ms_now)
  deadline=$((sent + (limit + runs * run_allowance) * 1000))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$(ms_now)" -lt "$deadline" ] || { fail "the close request was lost: the program still runs $(( ($(ms_now) - sent) / 1000 ))s after it"; return 1; }
    sleep 0.05
  done
  wait "$pid"; status=$?
  pid=
  [ "$status" = 0 ] || { fail "the program ended with status $status"; return 1; }
  if grep -Eq 'AddressSanitizer|runtime error:|terminate called|QFATAL|Fatal:' "$work/stderr"; then fail "fault reported"; return 1; fi
  echo "round $round: $moment, ended $(( $(ms_now) - sent )) ms after the request"
}

for round in $(seq 1 "$rounds"); do one_round; done
summary=
for m in "${moments[@]}"; do summary+=" $m ${seen[$m]:-0}"; done
if [ "$failed" -gt 0 ]; then echo "FAIL: $failed of $rounds requests not honoured ($summary )"; exit 1; fi
echo "PASS: $rounds requests, none lost ($summary )"

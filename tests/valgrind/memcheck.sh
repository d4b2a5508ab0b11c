#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory check of the real program under valgrind's memcheck, on an X
# display (a private Xvfb when none is set): start-up, one first-order run,
# one second-order run (the damping moved first), then a close request sent
# the way a window manager sends it (WM_DELETE_WINDOW). Fails when memcheck
# reports a definite leak or a memory error outside the platform's
# libraries (those are listed in platform.supp), when a run does not draw
# its curve, or when the program does not end cleanly after the close.
#
# usage: memcheck.sh <asservissement> <wm_close> [platform.supp]
# Logs are kept in $MEMCHECK_LOG_DIR when it is set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/lib/xdrive.sh
. "$here/../lib/xdrive.sh"
xd_need_display "$0" "$@"
binary=$1
layout_load "$binary" || exit 1
wm_close=$2
supp=${3:-$here/platform.supp}
xd_program_env

work=$(mktemp -d)
xd_dir=$work
xd_poll=1
logs=${MEMCHECK_LOG_DIR:-$work}
mkdir -p "$logs"
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
say() { echo "[$(date +%T)] $*"; }

# study PAGE NAME: shows the page, starts its run, waits for its end and
# checks the chart's response curve.
study() {
  local p=$1 name=$2
  rect_parse "${START_BUTTON_RECT[$p]}"
  xd_click "$rect_cx" "$rect_cy"
  xd_await 60 xd_start_button_hidden "$p" || fail "the $name run did not start"
  xd_await 900 xd_start_button_shown "$p" || fail "the $name run did not end"
  xd_await 30 xd_shot "run$p" || fail "no screenshot"
  [ "$(xd_count "run$p" "${CHART_RECT[$p]}" "$COLOUR_RESPONSE")" -gt 50 ] || fail "no response curve after the $name run"
}
show_page() {
  xd_click "${TAB_X[$1]}" "$TAB_Y"
  xd_await 60 xd_start_button_shown "$1" || fail "the $2 page did not show"
}

rm -f "$logs"/memcheck.*.log
say "starting under memcheck"
valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --num-callers=40 --error-exitcode=99 \
  --keep-debuginfo=yes --child-silent-after-fork=yes \
  --suppressions="$supp" --gen-suppressions=all \
  --log-file="$logs/memcheck.%p.log" "$binary" >"$logs/program.out" 2>&1 &
pid=$!
xd_find_window 300 || fail "no window"
# The scene is drawn in the band once the OpenGL view is up.
xd_await 300 xd_scene_drawn || fail "the scene was never drawn"
say "started; scene drawn"

# First order: its tab, then "Lancer le tracé".
show_page 1 first-order
study 1 first-order
say "first-order run done"

# Second order: its tab, the damping dragged off its stored value, then
# its start button.
show_page 2 second-order
slider_track coefamor
xd_drag "$track_x0" "$track_y" $((track_x0 + 40)) "$track_y" 4
sleep 2
study 2 second-order
[ -z "$(xd_find_visible "$ERROR_REPORT_TITLE")" ] || fail "an error report is on screen"
say "second-order run done"

"$wm_close" "$xd_win" || fail "the close request could not be sent"
status=0
xd_wait_exit "$pid" 600 || fail "the program did not end after the close request"
wait "$pid" || status=$?
pid=
say "program ended with status $status"

verdict=0
for log in "$logs"/memcheck.*.log; do
  if grep -q "definitely lost in" "$log"; then
    echo "definite leaks in $log:"
    grep -A40 "definitely lost in" "$log" | grep -E "definitely lost in|by 0x|at 0x" | head -80 || true
    verdict=1
  fi
  errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -1)
  if [ "${errors:-0}" != 0 ]; then
    echo "$errors memcheck error(s) in $log:"
    grep -E "^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and|Argument)" "$log" | sort | uniq -c | head -20 || true
    verdict=1
  fi
done
grep -h "definitely lost:" "$logs"/memcheck.*.log || true
[ "$status" != 99 ] || verdict=1
[ "$status" = 0 ] || [ "$status" = 99 ] || fail "the program ended with status $status"
[ "$verdict" = 0 ] || fail "memcheck found errors (logs: $logs)"
echo "PASS"

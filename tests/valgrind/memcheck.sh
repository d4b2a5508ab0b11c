#!/usr/bin/env bash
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
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
binary=$1
wm_close=$2
here=$(cd "$(dirname "$0")" && pwd)
supp=${3:-$here/platform.supp}
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb

work=$(mktemp -d)
logs=${MEMCHECK_LOG_DIR:-$work}
mkdir -p "$logs"
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
say() { echo "[$(date +%T)] $*"; }

shot() { rm -f "$work/$1.png"; import -window "$win" "$work/$1.png" 2>/dev/null; }
# Number of pixels of one colour in a region WxH+X+Y of a screenshot.
count() { convert "$work/$1.png" -crop "$2" +repage txt:- | grep -ci "$3" || true; }
pixel() { convert "$work/$1.png" -format "%[hex:p{$2}]" info: 2>/dev/null || true; }
# Waits (up to $1 s) until the command in the remaining arguments succeeds.
await() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 1
  done
}
# Start buttons: hidden during a run (the page's grey shows through).
button_hidden() { shot b && [ "$(count b "$1" '#F0F0F0')" -gt 3000 ]; }
button_shown() { shot b && [ "$(count b "$1" '#F0F0F0')" -lt 3000 ]; }
scene_drawn() {
  shot s || return 1
  local c; c=$(pixel s 437,560)
  [ "$c" != 6495ED ] && [ "$c" != 000000 ] && [ -n "$c" ]
}
drag() { # x y distance: a pointer drag to the right in steps of 10 pixels
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for step in $(seq 10 10 "$3"); do xdotool mousemove --window "$win" $(($1 + step)) "$2"; done
  xdotool mouseup 1
}

rm -f "$logs"/memcheck.*.log
say "starting under memcheck"
valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --num-callers=40 --error-exitcode=99 \
  --keep-debuginfo=yes --child-silent-after-fork=yes \
  --suppressions="$supp" --gen-suppressions=all \
  --log-file="$logs/memcheck.%p.log" "$binary" >"$logs/program.out" 2>&1 &
pid=$!
win=$(timeout 300 xdotool search --sync --name "Etude asservissement" | head -1) || true
[ -n "$win" ] || fail "no window"
# The scene is drawn in the band once the OpenGL view is up.
await 300 scene_drawn || fail "the scene was never drawn"
say "started; scene drawn"

# First order: its tab, then "Lancer le tracé" (105 × 33 at (200, 296)).
button1=105x33+200+296
xdotool mousemove --window "$win" 155 12 click 1
await 60 button_shown "$button1" || fail "the first-order page did not show"
xdotool mousemove --window "$win" 252 312 click 1
await 60 button_hidden "$button1" || fail "the first-order run did not start"
await 900 button_shown "$button1" || fail "the first-order run did not end"
await 30 shot run1 || fail "no screenshot"
[ "$(count run1 449x200+24+80 '#F39C35')" -gt 50 ] || fail "no response curve after the first-order run"
say "first-order run done"

# Second order: its tab, the damping dragged off its stored value, then
# its start button (113 × 33 at (216, 280)).
button2=113x33+216+280
xdotool mousemove --window "$win" 290 12 click 1
await 60 button_shown "$button2" || fail "the second-order page did not show"
drag $((528 + 56 + 5)) $((24 + 56 + 193 + 10)) 40
sleep 2
xdotool mousemove --window "$win" 272 296 click 1
await 60 button_hidden "$button2" || fail "the second-order run did not start"
await 900 button_shown "$button2" || fail "the second-order run did not end"
await 30 shot run2 || fail "no screenshot"
[ "$(count run2 449x200+40+72 '#F39C35')" -gt 50 ] || fail "no response curve after the second-order run"
xdotool search --name '^Erreur$' >/dev/null 2>&1 && fail "an error report is on screen"
say "second-order run done"

"$wm_close" "$win" || fail "the close request could not be sent"
status=0
timeout 600 tail --pid="$pid" -f /dev/null || fail "the program did not end after the close request"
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

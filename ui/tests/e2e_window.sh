#!/usr/bin/env bash
# End to end: starts the real program on the current X display, drives it
# with xdotool (a tab, a slider drag, the start button) and checks
# screenshots of its window: client size, grey layers, blue band, and both
# series drawn in the chart once the run is over.
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$binary" >"$work/log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name "Etude asservissement" | head -1)
[ -n "$win" ] || fail "no window"
sleep 1.5

eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 874 ] && [ "$HEIGHT" = 690 ] || fail "client size ${WIDTH}x${HEIGHT}"

shot() { import -window "$win" "$work/$1.png"; }
# Number of pixels of one colour in a region WxH+X+Y.
count() { convert "$work/$1.png" -crop "$2" +repage txt:- | grep -ci "$3" || true; }
pixel() { convert "$work/$1.png" -format "%[hex:p{$2}]" info:; }

shot start
[ "$(count start 874x380+0+0 '#6495ED')" = 0 ] || fail "the band shows through the top layer"
[ "$(count start 874x54+0+636 '#6495ED')" = 0 ] || fail "the band shows through the bottom layer"
for p in 870,370 870,30 2,379 870,640 2,689; do
  [ "$(pixel start "$p")" = F0F0F0 ] || fail "layer pixel $p is $(pixel start "$p")"
done
for p in 2,380 871,380 2,635 871,635; do
  [ "$(pixel start "$p")" = 6495ED ] || fail "band pixel $p is $(pixel start "$p")"
done

# The tab "système premier ordre", then gain dragged to its right end.
xdotool mousemove --window "$win" 155 12 click 1
sleep 0.3
shot before # the chart with its legend and no lines
# gain: group box at (496, 56) of the page (row 24), slider at (85, 57).
gx=$((496 + 85)); gy=$((24 + 56 + 57 + 10))
xdotool mousemove --window "$win" $((gx + 5)) $gy mousedown 1
for step in $(seq 1 12); do xdotool mousemove --window "$win" $((gx + 5 + step * 10)) $gy; done
xdotool mouseup 1
# vitesseangulaire: at (424, 17) of the page, 169 wide: about a third.
vy=$((24 + 17 + 10))
xdotool mousemove --window "$win" 429 $vy mousedown 1
for step in $(seq 1 6); do xdotool mousemove --window "$win" $((429 + step * 10)) $vy; done
xdotool mouseup 1
# "Lancer le tracé": at (200, 272), 105 × 33.
xdotool mousemove --window "$win" 252 $((24 + 272 + 16)) click 1
sleep 1
shot running
[ "$(count running 105x33+200+296 '#F0F0F0')" -gt 3000 ] || fail "the start button is not hidden during the run"
# The run lasts at least 192 × 30 ms; wait for the button to come back.
for try in $(seq 1 60); do
  shot after
  [ "$(count after 105x33+200+296 '#F0F0F0')" -lt 3000 ] && break
  sleep 0.5
done
# The chart holds both series' ribbons (setpoint 4466A3, response F39C35),
# beyond the legend's swatches seen before the run.
grown() { echo $(( $(count after "$1" "$2") - $(count before "$1" "$2") )); }
[ "$(grown 449x200+24+80 '#4466A3')" -gt 200 ] || fail "no setpoint ribbon"
[ "$(grown 449x200+24+80 '#F39C35')" -gt 200 ] || fail "no response ribbon"
# With the gain at 1 the response climbs to the setpoint, in the upper half.
[ "$(grown 449x90+24+80 '#F39C35')" -gt 100 ] || fail "the response stays low: the drags did not take"
[ "$(count after 105x33+200+296 '#F0F0F0')" -lt 3000 ] || fail "the start button is not back"
kill -0 "$pid" || fail "the program ended"
if grep -E "AddressSanitizer|runtime error:|terminate called" "$work/log"; then fail "sanitizer or runtime report"; fi
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: starts the real program on the current X display, drives it
# with xdotool (a tab, a slider drag, the start button) and checks
# screenshots of its window: client size, grey layers, blue band, and both
# series drawn in the chart once the run is over; and the number of
# software rasteriser threads.
set -euo pipefail
# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "$0")/../../tests/lib/xdrive.sh"
binary=$1
layout_load "$binary" || exit 1
xd_work_dir
fail() { echo "FAIL: $*"; exit 1; }

"$binary" >"$work/log" 2>&1 &
pid=$!
xd_find_window 20 || fail "no window"
sleep 1.5
xd_client_size_ok || fail "client size $xd_client_size"

xd_shot start
[ "$(xd_count start "$TOP_LAYER_RECT" "$COLOUR_BAND")" = 0 ] || fail "the band shows through the top layer"
[ "$(xd_count start "$BOTTOM_LAYER_RECT" "$COLOUR_BAND")" = 0 ] || fail "the band shows through the bottom layer"
right=$((CLIENT_W - 4)) last_row=$((CLIENT_H - 1))
for p in $right,$((BAND_TOP - 10)) $right,30 2,$((BAND_TOP - 1)) $right,$((BAND_BOTTOM + 5)) 2,$last_row; do
  [ "$(xd_pixel start "$p")" = "$COLOUR_PAGE" ] || fail "layer pixel $p is $(xd_pixel start "$p")"
done
for p in 2,$BAND_TOP $((right + 1)),$BAND_TOP 2,$BAND_BOTTOM $((right + 1)),$BAND_BOTTOM; do
  [ "$(xd_pixel start "$p")" = "$COLOUR_BAND" ] || fail "band pixel $p is $(xd_pixel start "$p")"
done

# The tab "système premier ordre", then gain dragged past its right end.
xd_click "${TAB_X[1]}" "$TAB_Y"
sleep 0.3
xd_shot before # the chart with its legend and no lines
slider_track gain
xd_drag "$track_x0" "$track_y" $((track_x0 + 120)) "$track_y" 12
# vitesseangulaire: about a third of its track.
slider_track vitesseangulaire
xd_drag "$track_x0" "$track_y" $((track_x0 + 60)) "$track_y" 6
# "Lancer le tracé".
rect_parse "${START_BUTTON_RECT[1]}"
xd_click "$rect_cx" "$rect_cy"
sleep 1
xd_start_button_hidden 1 || fail "the start button is not hidden during the run"
# The run lasts at least 192 × 30 ms; wait for the button to come back.
xd_await 40 xd_start_button_shown 1 || fail "the start button is not back"
xd_shot after
# The chart holds both series' ribbons beyond the legend's swatches seen
# before the run.
grown() { echo $(($(xd_count after "$1" "$2") - $(xd_count before "$1" "$2"))); }
chart=${CHART_RECT[1]}
[ "$(grown "$chart" "$COLOUR_SETPOINT")" -gt 200 ] || fail "no setpoint ribbon"
[ "$(grown "$chart" "$COLOUR_RESPONSE")" -gt 200 ] || fail "no response ribbon"
# With the gain at 1 the response climbs to the setpoint, in the upper half.
rect_parse "$chart"
[ "$(grown "${rect_w}x90+$rect_x+$rect_y" "$COLOUR_RESPONSE")" -gt 100 ] || fail "the response stays low: the drags did not take"
kill -0 "$pid" || fail "the program ended"
# The scene has drawn: Mesa's software rasteriser runs with at most four
# threads (scene/rasteriserthreads.h), unless the environment chose.
if [ -z "${LP_NUM_THREADS+set}" ]; then
  rasterisers=$(cat /proc/"$pid"/task/*/comm 2>/dev/null | grep -c '^llvmpipe-' || true)
  [ "$rasterisers" -le 4 ] || fail "$rasterisers llvmpipe threads"
fi
if grep -E "AddressSanitizer|runtime error:|terminate called" "$work/log"; then fail "sanitizer or runtime report"; fi
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program where OpenGL cannot draw the scene (CTest runs it under
# each such condition through the environment): it must come up, show the
# band's message instead of the 3D view, carry out a first-order run started
# with real input (xdotool) to its end, with its start button back and its
# final read-out written, end on a close request, and say on its error
# stream, once, why there is no 3D view.
#
#   nogl_run.sh BINARY CLOSER
set -uo pipefail
# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib/xdrive.sh"
binary=$1 closer=$2
layout_load "$binary" || exit 1
work=$(mktemp -d)
xd_dir=$work
xd_log=/dev/null
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program stderr ---"; cat "$work/stderr" 2>/dev/null
  exit 1
}
shot() { xd_shot "$1" || fail "no screenshot (the program is gone?)"; }
alive() { kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the program ended (status $?)"; }; }
# The page-grey pixels over the first-order start button in a screenshot:
# more than START_BUTTON_HIDDEN_GREY while it is hidden (a run in progress).
button_grey() { xd_count "$1" "${START_BUTTON_RECT[1]}" "$COLOUR_PAGE"; }

"$binary" >"$work/stdout" 2>"$work/stderr" &
pid=$!
xd_find_window_of "$pid" 30 || { alive; fail "no window"; }

# The band: the message, in the layers' grey, replaces the 3D view's blue
# once the probe has answered.
band_cleared() { sleep 0.5; alive; shot band; [ "$(xd_count band "$BAND_RECT" "$COLOUR_BAND")" = 0 ]; }
xd_poll=0 xd_await 30 band_cleared || fail "the band still shows the 3D view's blue"
grey=$(xd_count band "$BAND_RECT" "$COLOUR_PAGE")
rect_parse "$BAND_RECT"
[ "$grey" -gt $((rect_w * rect_h * 9 / 10)) ] || fail "the band is not in the window's grey ($grey pixels)"
[ "$(xd_count_dark band "$BAND_RECT")" -gt 200 ] || fail "no message in the band"

# A first-order run: gain and setpoint to their ends (focus on each slider's
# thumb, then End), then "Lancer le tracé".
xd_click "${TAB_X[1]}" "$TAB_Y"; sleep 0.5
for slider in gain vitesseangulaire; do
  slider_track "$slider"
  xd_click "$track_x0" "$track_y"; xd_key_to "$xd_win" End
done
sleep 0.5; shot before
xd_click_centre "${START_BUTTON_RECT[1]}"
sleep 1; alive; shot running
[ "$(button_grey running)" -gt "$START_BUTTON_HIDDEN_GREY" ] || fail "the start button is not hidden during the run"
run_over() { sleep 0.5; alive; shot after; [ "$(button_grey after)" -lt "$START_BUTTON_HIDDEN_GREY" ]; }
xd_poll=0 xd_await 60 run_over || fail "the start button is not back after a minute"
[ "$(xd_differing before after "${FINAL_READOUT_RECT[1]}")" != 0 ] || fail "the final read-out was not written"
chart=${CHART_RECT[1]}
[ "$(xd_count after "$chart" "$COLOUR_RESPONSE")" -gt "$(xd_count before "$chart" "$COLOUR_RESPONSE")" ] ||
  fail "no response drawn"

# A close request ends the program at once.
"$closer" "$xd_win" || fail "the close request could not be sent"
xd_wait_exit "$pid" 10 || fail "the program still runs 10 s after the close request"
wait "$pid"; status=$?; pid=
[ "$status" = 0 ] || fail "the program ended with status $status"

# One line, and only one, about OpenGL: ours.
gl_lines=$(grep -Eic 'opengl|glx|egl|mesa|libgl|dri|shader' "$work/stderr")
[ "$gl_lines" = 1 ] || fail "$gl_lines lines about OpenGL on the error stream, not one"
grep -q '^Vue 3D indisponible, OpenGL : ' "$work/stderr" || fail "the OpenGL line is not the program's own"
echo "PASS: $(grep '^Vue 3D' "$work/stderr")"

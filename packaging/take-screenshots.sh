#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the two screenshots the AppStream metadata shows (and the README):
# each study page after a run, under a virtual display.
#   packaging/take-screenshots.sh [BINARY] [OUTPUT-DIR]
# With SHOTS_LANG=en, the window in English (--lang en) under English
# regional settings (a decimal point): the shots are named en-*.png, and the
# overview page, the exercise window and the analysis window are shot too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/lib/xdrive.sh
. "$root/tests/lib/xdrive.sh"
binary=${1:-$root/build/ui/asservissement}
out=${2:-$root/docs}
xd_need_display "$0" "$binary" "$out"
layout_load "$binary"
xd_program_env
xd_dir=$out
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT

# One run on a page: start, drag each slider from its rest by the pixels
# given (NAME:PIXELS, layout.sh's names), press the start button, wait for
# the run's end (button back), check "Repères" when asked (AIDS=1), then
# the shot.
lang_options=()
locale_env=()
prefix=screenshot-
if [ -n "${SHOTS_LANG:-}" ]; then
  lang_options=(--lang "$SHOTS_LANG")
  prefix=$SHOTS_LANG-
  # the window is found by its title, which is translated
  if [ "$SHOTS_LANG" = en ]; then
    WINDOW_TITLE="Servo-control study"
    # English regional settings: numbers with a decimal point (read by Qt
    # from these variables, whatever locales the system has compiled).
    locale_env=(LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8)
  fi
fi
# start PAGE SLIDER:PIXELS...: the program on that page (0: the overview)
# with its sliders dragged; a run on a study page.
start() {
  local page=$1 slider
  shift
  local page_options=()
  [ "$page" -gt 0 ] && page_options=(--page "${PAGE_OPTION[$page]}")
  env "${locale_env[@]}" "$binary" "${page_options[@]}" "${lang_options[@]}" >/dev/null 2>&1 &
  pid=$!
  xd_find_window 20 || { echo "no window" >&2; exit 1; }
  sleep 1.5
  for slider in "$@"; do
    slider_track "${slider%:*}"
    xd_drag "$track_x0" "$track_y" $((track_x0 + ${slider#*:})) "$track_y" $((${slider#*:} / 10))
  done
  if [ "$page" -gt 0 ]; then
    xd_click_centre "${START_BUTTON_RECT[$page]}"
    sleep 2
    xd_await 30 xd_start_button_shown "$page" || true
  fi
}
stop() {
  kill "$pid"; wait "$pid" 2>/dev/null || true
  pid=
}
shoot() {
  local page=$1 name=$prefix${2#screenshot-}
  shift 2
  start "$page" "$@"
  [ "${AIDS:-0}" = 1 ] && xd_click_centre "${REPERES_RECT[$page]}" && sleep 0.5
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  sleep 0.5
  xd_shot "$name"
  stop
}
# shoot_window PAGE BUTTON TITLE NAME ACTION SLIDER:PIXELS...: after a run
# on the page, the window its button opens (found by its title), once
# ACTION (a function given the window's id) has acted in it.
shoot_window() {
  local page=$1 button=$2 title=$3 name=$prefix${4#screenshot-} action=$5 win
  shift 5
  start "$page" "$@"
  xd_click_centre "$(layout_rect "$button")"
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -1) || true
  [ -n "$win" ] || { echo "no window \"$title\"" >&2; exit 1; }
  sleep 1
  "$action" "$win"
  sleep 0.5
  xd_shot "$name" "$win"
  stop
}
# The exercise window after "Check": answers typed in its fields (the first
# has the focus), Enter, then the pointer's cursor on the curve.
answer_exercise() {
  xd_key_to "$1" 0 period 5 7 Tab 0 period 7 5 Tab 2 period 2 Return
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xd mousemove --window "$1" $((WIDTH * 2 / 5)) $((HEIGHT / 3))
}
# The analysis window on its reduced charts' tab, the third.
analysis_charts() {
  xd_key_to "$1" ctrl+Tab ctrl+Tab
  xd mousemove --window "$1" 1 1
}
# First order: gain 1, time constant about 3, setpoint about 1500.
shoot 1 screenshot-first-order gain:120 tau:50 vitesseangulaire:80
# Second order: gain 1, damping about 0.3, setpoint about 160 degrees.
shoot 2 screenshot-second-order gain2:120 coefamor:20 vitesseangulaire2:70
# The same with their "Repères" (the README shows them).
AIDS=1 shoot 1 screenshot-first-order-aids gain:120 tau:50 vitesseangulaire:80
AIDS=1 shoot 2 screenshot-second-order-aids gain2:120 coefamor:20 vitesseangulaire2:70
if [ -n "${SHOTS_LANG:-}" ]; then
  shoot 0 screenshot-overview
  shoot_window 1 boutonexercice "first order: propeller" screenshot-exercise answer_exercise gain:120 tau:50 vitesseangulaire:80
  shoot_window 2 boutonanalyse2 "Analysis of the second-order" screenshot-analysis analysis_charts gain2:120 coefamor:20 vitesseangulaire2:70
  echo "written: $out/$prefix{overview,first-order,second-order,first-order-aids,second-order-aids,exercise,analysis}.png"
else
  echo "written: $out/screenshot-{first,second}-order{,-aids}.png"
fi

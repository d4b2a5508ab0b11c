#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the two screenshots the AppStream metadata shows (and the README):
# each study page after a run, under a virtual display.
#   packaging/take-screenshots.sh [BINARY] [OUTPUT-DIR]
# With SHOTS_LANG=en, the window in English (--lang en): the shots are named
# en-*.png, and the overview page is shot too.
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
prefix=screenshot-
if [ -n "${SHOTS_LANG:-}" ]; then
  lang_options=(--lang "$SHOTS_LANG")
  prefix=$SHOTS_LANG-
  # the window is found by its title, which is translated
  [ "$SHOTS_LANG" = en ] && WINDOW_TITLE="Servo-control study"
fi
shoot() {
  local page=$1 name=$prefix${2#screenshot-} slider
  shift 2
  local page_options=()
  [ "$page" -gt 0 ] && page_options=(--page "${PAGE_OPTION[$page]}")
  "$binary" "${page_options[@]}" "${lang_options[@]}" >/dev/null 2>&1 &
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
  [ "${AIDS:-0}" = 1 ] && xd_click_centre "${REPERES_RECT[$page]}" && sleep 0.5
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  sleep 0.5
  xd_shot "$name"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  pid=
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
  echo "written: $out/$prefix{overview,first-order,second-order,first-order-aids,second-order-aids}.png"
else
  echo "written: $out/screenshot-{first,second}-order{,-aids}.png"
fi

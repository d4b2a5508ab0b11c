#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window with the analysis never opened, against a reference build
# of the program without it: the top layer (the pages) and the scene bar
# pixel for pixel the same at start and on each study page before and
# after a run, the rectangles of the buttons added to the pages' free space
# ("Analyse…" and the like) left out. A caret blinking in a field is
# taken in either phase.
#   unchanged_window.sh REFERENCE_BINARY BINARY
set -euo pipefail
# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "$0")/../../../tests/lib/xdrive.sh"
reference=$1 binary=$2
xd_work_dir
fail() { echo "FAIL: $*"; exit 1; }
layout_load "$binary"

# Both pictures with the added buttons (boutonexercice, boutonanalyse2…)
# painted over in black.
masks=()
for name in "${!CONTROL[@]}"; do
  [[ $name =~ ^bouton ]] || continue
  read -r x y w h <<<"${CONTROL[$name]}"
  masks+=(-draw "rectangle $x,$y,$((x + w - 1)),$((y + h - 1))")
done
[ ${#masks[@]} -gt 0 ] || fail "no added button in $binary --dump-layout"
masked() { convert "$xd_dir/$1.png" -fill black "${masks[@]}" "$xd_dir/$1-masked.png"; }

start() {
  "$1" "${@:2}" >"$work/log" 2>&1 &
  pid=$!
  xd_find_window 30 || fail "no window for $1"
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  sleep 2
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }
# The window's layers (not the moving band) once two shots in a row agree;
# then, as NAME-other, the other phase of a blinking text caret if a shot
# within the next second and a half catches it.
band_blanked() {
  xd_shot "$1"
  convert "$xd_dir/$1.png" -fill black -draw "rectangle 0,$BAND_TOP,$CLIENT_W,$((BAND_BOTTOM - 1))" "$xd_dir/$1.png"
}
layers() {
  rm -f "$xd_dir/$1-other.png"
  for _ in $(seq 1 20); do
    band_blanked "$1"; sleep 0.5; band_blanked "$1-next"
    if [ "$(xd_differing "$1" "$1-next")" = 0 ]; then
      for _ in 1 2 3 4 5; do
        sleep 0.3; band_blanked "$1-next"
        [ "$(xd_differing "$1" "$1-next")" = 0 ] || { mv "$xd_dir/$1-next.png" "$xd_dir/$1-other.png"; break; }
      done
      return
    fi
  done
  fail "the window does not settle"
}
run_page() { # page: starts the page's run and waits for its end
  rect_parse "${START_BUTTON_RECT[$1]}"
  xd_click "$rect_cx" "$rect_cy"
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  for _ in $(seq 1 100); do xd_start_button_hidden "$1" && break; sleep 0.1; done
  for _ in $(seq 1 300); do xd_start_button_shown "$1" && break; sleep 0.1; done
  sleep 1
}
# Pictures of one program: at start, then each study page before and after its run.
pictures() {
  local program=$1 tag=$2
  start "$program"
  layers "$tag-start"
  stop
  for page in 1 2; do
    start "$program" --page "${PAGE_OPTION[$page]}"
    layers "$tag-page$page"
    run_page "$page"
    layers "$tag-run$page"
    stop
  done
}
pictures "$reference" ref
pictures "$binary" new
# Each shot of the program against the reference's, in either phase of a
# caret that blinks in both.
for shot in start page1 run1 page2 run2; do
  fewest=
  for r in "ref-$shot" "ref-$shot-other"; do
    [ -f "$xd_dir/$r.png" ] || continue
    for n in "new-$shot" "new-$shot-other"; do
      [ -f "$xd_dir/$n.png" ] || continue
      masked "$r"; masked "$n"
      differing=$(xd_differing "$r-masked" "$n-masked")
      [ -z "$fewest" ] || [ "$differing" -lt "$fewest" ] && fewest=$differing
    done
  done
  echo "$shot: $fewest differing pixels"
  [ "$fewest" = 0 ] || { cp "$xd_dir/ref-$shot.png" "$xd_dir/new-$shot.png" /tmp/ 2>/dev/null || true; fail "$shot differs from the reference in $fewest pixels"; }
done
echo PASS

# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034  # read by the scripts that source this file
# Where things are in the main window, for the scripts that drive the real
# program: client-area pixels, origin at the client area's top-left corner.
# Pages: 0 présentation, 1 système premier ordre, 2 système second ordre.
# Regions are ImageMagick geometries WxH+X+Y.
#
# The geometry comes from the program itself: layout_load BINARY runs
# `BINARY --dump-layout` (one line name,x,y,w,h per control, without
# showing the window) and sets the variables below; call it once the
# binary is known, before using them. What the program does not know
# (colours, where to rest the pointer, titles) is written here.

WINDOW_TITLE="Etude asservissement"
ERROR_REPORT_TITLE='^Erreur$'   # the modal box of an error report

# A point of the band that the cleared band shows in cornflower and the
# drawn scene covers.
SCENE_PROBE_X=437 SCENE_PROBE_Y=560
# Where the pointer rests out of the way: over the band, off the charts.
POINTER_REST_X=437 POINTER_REST_Y=500

# Colours (RRGGBB).
COLOUR_PAGE=F0F0F0       # the pages' and layers' grey
COLOUR_BAND=6495ED       # the band before the scene is drawn
COLOUR_SETPOINT=4466A3   # setpoint series and its legend swatch
COLOUR_RESPONSE=F39C35   # response series and its legend swatch

# The value of --page that opens each study page.
PAGE_OPTION=("" premier second)
# More page-grey pixels than this in a start button's rectangle: the button
# is hidden (a run is in progress).
START_BUTTON_HIDDEN_GREY=3000
# The part of a "Repères" check box that its box and caption cover.
REPERES_CAPTION_W=60

# The sliders in a fixed order (a seeded random pick must not depend on the
# order of an associative array).
SLIDER_NAMES=(vitesseangulaire gain tau vitesseangulaire2 gain2 tau2 coefamor rotationsousmarin inclinaisonlampe)

# Set by layout_load:
#   CONTROL[name]="x y w h" for every named control of the window
#   CLIENT_W CLIENT_H; BAND_TOP BAND_BOTTOM (the scene's band: the rows
#   between the two grey layers); TOP_LAYER_RECT BOTTOM_LAYER_RECT BAND_RECT
#   TAB_X TAB_Y, TAB_PROBE_X TAB_PROBE_Y: the centre of each page's tab, and
#     a point of it that is the lightest when its page is selected
#   PRESENTATION_TAB_X PRESENTATION_TAB_Y: the presentation page's two tabs
#   by page (index 1 and 2): START_BUTTON_RECT ("Lancer le tracé": tracer,
#     tracer2), REPERES_RECT (the "Repères" box and caption), CHART_RECT,
#     FINAL_READOUT_RECT (frequencefinale, valeuranglefinal)
#   SLIDER[name]="page x y width" (page 0: the scene's bar, always shown;
#     sliders are 20 high)
declare -A CONTROL=() SLIDER=()

# layout_load BINARY: reads the window's layout from the program.
layout_load() {
  local dump name x y w h s t page=0
  dump=$(QT_QPA_PLATFORM=offscreen "$1" --dump-layout 2>/dev/null) || dump=
  if [ -z "$dump" ]; then
    echo "layout.sh: no layout from $1 --dump-layout" >&2
    return 1
  fi
  CONTROL=() SLIDER=()
  # The controls come in the window's tree order (pages in any order):
  # each page's controls follow the page's own line.
  while IFS=, read -r name x y w h; do
    CONTROL[$name]="$x $y $w $h"
    case $name in
      presentation) page=0 ;;
      systeme1ordre) page=1 ;;
      systeme2ordre) page=2 ;;
      Layer3D2) page=0 ;;
    esac
    for s in "${SLIDER_NAMES[@]}"; do
      [ "$s" = "$name" ] && SLIDER[$name]="$page $x $y $w"
    done
  done <<<"$dump"
  local top bottom t0 t1 t2 c0 c1
  read -r _ _ CLIENT_W top <<<"${CONTROL[Layer3D1]}"
  read -r _ bottom _ h <<<"${CONTROL[Layer3D2]}"
  CLIENT_H=$((bottom + h))
  BAND_TOP=$top BAND_BOTTOM=$((bottom - 1))
  TOP_LAYER_RECT=${CLIENT_W}x${BAND_TOP}+0+0
  BOTTOM_LAYER_RECT=${CLIENT_W}x$((CLIENT_H - BAND_BOTTOM - 1))+0+$((BAND_BOTTOM + 1))
  BAND_RECT=${CLIENT_W}x$((BAND_BOTTOM - BAND_TOP + 1))+0+$BAND_TOP
  TAB_X=() TAB_PROBE_X=() PRESENTATION_TAB_X=()
  for t in 0 1 2; do
    read -r x y w h <<<"${CONTROL[TabControl1.$t]}"
    TAB_X+=($((x + w / 2))) TAB_PROBE_X+=($((x + 5)))
    TAB_Y=$((y + h / 2)) TAB_PROBE_Y=$((y + 4))
  done
  for t in 0 1; do
    read -r x y w h <<<"${CONTROL[TabControl2.$t]}"
    PRESENTATION_TAB_X+=($((x + w / 2))) PRESENTATION_TAB_Y=$((y + h / 2))
  done
  START_BUTTON_RECT=("" "$(layout_rect tracer)" "$(layout_rect tracer2)")
  CHART_RECT=("" "$(layout_rect Chart1)" "$(layout_rect Chart2)")
  FINAL_READOUT_RECT=("" "$(layout_rect frequencefinale)" "$(layout_rect valeuranglefinal)")
  REPERES_RECT=("")
  for name in reperes reperes2; do
    read -r x y w h <<<"${CONTROL[$name]}"
    REPERES_RECT+=("${REPERES_CAPTION_W}x$h+$x+$y")
  done
}

# layout_rect NAME: the control's region WxH+X+Y.
layout_rect() {
  local x y w h
  read -r x y w h <<<"${CONTROL[$1]}"
  echo "${w}x$h+$x+$y"
}

# rect_parse RECT: sets rect_w, rect_h, rect_x, rect_y and the centre
# rect_cx, rect_cy of a region WxH+X+Y.
rect_parse() {
  IFS='x+' read -r rect_w rect_h rect_x rect_y <<<"$1"
  rect_cx=$((rect_x + rect_w / 2)) rect_cy=$((rect_y + rect_h / 2))
}
# slider_track NAME: sets track_page, the ends of its track track_x0 and
# track_x1 (5 pixels in from each end) and its middle row track_y.
slider_track() {
  local x y w
  read -r track_page x y w <<<"${SLIDER[$1]}"
  track_x0=$((x + 5)) track_x1=$((x + w - 5)) track_y=$((y + 10))
}

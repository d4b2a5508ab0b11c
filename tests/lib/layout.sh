# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034  # read by the scripts that source this file
# Where things are in the main window, for the scripts that drive the real
# program: client-area pixels, origin at the client area's top-left corner.
# Pages: 0 présentation, 1 système premier ordre, 2 système second ordre.
# Regions are ImageMagick geometries WxH+X+Y.

WINDOW_TITLE="Etude asservissement"
ERROR_REPORT_TITLE='^Erreur$'   # the modal box of an error report

CLIENT_W=874 CLIENT_H=690
# The scene's band: the rows between the two grey layers.
BAND_TOP=380 BAND_BOTTOM=635
TOP_LAYER_RECT=${CLIENT_W}x${BAND_TOP}+0+0
BOTTOM_LAYER_RECT=${CLIENT_W}x$((CLIENT_H - BAND_BOTTOM - 1))+0+$((BAND_BOTTOM + 1))
BAND_RECT=${CLIENT_W}x$((BAND_BOTTOM - BAND_TOP + 1))+0+$BAND_TOP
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

# Tabs, by page, along the top row; the selected one is the lightest at
# TAB_PROBE_X (one point per tab, row TAB_PROBE_Y).
TAB_X=(43 155 292) TAB_Y=12
TAB_PROBE_X=(5 91 230) TAB_PROBE_Y=4
# The value of --page that opens each study page.
PAGE_OPTION=("" premier second)
# The presentation page's two tabs.
PRESENTATION_TAB_X=(46 138) PRESENTATION_TAB_Y=36

# Start buttons ("Lancer le tracé": tracer, tracer2) and charts, by page.
START_BUTTON_RECT=("" 105x33+200+296 113x33+216+280)
# The "Repères" check box of each study page: its box and caption.
REPERES_RECT=("" 60x20+24+288 60x20+16+282)
# More page-grey pixels than this in a start button's rectangle: the button
# is hidden (a run is in progress).
START_BUTTON_HIDDEN_GREY=3000
CHART_RECT=("" 449x200+24+80 449x200+40+72)
# The final read-outs (frequencefinale, valeuranglefinal), written at the
# end of a run, by page.
FINAL_READOUT_RECT=("" 100x22+672+272 100x22+688+320)

# Sliders: page (0 = the scene's bar, always shown), x, y, width; 20 high.
declare -A SLIDER=(
  [vitesseangulaire]="1 424 41 169"
  [gain]="1 581 137 100"
  [tau]="1 581 201 100"
  [vitesseangulaire2]="2 336 33 169"
  [gain2]="2 613 137 100"
  [tau2]="2 613 201 100"
  [coefamor]="2 584 273 97"
  [rotationsousmarin]="0 200 654 161"
  [inclinaisonlampe]="0 656 654 161"
)
# The same, in a fixed order (a seeded random pick must not depend on the
# order of an associative array).
SLIDER_NAMES=(vitesseangulaire gain tau vitesseangulaire2 gain2 tau2 coefamor rotationsousmarin inclinaisonlampe)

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

# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Driving the real program's window from a script: finding it, input at
# client coordinates (xdotool), screenshots and pixel counts (ImageMagick),
# waiting for a condition, the script's own options. Sourced by every
# script that drives the real program (tests, soak, memory check, package
# check, performance report, screenshots); sources layout.sh, which says
# where the controls are.
#
# State the caller sets or reads:
#   xd_win   the window (set by xd_find_window)
#   xd_dir   where xd_shot keeps its screenshots (NAME.png)
#   xd_log   where xdotool's complaints go (unset: standard error)
#   xd_poll  seconds between two tries of xd_await (default 0.5)
# Hooks the caller may define after sourcing:
#   xd_input_failed ARGS  called when an xdotool command fails; its status
#                         is the input function's (default: 1)
#   xd_drag_pause         called between two moves of a drag; may put extra
#                         xdotool words (e.g. sleep 0.2) in the array xd_pause

# shellcheck source=tests/lib/layout.sh
. "$(dirname "${BASH_SOURCE[0]}")/layout.sh"

xd_win=${xd_win:-}
xd_dir=${xd_dir:-.}

# xd_need_display SCRIPT ARGS...: when there is no X display, runs the
# script again on a private Xvfb (and does not return).
# The server keeps running between two clients (-noreset): see
# xd_hold_display.
xd_need_display() {
  [ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}
# xd_hold_display: keeps a client of our own connected to the display until
# xd_release_display. An X server started without -noreset resets when its
# last client leaves, and refuses connections while it does: a script that
# starts the program again the moment it has ended would see that start
# fail with "could not connect to display".
xd_hold_pid=
xd_hold_display() {
  xprop -root -spy _ASSERV_HOLD_DISPLAY >/dev/null 2>&1 &
  xd_hold_pid=$!
}
xd_release_display() {
  [ -z "$xd_hold_pid" ] || kill "$xd_hold_pid" 2>/dev/null
  xd_hold_pid=
}
# The program's environment: X11 and Mesa's software OpenGL.
xd_program_env() { export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb; }

# xd_options NAMES ARGS...: reads the options --NAME VALUE into the variable
# NAME (dashes become underscores), for each NAME of the space-separated
# list NAMES; a NAME written NAME! is a flag without a value, set to 1.
# Fails with status 2, saying why on standard error, at any other argument.
xd_options() {
  local names=" $1 " name
  shift
  while [ $# -gt 0 ]; do
    name=${1#--}
    if [[ $1 == --* && $names == *" $name! "* ]]; then
      printf -v "${name//-/_}" 1; shift
    elif [[ $1 != --* || $names != *" $name "* ]]; then
      echo "unknown argument: $1" >&2; return 2
    elif [ $# -lt 2 ]; then
      echo "no value after $1" >&2; return 2
    else
      printf -v "${name//-/_}" '%s' "$2"; shift 2
    fi
  done
}

# xd_work_dir: a new temporary folder in work and xd_dir; at exit, the
# program whose process id is in pid (when set) is ended (SIGTERM) and the
# folder removed.
xd_work_dir() {
  work=$(mktemp -d) || return
  xd_dir=$work pid=
  trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$xd_dir"' EXIT
}

# ---------------------------------------------------------------------------
# Windows.

# xd_find_window SECONDS: waits until the program's window is mapped and sets
# xd_win; fails when none is mapped in time.
xd_find_window() {
  xd_win=$(timeout "$1" xdotool search --sync --onlyvisible --name "$WINDOW_TITLE" 2>/dev/null | head -1)
  [ -n "$xd_win" ]
}
# xd_find_window_of PID SECONDS: the same for the window of that process,
# looked for every 10 ms (a close request can follow the mapping at once);
# fails with status 1 when none is mapped in time, 2 as soon as the process
# has ended.
xd_find_window_of() {
  local end=$((SECONDS + $2))
  until xd_win=$(xdotool search --onlyvisible --pid "$1" --name "$WINDOW_TITLE" 2>/dev/null | head -1) &&
        [ -n "$xd_win" ]; do
    kill -0 "$1" 2>/dev/null || return 2
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.01
  done
}
# xd_find_visible TITLE-REGEX: prints the first mapped window of that title.
xd_find_visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# xd_windows_of PID: the mapped windows of a process, one a line.
xd_windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
# xd_client_geometry: sets xd_client_x, xd_client_y (the client area's
# origin on the screen), xd_client_w and xd_client_h.
# shellcheck disable=SC2034  # the unused fields of the geometry; the results
xd_client_geometry() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$xd_win")"
  xd_client_x=$X xd_client_y=$Y xd_client_w=$WIDTH xd_client_h=$HEIGHT
}
# xd_client_size_ok: whether the client area is CLIENT_W × CLIENT_H (the
# size seen is left in xd_client_size).
xd_client_size_ok() {
  xd_client_geometry
  xd_client_size=${xd_client_w}x${xd_client_h}
  [ "$xd_client_size" = "${CLIENT_W}x${CLIENT_H}" ]
}
# xd_wait_exit PID SECONDS: waits until the process has ended; fails when it
# is still there after SECONDS.
xd_wait_exit() { timeout "$2" tail --pid="$1" -f /dev/null; }

# ---------------------------------------------------------------------------
# Input, at client coordinates of xd_win.

xd_input_failed() { return 1; }
xd() {
  if [ -n "${xd_log:-}" ]; then xdotool "$@" >/dev/null 2>>"$xd_log"; else xdotool "$@" >/dev/null; fi ||
    xd_input_failed "$@"
}
xd_move() { xd mousemove --window "$xd_win" "$1" "$2"; }
# xd_click X Y [BUTTON [REPEAT]]  (buttons 4 and 5: the wheel)
xd_click() { xd mousemove --window "$xd_win" "$1" "$2" click --repeat "${4:-1}" "${3:-1}"; }
# xd_drag X0 Y0 X1 Y1 STEPS [BUTTON]: press at the first point, STEPS moves
# along the straight line to the second, release there.
xd_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 n=$5 b=${6:-1} i moves=()
  for ((i = 1; i <= n; i++)); do
    moves+=(mousemove --window "$xd_win" $((x0 + (x1 - x0) * i / n)) $((y0 + (y1 - y0) * i / n)))
    if declare -F xd_drag_pause >/dev/null; then
      xd_pause=(); xd_drag_pause; moves+=("${xd_pause[@]}")
    fi
  done
  xd mousemove --window "$xd_win" "$x0" "$y0" mousedown "$b" "${moves[@]}" mouseup "$b"
}
# xd_click_centre RECT: a click at the middle of a region WxH+X+Y.
xd_click_centre() { rect_parse "$1"; xd_click "$rect_cx" "$rect_cy"; }
# xd_key_to WINDOW KEY...: gives WINDOW the focus, then presses the keys
# (xdotool names: Left, Return, shift+Tab, …) 30 ms apart.
xd_key_to() { local w=$1; shift; xd windowfocus --sync "$w" && xd key --delay 30 "$@"; }

# ---------------------------------------------------------------------------
# Pictures of the client area (no window manager: the window is the client).

# xd_shot NAME [WINDOW]: screenshot of the window (default xd_win) into
# $xd_dir/NAME.png.
xd_shot() {
  rm -f "$xd_dir/$1.png"
  timeout 10 import -window "${2:-$xd_win}" "$xd_dir/$1.png" 2>/dev/null
}
# xd_shot_region NAME REGION: screenshot of a region of xd_win only.
xd_shot_region() {
  rm -f "$xd_dir/$1.png"
  timeout 10 import -window "$xd_win" -crop "$2" +repage "$xd_dir/$1.png" 2>/dev/null
}
# xd_differing NAME NAME [REGION]: how many pixels differ between two
# screenshots (in the region only, when given).
xd_differing() {
  compare -metric AE ${3:+-crop "$3"} "$xd_dir/$1.png" "$xd_dir/$2.png" null: 2>&1 || true
}
# xd_count_in IMAGE REGION RRGGBB: pixels of exactly that colour in the
# region (IMAGE "-": read from standard input).
xd_count_in() {
  convert "$1" -crop "$2" +repage -alpha off -fill black +opaque "#$3" -fill white -opaque "#$3" \
    -format "%[fx:round(mean*w*h)]" info: 2>/dev/null
}
xd_count() { xd_count_in "$xd_dir/$1.png" "$2" "$3"; }
# xd_count_dark NAME REGION: pixels of a screenshot's region darker than a
# quarter of full brightness (text, lines).
xd_count_dark() {
  convert "$xd_dir/$1.png" -crop "$2" +repage -colorspace gray -threshold 25% -negate \
    -format "%[fx:round(mean*w*h)]" info: 2>/dev/null
}
# xd_count_now REGION RRGGBB: the same on the window as it is now.
xd_count_now() { timeout 10 import -window "$xd_win" miff:- 2>/dev/null | xd_count_in - "$1" "$2"; }
# xd_pixel NAME X,Y: colour (RRGGBB) of one pixel of a screenshot.
xd_pixel() { convert "$xd_dir/$1.png" -format "%[hex:p{$2}]" info: 2>/dev/null; }
# xd_pixels_now X,Y...: colours of a few pixels of the window as it is now,
# from one screenshot, on one line.
xd_pixels_now() {
  local p format=
  for p in "$@"; do format+="%[hex:p{$p}] "; done
  timeout 10 import -window "$xd_win" -format "${format% }" info: 2>/dev/null
}

# xd_await SECONDS COMMAND...: runs the command every xd_poll seconds until
# it succeeds; fails when SECONDS have passed.
xd_await() {
  local end=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep "${xd_poll:-0.5}"
  done
}

# ---------------------------------------------------------------------------
# What the window shows.

# xd_start_button PAGE: 0 when the page's start button is shown, 1 when it
# is hidden (a run is in progress), 2 when there is no picture of the window.
xd_start_button() {
  local grey
  grey=$(xd_count_now "${START_BUTTON_RECT[$1]}" "$COLOUR_PAGE")
  [[ $grey =~ ^[0-9]+$ ]] || return 2
  [ "$grey" -gt "$START_BUTTON_HIDDEN_GREY" ] && return 1
  return 0
}
xd_start_button_shown() { xd_start_button "$1"; }
xd_start_button_hidden() { local s=0; xd_start_button "$1" || s=$?; [ "$s" = 1 ]; }
# xd_scene_drawn: whether the scene covers the band's probe point.
xd_scene_drawn() {
  local c
  c=$(xd_pixels_now "$SCENE_PROBE_X,$SCENE_PROBE_Y")
  [ -n "$c" ] && [ "$c" != "$COLOUR_BAND" ] && [ "$c" != 000000 ]
}

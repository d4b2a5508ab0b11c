#!/usr/bin/env bash
# Takes the two screenshots the AppStream metadata shows (and the README):
# each study page after a run, under a virtual display.
#   packaging/take-screenshots.sh [BINARY] [OUTPUT-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/ui/asservissement}
out=${2:-$root/docs}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$binary" "$out"
fi
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT

# Drags the slider whose handle rests at (x, y) by dx pixels: "x,y,dx".
drag() {
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for step in $(seq 1 "$(( $3 / 10 ))"); do xdotool mousemove --window "$win" $(( $1 + step * 10 )) "$2"; done
  xdotool mouseup 1
}

# One run on a page: start, set the sliders, press the start button, wait
# for the run's end (button back), then the shot. Coordinates are the
# window's: the tab strip is 24 pixels high.
shoot() {
  local page=$1 file=$2 button=$3
  shift 3
  "$binary" --page "$page" >/dev/null 2>&1 &
  pid=$!
  win=$(timeout 20 xdotool search --sync --name "Etude asservissement" | head -1)
  sleep 1.5
  for slider in "$@"; do drag ${slider//,/ }; done
  xdotool mousemove --window "$win" ${button/,/ } click 1
  sleep 2
  # The button is hidden during the run (its area plain grey).
  for _ in $(seq 1 60); do
    import -window "$win" "$out/$file"
    [ "$(convert "$out/$file" -crop 100x30+$(( ${button%,*} - 50 ))+$(( ${button#*,} - 15 )) +repage txt:- |
         grep -ci '#F0F0F0')" -lt 2900 ] && break
    sleep 0.5
  done
  xdotool mousemove --window "$win" 860 370
  sleep 0.5
  import -window "$win" "$out/$file"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  pid=
}

# First order: gain 1, time constant about 3, setpoint about 1500.
shoot premier screenshot-first-order.png 252,312 586,147,120 586,211,50 429,51,80
# Second order: gain 1, damping about 0.3, setpoint about 160 degrees.
shoot second screenshot-second-order.png 272,296 618,147,120 589,283,20 341,43,70
echo "written: $out/screenshot-first-order.png $out/screenshot-second-order.png"

#!/usr/bin/env bash
# The real program where OpenGL cannot draw the scene (CTest runs it under
# each such condition through the environment): it must come up, show the
# band's message instead of the 3D view, carry out a first-order run started
# with real input (xdotool) to its end, with its start button back and its
# final read-out written, end on a close request, and say on its error
# stream, once, why there is no 3D view.
#
#   nogl_run.sh BINARY CLOSER
set -uo pipefail
binary=$1 closer=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program stderr ---"; cat "$work/stderr" 2>/dev/null
  exit 1
}
x() { xdotool "$@" >/dev/null 2>&1; }
shot() { timeout 10 import -window "$win" "$work/$1.png" 2>/dev/null || fail "no screenshot (the program is gone?)"; }
# Pixels of one colour (RRGGBB) in a region WxH+X+Y of a screenshot.
count() {
  convert "$work/$1.png" -crop "$2" +repage -alpha off -fill black +opaque "#$3" -fill white -opaque "#$3" \
    -format "%[fx:round(mean*w*h)]" info:
}
# Pixels darker than a quarter of full brightness in a region.
dark() { convert "$work/$1.png" -crop "$2" +repage -colorspace gray -threshold 25% -negate -format "%[fx:round(mean*w*h)]" info:; }
alive() { kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the program ended (status $?)"; }; }

"$binary" >"$work/stdout" 2>"$work/stderr" &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name "Etude asservissement" 2>/dev/null | head -1)
[ -n "$win" ] || { alive; fail "no window"; }

# The band (874 x 256 at y 380): the message, in the layers' grey, replaces
# the 3D view's blue once the probe has answered.
band=874x256+0+380
for _ in $(seq 1 60); do
  sleep 0.5; alive; shot band
  [ "$(count band "$band" 6495ED)" = 0 ] && break
done
[ "$(count band "$band" 6495ED)" = 0 ] || fail "the band still shows the 3D view's blue"
grey=$(count band "$band" F0F0F0)
[ "$grey" -gt $((874 * 256 * 9 / 10)) ] || fail "the band is not in the window's grey ($grey pixels)"
[ "$(dark band "$band")" -gt 200 ] || fail "no message in the band"

# A first-order run: gain and setpoint to their ends (focus on each slider's
# thumb, then End), then "Lancer le tracé".
x windowfocus --sync "$win"
x mousemove --window "$win" 155 12 click 1; sleep 0.5
x mousemove --window "$win" 584 147 click 1; x key End    # gain
x mousemove --window "$win" 427 51 click 1; x key End     # vitesseangulaire
sleep 0.5; shot before
readout=100x22+672+272 button=105x33+200+296
x mousemove --window "$win" 252 312 click 1
sleep 1; alive; shot running
[ "$(count running "$button" F0F0F0)" -gt 3000 ] || fail "the start button is not hidden during the run"
for _ in $(seq 1 120); do
  sleep 0.5; alive; shot after
  [ "$(count after "$button" F0F0F0)" -lt 3000 ] && break
done
[ "$(count after "$button" F0F0F0)" -lt 3000 ] || fail "the start button is not back after a minute"
[ "$(compare -metric AE -crop "$readout" "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ] ||
  fail "the final read-out was not written"
[ "$(count after 449x200+24+80 F39C35)" -gt "$(count before 449x200+24+80 F39C35)" ] || fail "no response drawn"

# A close request ends the program at once.
"$closer" "$win" || fail "the close request could not be sent"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 10 s after the close request"
wait "$pid"; status=$?; pid=
[ "$status" = 0 ] || fail "the program ended with status $status"

# One line, and only one, about OpenGL: ours.
gl_lines=$(grep -Eic 'opengl|glx|egl|mesa|libgl|dri|shader' "$work/stderr")
[ "$gl_lines" = 1 ] || fail "$gl_lines lines about OpenGL on the error stream, not one"
grep -q '^Vue 3D indisponible, OpenGL : ' "$work/stderr" || fail "the OpenGL line is not the program's own"
echo "PASS: $(grep '^Vue 3D' "$work/stderr")"

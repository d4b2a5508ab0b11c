#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Random-input soak of the real program.
#
# Starts asservissement on the current X display (under xvfb-run when there
# is none) and feeds it a seeded random stream of real input: clicks and
# drags anywhere in the window (left and right button, wheel), slider drags,
# tab switches, keys, the charts' and read-outs' context menus (closed
# again, or an entry taken: copy, or a save or print dialog closed again),
# start-button clicks on both study pages (also a second-order run started
# inside a first-order run), with random waits so that runs overlap with
# everything else. It fails when the program dies,
# reports a sanitizer error or an uncaught exception, shows an error report,
# stops answering (a tab click must change the window within a second:
# two slower answers are allowed for a shared machine's stalls, none over
# 10 s; a menu or dialog the soak opens must come up and close again), or a run
# never ends. At the end, with no run in progress, both start buttons
# must be on screen and, after one last run on each page with a setpoint
# that is not 0 (its reading aids, kept runs and zoom then taken off, each
# awaited on screen), each chart must show both series' colours. Last, a
# close request (WM_DELETE_WINDOW) is sent during a run:
# the run(s) must complete and the program must then end by itself, with
# status 0.
#
#   soak.sh --binary PATH --closer PATH [--events N] [--seed S]
#           [--run-limit SECONDS] [--exit-limit SECONDS] [--keep DIR]
#
# The seed is printed first; the same seed replays the same input stream
# (the program's timing, and so the interleaving, still varies).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/lib/xdrive.sh
. "$here/../lib/xdrive.sh"
binary=
closer=
events=300
seed=20240611
run_limit=60   # seconds from a start click until that page's button is back
exit_limit=15  # seconds from the close request until the program has ended
keep=
xd_options "binary closer events seed run-limit exit-limit keep" "$@" || exit 2
[ -x "$binary" ] && [ -x "$closer" ] || { echo "usage: $0 --binary PATH --closer PATH [--events N] [--seed S]" >&2; exit 2; }
[[ $events =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]] || { echo "events and seed are whole numbers" >&2; exit 2; }
binary=$(realpath "$binary"); closer=$(realpath "$closer")

xd_need_display "$0" --binary "$binary" --closer "$closer" --events "$events" \
  --seed "$seed" --run-limit "$run_limit" --exit-limit "$exit_limit" ${keep:+--keep "$keep"}
layout_load "$binary" || exit 1

echo "seed $seed"
echo "events $events"
RANDOM=$seed

xd_program_env
# Sanitizer builds: any report ends the program with a failure and a stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}halt_on_error=1:print_stacktrace=1:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
# The project's one list of platform-library leaks (scripts/lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/../../scripts/lsan.supp:print_suppressions=0"

work=$(mktemp -d)
xd_dir=$work
xd_log=/dev/null
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Clock in milliseconds, without a process per reading.
ms_now() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
t0=$(ms_now)
elapsed() { local d=$(($(ms_now) - t0)); printf '%d.%d' $((d / 1000)) $((d % 1000 / 100)); }
event_no=0
fail() {
  echo "FAIL (seed $seed, event $event_no, ${SECONDS}s): $*"
  # What the screen showed (kept with --keep).
  if [ -n "$keep" ] && [ -n "${xd_win:-}" ]; then xd_shot fail-screen root; fi
  if [ -s "$work/stderr" ]; then echo "--- program stderr (last 40 lines) ---"; tail -n 40 "$work/stderr"; fi
  echo "--- last input (newest last) ---"; tail -n 15 "$work/input.log" 2>/dev/null
  exit 1
}
log() { echo "$event_no $(elapsed) $*" >>"$work/input.log"; }

# Reports in the program's error stream that mean a fault.
fault_pattern='AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|terminate called|Segmentation fault|core dumped|QFATAL|Fatal:'
check_stderr() {
  if grep -Eq "$fault_pattern" "$work/stderr" 2>/dev/null; then fail "fault reported by the program"; fi
}
check_alive() {
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; local status=$?
    check_stderr
    fail "the program ended by itself (status $status) before the close request"
  fi
}

# ---------------------------------------------------------------------------
# Input (the window's layout: tests/lib/layout.sh).
# chart_origin PAGE: sets ox, oy, the top-left corner of the page's chart.
chart_origin() { rect_parse "${CHART_RECT[$1]}"; ox=$rect_x oy=$rect_y; }
keys=(Left Right Up Down Home End Tab Return space shift+Tab)

R=0
rnd() { R=$((RANDOM % $1)); }                  # 0 .. n-1, in this shell only
rnd_ms() { rnd $(($2 - $1 + 1)); R=$(($1 + R)); } # min .. max (ms)
# Pauses without starting a process (on a loaded machine each one is slow):
# a read that times out on a pipe nobody writes to.
exec {nap_fd}<> <(:)
nap() { read -rt "$1" -u "$nap_fd" _ || true; }
sleep_ms() { local s; printf -v s '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); nap "$s"; }

shot() { xd_shot "$1" || fail "no screenshot of the window (it is gone?)"; }

# ---------------------------------------------------------------------------
# Error reports: a modal box titled "Erreur" over the window. None is
# expected; each one seen is dismissed (so the soak can go on) and counted.
# An export that fails says so in a box titled "Enregistrement impossible";
# none is expected either (nothing is saved).
REPORT_TITLES="$ERROR_REPORT_TITLE|^Enregistrement impossible\$"
error_reports=0
check_error_report() {
  local box
  box=$(xd_find_visible "$REPORT_TITLES")
  [ -z "$box" ] && return 0
  error_reports=$((error_reports + 1))
  xd_shot "error-report-$error_reports"
  xd_shot "error-report-box-$error_reports" "$box"
  echo "error report seen before event $event_no"
  log "error report seen"
  # Return on its OK button, once (a second press could reach the window).
  xd_key_to "$box" Return
  xd_poll=0.1 xd_await 3 error_report_gone || fail "the error report does not go away"
  xd windowfocus "$xd_win"
}
error_report_gone() { [ -z "$(xd_find_visible "$REPORT_TITLES")" ]; }

# ---------------------------------------------------------------------------
# Pop-ups and other windows. The inputs of the stream that open one:
# - a right press on a read-out (a line edit), or the Menu key while it has
#   the focus, opens its standard context menu;
# - a right click without movement on a chart, or the Menu key or Shift+F10
#   while a chart has the focus, opens the chart's menu: "Copier l'image",
#   "Enregistrer l'image…", "Enregistrer les données…" (once the chart holds
#   a run) and "Imprimer…"; the last three open a file dialog or the print
#   dialog;
# - a click on a button a study page has for a window of its own
#   ("Exercice…", "Analyse…", "Correction…": the layout names them
#   boutonexercice, boutonanalyse, boutoncorrection, …)
#   opens that window.
# The soak sends a right press where a study page has a menu, a click where
# it has such a button, or the menu keys, only once it has seen which page
# is shown, so it knows whether something comes. After such an input it
# waits, a bounded time, for the pop-up to be mapped, and closes it before
# its next input: Escape for a menu (or, now and then, one of its entries
# taken by the keyboard); Escape or a close request (WM_DELETE_WINDOW) for a
# dialog or any other window, after which the main window gets the focus
# back. A file dialog is never
# accepted, and the program's home is a temporary folder, so nothing is
# written elsewhere nor printed. Before every input, any pop-up or window
# still open (one that came up later than awaited, or from an input not
# known to open one) is closed the same way, and counted as late.

# top_window: the topmost of the program's mapped top-level windows other
# than the main one, in top_w and top_kind (both empty when there is none):
# top_kind is "menu" for an override-redirect pop-up (it holds the pointer
# and the keyboard), "window" for a dialog or any other window. Tooltips are
# left out: they take no input and go by themselves. (One process when
# there is none: this runs before every input.)
top_window() {
  local listed all i w
  top_w= top_kind=
  listed=$(xdotool search --maxdepth 1 --onlyvisible --pid "$pid" 2>/dev/null)
  read -ra all <<<"${listed//$'\n'/ }"
  for ((i = ${#all[@]} - 1; i >= 0; i--)); do   # listed bottom to top
    w=${all[i]}
    [ "$w" = "$xd_win" ] && continue
    case $(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null) in *_TOOLTIP*) continue ;; esac
    top_w=$w top_kind=window
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && top_kind=menu
    return 0
  done
}
window_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# await_gone WINDOW MS: waits at most MS until the window is unmapped.
await_gone() {
  local start
  start=$(ms_now)
  while window_shown "$1"; do
    [ $(($(ms_now) - start)) -lt "$2" ] || return 1
    nap 0.05
  done
}
# popup_after MS: waits at most MS for a pop-up or window after the last
# input; sets popup_w and popup_kind (status 1 when none came).
popup_after() {
  local start
  start=$(ms_now)
  while top_window && [ -z "$top_w" ]; do
    [ $(($(ms_now) - start)) -lt "$1" ] || return 1
    nap 0.05
  done
  popup_w=$top_w popup_kind=$top_kind
  popup_waited=$(($(ms_now) - start))
  [ "$popup_waited" -gt "$slowest_popup" ] && slowest_popup=$popup_waited
  return 0
}
focus_main() {
  xd windowfocus --sync "$xd_win"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$xd_win" ] || fail "the main window does not get the focus back"
}
popups_closed=0 popups_late=0 menu_entries=0 dialogs=0 slowest_popup=0
declare -A popup_pictures=()
# close_window WINDOW KIND: closes a pop-up (KIND menu) or a window.
close_window() {
  local w=$1 kind=$2 title i
  title=$(xdotool getwindowname "$w" 2>/dev/null)
  if [[ $title =~ $REPORT_TITLES ]]; then check_error_report; return; fi
  popups_closed=$((popups_closed + 1))
  # With --keep, a picture of the screen the first time each one is seen.
  if [ -n "$keep" ] && [ -z "${popup_pictures[$kind $title]:-}" ]; then
    popup_pictures[$kind $title]=1
    xd_shot "popup-$popups_closed" root
  fi
  if [ "$kind" = menu ]; then
    log "menu closed"
    # Escape reaches the menu through its keyboard grab.
    xd key Escape
    await_gone "$w" 3000 || fail "a pop-up menu does not close on Escape"
    return 0
  fi
  rnd 4
  if [ "$R" -lt 3 ]; then
    log "window \"$title\" closed by Escape"
    xd_key_to "$w" Escape
    if ! await_gone "$w" 3000; then
      log "Escape does not close \"$title\": close request"
      R=3
    fi
  else
    log "window \"$title\" closed by a close request"
  fi
  if [ "$R" = 3 ]; then
    "$closer" "$w" || fail "the close request could not be sent to \"$title\""
    await_gone "$w" 5000 || fail "the window \"$title\" does not close on a close request"
  fi
  focus_main
}
# close_popups [late]: closes every pop-up and window open, topmost first;
# "late": they are counted as having come up later than awaited.
close_popups() {
  local rounds=0
  while top_window && [ -n "$top_w" ]; do
    rounds=$((rounds + 1))
    [ "$rounds" -le 10 ] || fail "pop-ups keep coming up"
    if [ "${1:-}" = late ] && [[ ! $(xdotool getwindowname "$top_w" 2>/dev/null) =~ $REPORT_TITLES ]]; then
      popups_late=$((popups_late + 1)); log "late pop-up ($top_kind)"
    fi
    close_window "$top_w" "$top_kind"
  done
}
# use_menu WHICH: a menu is open (popup_w), WHICH "chart" or "other":
# mostly Escape; now and then its first entry (a chart's "Copier l'image",
# a read-out's first enabled one: "Coller" or "Tout sélectionner"); on a
# chart, now and then an entry that opens a dialog, closed again.
use_menu() {
  local w=$popup_w keys
  rnd 10
  if [ "$R" -lt 6 ]; then close_window "$w" menu; return; fi
  if [ "$1" != chart ] || [ "$R" -lt 8 ]; then
    keys=(Down Return); log "menu entry 1"
  elif [ "$R" = 8 ]; then
    rnd 2; keys=(Down Down); [ "$R" = 1 ] && keys+=(Down)
    keys+=(Return); log "menu entry $((${#keys[@]} - 1)) (a save)"
  else
    keys=(Up Return); log "menu entry last (print)"
  fi
  popups_closed=$((popups_closed + 1)); menu_entries=$((menu_entries + 1))
  xd key "${keys[@]}"
  if ! await_gone "$w" 3000; then
    # A read-out's menu may have no entry enabled (an empty read-out).
    [ "$1" = chart ] && fail "the chart's menu does not close when one of its entries is taken"
    log "no entry enabled"
    close_window "$w" menu
    return 0
  fi
  [ "${#keys[@]}" = 2 ] && [ "${keys[0]}" = Down ] && return 0
  popup_after 15000 || fail "no dialog came up from the chart menu's entry"
  [ "$popup_kind" = window ] || fail "a pop-up, not a dialog, came up from the chart menu's entry"
  dialogs=$((dialogs + 1))
  close_window "$popup_w" window
}

# ---------------------------------------------------------------------------
# Which page the window shows: the selected tab is the lightest of the
# three near its top edge.
page_now() {
  local v
  v=$(xd_pixels_now "${TAB_PROBE_X[0]},$TAB_PROBE_Y" "${TAB_PROBE_X[1]},$TAB_PROBE_Y" \
        "${TAB_PROBE_X[2]},$TAB_PROBE_Y") || { echo -1; return; }
  read -r a b c <<<"$v"
  a=$((16#${a:0:2})); b=$((16#${b:0:2})); c=$((16#${c:0:2}))
  if [ $a -gt $b ] && [ $a -gt $c ]; then echo 0
  elif [ $b -gt $a ] && [ $b -gt $c ]; then echo 1
  elif [ $c -gt $a ] && [ $c -gt $b ]; then echo 2
  else echo -1
  fi
}
# Clicks a top tab and waits until the window shows that page. The window
# should answer within a second. A shared machine can stall any program
# for longer now and then, so a slower answer is logged (on standard output
# too, with a picture of the screen under --keep) and counted; the third
# one fails, as does any answer that takes over 10 s (the window has
# stopped answering). Any pop-up or window still open is closed first (it
# would take the click); one that comes up after the click (from an input
# whose effect the soak cannot see) is closed and the click tried once
# more.
probes=0; slowest_ms=0; slow_answers=0
slow_limit_ms=1000; hang_limit_ms=10000; slow_answers_allowed=2
switch_answered() {
  local p=$1 clicked taken ms again= seen said=
  close_popups late
  xd_click "${TAB_X[$p]}" "$TAB_Y"
  clicked=$(ms_now)
  while :; do
    taken=$(ms_now)
    seen=$(page_now)
    [ "$seen" = "$p" ] && break
    if [ $((taken - clicked)) -gt "$slow_limit_ms" ]; then
      check_alive
      if [ -z "$again" ] && top_window && [ -n "$top_w" ]; then
        again=1
        log "a pop-up came up during the tab click"
        close_popups late
        xd_click "${TAB_X[$p]}" "$TAB_Y"
        clicked=$(ms_now)
        continue
      fi
      if [ -z "$said" ]; then
        said=1
        log "no answer to the tab click of page $p after ${slow_limit_ms} ms (the window shows page $seen)"
        [ -z "$keep" ] || xd_shot "slow-$event_no" root
      fi
      [ $((taken - clicked)) -le "$hang_limit_ms" ] ||
        fail "the window did not answer a tab click within $((hang_limit_ms / 1000)) s (page $p; it shows page $seen)"
      nap 0.05
    fi
  done
  ms=$((taken - clicked))
  probes=$((probes + 1)); [ "$ms" -gt "$slowest_ms" ] && slowest_ms=$ms
  if [ "$ms" -gt "$slow_limit_ms" ]; then
    slow_answers=$((slow_answers + 1))
    log "slow answer: page $p shown $ms ms after the tab click"
    echo "slow answer at event $event_no: page $p shown $ms ms after the tab click"
    [ "$slow_answers" -le "$slow_answers_allowed" ] ||
      fail "$slow_answers tab clicks answered after more than $slow_limit_ms ms (the last after $ms ms)"
  fi
  return 0
}
# Shows page p, proving on the way that the window answers (if p is shown
# already, another page first).
show_page() {
  local p=$1
  if [ "$(page_now)" = "$p" ]; then switch_answered $(((p + 1) % 3)); fi
  switch_answered "$p"
}
# Whether the start button of page p (shown) is on screen.
button_shown() {
  local s=0
  xd_start_button "$1" || s=$?
  [ "$s" != 2 ] || fail "no screenshot of the window (it is gone?)"
  return "$s"
}

# ---------------------------------------------------------------------------
# Runs: each start click is followed up, without stopping the input: the
# page's button must be seen back. A run stands still while a run of the
# other study runs inside it, and the stream keeps starting such runs, so
# the limit is on progress: while a run is in progress, some run must be
# seen ending at least every run_limit seconds. (The quiet end below, with
# no more starts, checks that every run ends.)
declare -a run_since=("" "" "")   # start time (s) of the oldest unchecked run per page
declare -a run_due=(0 0 0)        # when to look next
starts=(0 0 0); nested=0; runs_seen_ending=0; slowest_run=0; last_end=0
note_start() {
  local p=$1 t=$SECONDS
  starts[$p]=$((starts[$p] + 1))
  if [ -z "${run_since[$p]}" ]; then run_since[$p]=$t; run_due[$p]=$((t + 7)); fi
}
follow_runs() {
  local p since
  for p in 1 2; do
    [ -n "${run_since[$p]}" ] || continue
    [ "$SECONDS" -ge "${run_due[$p]}" ] || continue
    check_error_report
    show_page "$p"
    if button_shown "$p"; then
      local took=$((SECONDS - run_since[$p]))
      [ "$took" -gt "$slowest_run" ] && slowest_run=$took
      runs_seen_ending=$((runs_seen_ending + 1)); last_end=$SECONDS
      log "run on page $p over (${took}s after its start click)"
      run_since[$p]=""
    else
      since=${run_since[$p]}; [ "$last_end" -gt "$since" ] && since=$last_end
      if [ $((SECONDS - since)) -gt "$run_limit" ]; then
        check_alive
        fail "no run seen ending for ${run_limit}s while the run on page $p is in progress"
      fi
      run_due[$p]=$((SECONDS + 3))
    fi
  done
}
start_run() {
  local p=$1
  switch_answered "$p"
  last_click=$(ms_now)
  rect_parse "${START_BUTTON_RECT[$p]}"
  xd_click "$rect_cx" "$rect_cy"
  log "start page $p"
  note_start "$p"
}

# ---------------------------------------------------------------------------
# What opens a pop-up or a window where (client coordinates WxH+X+Y, from
# the program's layout), by page: a right press on a read-out (its menu, on
# the press), a right click without movement on the chart (its menu, on the
# release), a left click on a button that opens a window (the page's
# buttons added in its free space, named boutonexercice, boutonanalyse, boutoncorrection and the same with 2).
readout_rects() { local n; for n in "$@"; do printf '%s ' "$(layout_rect "$n")"; done; }
READOUT_RECTS=("" "$(readout_rects valeurgain valeurtau valeurvitesseangulaire frequencefinale)"
  "$(readout_rects valeurgain2 valeurtau2 valeurcoefamor valeurvitesseangulaire2 valeuranglefinal)")
WINDOW_BUTTON_RECTS=("" "" "")
while read -r name; do
  [[ $name =~ ^bouton(exercice|analyse|correction)(2?)$ ]] || continue
  WINDOW_BUTTON_RECTS[${BASH_REMATCH[2]:-1}]+="$(layout_rect "$name") "
done < <(printf '%s\n' "${!CONTROL[@]}" | sort)
in_rect() { rect_parse "$3"; [ "$1" -ge "$rect_x" ] && [ "$1" -lt $((rect_x + rect_w)) ] &&
  [ "$2" -ge "$rect_y" ] && [ "$2" -lt $((rect_y + rect_h)) ]; }
# in_any X Y RECTS: whether the point is in one of the regions.
in_any() { local r; for r in $3; do in_rect "$1" "$2" "$r" && return 0; done; return 1; }
# opens_at PAGE BUTTON X0 Y0 X1 Y1: what a press of that mouse button at the
# first point and its release at the second open on that page: "chart"
# (the chart's menu), "readout" (a read-out's menu), "window" or nothing.
opens_at() {
  [ "$1" = 1 ] || [ "$1" = 2 ] || return 0
  if [ "$2" = 1 ]; then
    local r   # pressed and released on the same button
    for r in ${WINDOW_BUTTON_RECTS[$1]}; do
      in_rect "$3" "$4" "$r" && in_rect "$5" "$6" "$r" && echo window
    done
  elif [ "$2" = 3 ]; then
    if in_any "$3" "$4" "${READOUT_RECTS[$1]}"; then echo readout
    elif in_rect "$3" "$4" "${CHART_RECT[$1]}" && [ $((($5 - $3) ** 2 + ($6 - $4) ** 2)) -le 1 ]; then echo chart
    fi
  fi
}
# press_page BUTTON X0 Y0 X1 Y1: before such a press at a random point.
# Where it would open something on a study page, a page is shown first (any
# of the three, verified), so that whether something comes up is known;
# sets expected.
expected=
press_page() {
  expected=
  [ -n "$(opens_at 1 "$@")$(opens_at 2 "$@")" ] || return 0
  rnd 3; local p=$R
  switch_answered "$p"
  expected=$(opens_at "$p" "$@")
}
# released DRAG: after that press and its release. What is expected must
# come up, except after a drag from a read-out: its menu, opened by the
# press, takes the moves and the release, and an entry under the release
# may close it at once.
released() {
  local which=$expected
  expected=
  case $which in
    "") return 0 ;;
    readout) if [ "$1" = drag ]; then popup_after 10000 && use_menu other; return 0; fi ;;
    window)
      # A window may be built at its first opening (slow on a loaded machine).
      popup_after 30000 || { check_alive; fail "no window came up from its button within 30 s"; }
      [ "$popup_kind" = window ] || fail "a pop-up, not a window, came up from a button"
      log "window up after ${popup_waited} ms"
      close_window "$popup_w" window
      return 0 ;;
  esac
  popup_after 10000 || { check_alive; fail "the $which's menu did not come up within 10 s"; }
  [ "$popup_kind" = menu ] || fail "a window, not the $which's menu, came up"
  log "$which menu up after ${popup_waited} ms"
  use_menu "$which"
}
# window_button: a window opened by its button on a study page, closed
# again; a read-out's menu while no page has such a button.
window_button() {
  local pages=() p list
  for p in 1 2; do [ -n "${WINDOW_BUTTON_RECTS[$p]}" ] && pages+=("$p"); done
  [ ${#pages[@]} -gt 0 ] || { readout_menu; return; }
  rnd ${#pages[@]}; p=${pages[$R]}
  read -ra list <<<"${WINDOW_BUTTON_RECTS[$p]}"
  rnd ${#list[@]}; rect_parse "${list[$R]}"
  local bx=$rect_cx by=$rect_cy
  switch_answered "$p"
  log "window button $p at $bx,$by"
  xd_click "$bx" "$by"
  expected=window; released click
}
# chart_menu: the chart's menu on a study page, opened by a right click, or
# by a left click (which gives the chart the focus) and the Menu key or
# Shift+F10.
chart_menu() {
  rnd 2; local p=$((R + 1)) key; chart_origin "$p"
  switch_answered "$p"
  rnd 449; local cx=$((ox + R)); rnd 200; local cy=$((oy + R))
  rnd 4
  if [ "$R" -lt 2 ]; then
    log "chart menu $p: right click at $cx,$cy"
    xd_click "$cx" "$cy" 3
  else
    key=Menu; [ "$R" = 3 ] && key=shift+F10
    log "chart menu $p: click at $cx,$cy, $key"
    xd_click "$cx" "$cy"
    xd_key_to "$xd_win" "$key"
  fi
  expected=chart; released click
}
# readout_menu: a read-out's menu on a study page, opened by a right click,
# or by a left click (the focus) and the Menu key.
readout_menu() {
  rnd 2; local p=$((R + 1)) list
  read -ra list <<<"${READOUT_RECTS[$p]}"
  rnd ${#list[@]}; rect_parse "${list[$R]}"
  switch_answered "$p"
  rnd "$rect_w"; local cx=$((rect_x + R)); rnd "$rect_h"; local cy=$((rect_y + R))
  rnd 2
  if [ "$R" = 0 ]; then
    log "read-out menu $p: right click at $cx,$cy"
    xd_click "$cx" "$cy" 3
  else
    log "read-out menu $p: click at $cx,$cy, Menu"
    xd_click "$cx" "$cy"
    xd_key_to "$xd_win" Menu
  fi
  expected=readout; released click
}

# ---------------------------------------------------------------------------
# Random input.
click_anywhere() {
  rnd "$CLIENT_W"; local cx=$R; rnd "$CLIENT_H"; local cy=$R; rnd 10; local b=1; [ $R -ge 8 ] && b=3
  press_page "$b" "$cx" "$cy" "$cx" "$cy"
  log "click $b at $cx,$cy"
  xd_click "$cx" "$cy" "$b"
  released click
}
drag() { # x0 y0 x1 y1 button steps: press, moves (sometimes pausing), release
  log "drag $5 $1,$2 -> $3,$4"
  xd_drag "$1" "$2" "$3" "$4" "$6" "$5"
  released drag
}
# shellcheck disable=SC2034  # xd_pause is read by xd_drag
xd_drag_pause() { rnd 40; [ $R -lt 5 ] && xd_pause=(sleep "0.$((R * 2))"); }
drag_anywhere() {
  rnd "$CLIENT_W"; local x0=$R; rnd "$CLIENT_H"; local y0=$R; rnd "$CLIENT_W"; local x1=$R; rnd "$CLIENT_H"; local y1=$R
  rnd 10; local b=1; [ $R -ge 7 ] && b=3
  press_page "$b" "$x0" "$y0" "$x1" "$y1"
  rnd 8; drag "$x0" "$y0" "$x1" "$y1" "$b" $((R + 2))
}
drag_chart() { # zoom, undo and pan drags where they take effect
  rnd 2; local p=$((R + 1)); chart_origin "$p"
  switch_answered "$p"
  rnd 300; local x0=$((ox + 50 + R)); rnd 160; local y0=$((oy + 30 + R))
  rnd 300; local x1=$((ox + 50 + R)); rnd 160; local y1=$((oy + 30 + R))
  rnd 3; local b=1; [ $R = 2 ] && b=3
  expected=$(opens_at "$p" "$b" "$x0" "$y0" "$x1" "$y1")
  rnd 6; drag "$x0" "$y0" "$x1" "$y1" "$b" $((R + 2))
}
wheel_chart() {
  rnd 2; local p=$((R + 1)); chart_origin "$p"
  rnd 300; local cx=$((ox + 60 + R)); rnd 150; local cy=$((oy + 30 + R)); rnd 2; local b=$((4 + R)); rnd 5
  log "wheel $b x$((R + 1)) at $cx,$cy"
  xd_click "$cx" "$cy" "$b" $((R + 1))
}
drag_slider() {
  rnd ${#SLIDER_NAMES[@]}; read -r p sx sy sw <<<"${SLIDER[${SLIDER_NAMES[$R]}]}"
  [ "$p" != 0 ] && { rnd 4; [ $R -lt 3 ] && switch_answered "$p"; }
  rnd $((sw + 20)); local x0=$((sx - 10 + R)); rnd $((sw + 20)); local x1=$((sx - 10 + R))
  rnd 8; drag "$x0" $((sy + 10)) "$x1" $((sy + 10)) 1 $((R + 1))
}
switch_tab() {
  rnd 10
  if [ $R -lt 8 ]; then
    rnd 3; log "tab $R"; xd_click "${TAB_X[$R]}" "$TAB_Y"
  else
    rnd 2; log "presentation tab $R"; xd_click "${PRESENTATION_TAB_X[$R]}" "$PRESENTATION_TAB_Y"
  fi
}
press_keys() {
  rnd 4; local n=$((R + 1)) i list=()
  for i in $(seq 1 "$n"); do rnd ${#keys[@]}; list+=("${keys[$R]}"); done
  log "keys ${list[*]}"
  xd_key_to "$xd_win" "${list[@]}"
}
nested_runs() {
  start_run 1
  rnd_ms 200 3000; sleep_ms "$R"
  start_run 2
  nested=$((nested + 1))
}

one_event() {
  rnd 100
  if   [ $R -lt 13 ]; then click_anywhere
  elif [ $R -lt 25 ]; then drag_anywhere
  elif [ $R -lt 31 ]; then drag_chart
  elif [ $R -lt 34 ]; then wheel_chart
  elif [ $R -lt 44 ]; then drag_slider
  elif [ $R -lt 53 ]; then switch_tab
  elif [ $R -lt 70 ]; then press_keys
  elif [ $R -lt 74 ]; then chart_menu
  elif [ $R -lt 76 ]; then readout_menu
  elif [ $R -lt 77 ]; then window_button
  elif [ $R -lt 84 ]; then start_run 1
  elif [ $R -lt 90 ]; then start_run 2
  elif [ $R -lt 94 ]; then nested_runs
  else rnd_ms 300 1500; log "wait ${R}ms"; sleep_ms "$R"
  fi
}
random_wait() {
  rnd 100
  if [ $R -lt 80 ]; then rnd_ms 10 150
  elif [ $R -lt 97 ]; then rnd_ms 150 600
  else rnd_ms 600 1500
  fi
  sleep_ms "$R"
}

# ---------------------------------------------------------------------------
# Start.
cd "$work" || exit 1
preload=$(xd_sanitizer_preload "$binary")
# The program's home (where its file dialogs start) and settings are in the
# temporary folder: whatever a dialog might do stays there. Caches (fonts,
# shaders) stay where they are, warm.
mkdir -p "$work/home/.config" "$work/home/.local/share"
cache=${XDG_CACHE_HOME:-$HOME/.cache}
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
XDG_CACHE_HOME=$cache LD_PRELOAD=$preload \
  "$binary" >"$work/stdout" 2>"$work/stderr" &
pid=$!
xd_find_window 30 || { check_alive; fail "no window"; }
# Up once it shows its first page and its scene (a loaded machine may take
# a while).
page_is() { [ "$(page_now)" = "$1" ]; }
if ! xd_poll=0.2 xd_await 60 page_is 0 || ! xd_poll=0.2 xd_await 60 xd_scene_drawn; then
  check_alive; xd_shot start; fail "the window does not show its first page and its scene within 60 s"
fi
check_alive
xd_client_size_ok || fail "client size $xd_client_size"

# Each tab selects its page; the charts' colour counts before any run
# (their legends hold both colours).
declare -a legend_setpoint legend_response
# The first answer may wait for the end of the program's start-up (slow on a
# loaded machine); then 10 s at most.
limit=60
for p in 1 2 0; do
  xd_click "${TAB_X[$p]}" "$TAB_Y"
  if ! xd_poll=0.1 xd_await "$limit" page_is "$p"; then
    xd_shot "tab-$p"
    late=; xd_poll=0.5 xd_await 20 page_is "$p" && late=" (it did, $(elapsed)s after the start)"
    fail "the tab of page $p does not select it within $limit s$late"
  fi
  [ "$limit" = 60 ] && echo "first tab answered $(elapsed)s after the start"
  limit=10
  if [ "$p" != 0 ]; then
    shot "empty-$p"
    legend_setpoint[$p]=$(xd_count "empty-$p" "${CHART_RECT[$p]}" "$COLOUR_SETPOINT")
    legend_response[$p]=$(xd_count "empty-$p" "${CHART_RECT[$p]}" "$COLOUR_RESPONSE")
    button_shown "$p" || fail "the start button of page $p is not shown at start"
  fi
done
echo "started in $(elapsed)s"

# ---------------------------------------------------------------------------
# The random stream.
for event_no in $(seq 1 "$events"); do
  close_popups late   # an error report among them is counted as such
  one_event
  random_wait
  check_alive
  [ $((event_no % 10)) = 0 ] && check_stderr
  follow_runs
  if [ $((event_no % 50)) = 0 ]; then echo "event $event_no at $(elapsed)s"; fi
done
event_no=end

# ---------------------------------------------------------------------------
# Quiet end: wait until no run is in progress (both buttons back), with no
# other input than tab clicks, which start nothing.
quiet_start=$SECONDS
for p in 1 2; do
  while :; do
    check_error_report
    check_alive
    show_page "$p"
    if button_shown "$p"; then break; fi
    [ $((SECONDS - quiet_start)) -le "$run_limit" ] || fail "a run on page $p has not ended ${run_limit}s after the last input"
    nap 0.5
  done
done
# Page 1's run may have been waiting for nothing; look again at both.
for p in 1 2; do
  show_page "$p"
  button_shown "$p" || fail "the start button of page $p is not shown once every run is over"
done
echo "quiet after $((SECONDS - quiet_start))s"

# Charts: one last run on each page with its setpoint at the top of its
# range (the random input may have left it at 0, where the response lies
# under the setpoint line), then the chart brought back to its plain look,
# each step awaited on the screen rather than for a fixed time, and a
# failure names the step that did not come:
# - the run over: its start button hidden (the run started), then back;
# - the reading aids off: with "Repères" checked the chart shades the ±5 %
#   band around the final value, which covers the whole setpoint ribbon when
#   the gain is 1 (the setpoint is then the final value): its colour is
#   nowhere left, though the line is there. The box is unchecked, and the
#   values' table beside the chart and the aids' colour on it must go;
# - the kept runs cleared ("Effacer": their lines and legend entries leave
#   a narrow plot): none of their colours left on the chart;
# - any zoom, pan or scroll undone: a leftward left drag from the middle of
#   the chart (inside the plot whatever its labels' widths), then a second
#   one, which must change nothing;
# - the picture settled: two screenshots of the chart alike, the pointer
#   off it.
# Then both series' colours must show beyond the legend's.
setpoint_names=("" vitesseangulaire vitesseangulaire2)
effacer_names=("" effacer effacer2)
reperes_names=("" reperes reperes2)
aids_table_names=("" valeursreperes valeursreperes2)
COLOUR_AIDS=6A1B9A                                  # the reading aids' lines and labels
COLOUR_KEPT=(5FB760 B57FD0 E0607E 3FC1CF A88B5A)    # the kept runs' lines and legend swatches
# closing_fail PAGE STEP: the closing step of that page that did not come.
closing_fail() { fail "closing check of chart $1: $2"; }
# count_now REGION COLOUR: pixels of that colour in the window now.
count_now() {
  local n
  n=$(xd_count_now "$1" "$2")
  [[ $n =~ ^[0-9]+$ ]] || fail "no screenshot of the window (it is gone?)"
  echo "$n"
}
# The page's reading aids on screen: its values' table (page grey all over
# when hidden) or the aids' colour on its chart.
aids_shown() {
  local table
  table=$(layout_rect "${aids_table_names[$1]}")
  rect_parse "$table"
  [ "$(count_now "$table" "$COLOUR_PAGE")" -lt $((rect_w * rect_h)) ] ||
    [ "$(count_now "${CHART_RECT[$1]}" "$COLOUR_AIDS")" -gt 0 ]
}
aids_gone() { ! aids_shown "$1"; }
kept_runs_gone() {
  local c
  for c in "${COLOUR_KEPT[@]}"; do
    [ "$(count_now "${CHART_RECT[$1]}" "$c")" = 0 ] || return 1
  done
}
run_started() { ! button_shown "$1"; }
# chart_settled PAGE NAME: two screenshots of the chart 200 ms apart alike;
# the second kept as NAME.
chart_settled() {
  shot "$2-a"; nap 0.2; shot "$2"
  [ "$(xd_differing "$2-a" "$2" "${CHART_RECT[$1]}")" = 0 ]
}
# await_ms MS COMMAND...: the command, every 100 ms, until it succeeds;
# status 1 once MS have passed.
await_ms() {
  local limit=$1 start
  shift
  start=$(ms_now)
  until "$@"; do
    check_alive
    [ $(($(ms_now) - start)) -lt "$limit" ] || return 1
    nap 0.1
  done
}
charts_checked=0
for p in 1 2; do
  show_page "$p"
  close_popups
  # A click on the track sets the slider to the value under the pointer.
  slider_track "${setpoint_names[$p]}"
  xd_click "$track_x1" "$track_y" || fail "the setpoint slider of page $p took no input"
  start_run "$p"
  await_ms 10000 run_started "$p" || closing_fail "$p" "the last run did not start within 10 s (its start button stays shown)"
  await_ms $((run_limit * 1000)) button_shown "$p" || closing_fail "$p" "the last run has not ended within ${run_limit}s"
  if aids_shown "$p"; then
    read -r x y _ h <<<"${CONTROL[${reperes_names[$p]}]}"
    log "closing: Repères of page $p unchecked"
    xd_click $((x + 8)) $((y + h / 2))
    xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
    await_ms 5000 aids_gone "$p" ||
      closing_fail "$p" "the reading aids (\"Repères\": values' table, band and lines) are still shown after a click on their box"
  fi
  xd_click_centre "$(layout_rect "${effacer_names[$p]}")"
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  await_ms 5000 kept_runs_gone "$p" ||
    closing_fail "$p" "kept runs are still drawn after a click on \"Effacer\""
  rect_parse "${CHART_RECT[$p]}"
  cx=$rect_cx cy=$rect_cy
  drag "$cx" "$cy" $((cx - 100)) $((cy - 80)) 1 4
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  await_ms 5000 chart_settled "$p" "undone-$p" || closing_fail "$p" "the chart's picture does not settle after the undo drag"
  drag "$cx" "$cy" $((cx - 100)) $((cy - 80)) 1 4
  xd_move "$POINTER_REST_X" "$POINTER_REST_Y"
  await_ms 5000 chart_settled "$p" "final-$p" || closing_fail "$p" "the chart's picture does not settle after a second undo drag"
  [ "$(xd_differing "undone-$p" "final-$p" "${CHART_RECT[$p]}")" = 0 ] ||
    closing_fail "$p" "the zoom, pan or scroll is not undone: a second undo drag still changes the chart"
  button_shown "$p" || fail "the start button of page $p is not shown at the end"
  if [ "${starts[$p]}" -gt 0 ]; then
    s=$(($(xd_count "final-$p" "${CHART_RECT[$p]}" "$COLOUR_SETPOINT") - legend_setpoint[$p]))
    r=$(($(xd_count "final-$p" "${CHART_RECT[$p]}" "$COLOUR_RESPONSE") - legend_response[$p]))
    echo "chart $p: setpoint pixels $s, response pixels $r (beyond the legend)"
    # Every step above came: run over, aids off, kept runs cleared, zoom undone.
    [ "$s" -gt 50 ] || fail "chart $p does not show the setpoint series after its runs (run over, aids off, kept runs cleared, zoom undone)"
    [ "$r" -gt 50 ] || fail "chart $p does not show the response series after its runs (run over, aids off, kept runs cleared, zoom undone)"
  fi
  charts_checked=$((charts_checked + 1))
done
# An error in the script itself (bash leaves a loop at an arithmetic error)
# must not pass for a check.
[ "$charts_checked" = 2 ] || fail "the closing check of the charts did not run to its end"
check_error_report
[ "$error_reports" = 0 ] || fail "$error_reports error report(s) shown during the soak (pictures kept with --keep)"

# ---------------------------------------------------------------------------
# Close request during a run: a first-order run, sometimes with a
# second-order run nested in it; the program must let them finish (never
# before the last start click + 5.76 s) and then end by itself.
event_no=close
start_run 1; last_start=$last_click
rnd_ms 300 2000; sleep_ms "$R"
rnd 2
if [ $R = 1 ]; then
  start_run 2; last_start=$last_click; nested=$((nested + 1))
  rnd_ms 1500 3000; sleep_ms "$R"
  check_error_report
  shown_page=2
else
  shown_page=1
fi
button_shown $shown_page && fail "no run in progress when the close request is to be sent"
close_popups late
check_alive
"$closer" "$xd_win" || fail "the close request could not be sent"
closed_at=$(ms_now)
log "close request"
while kill -0 "$pid" 2>/dev/null; do
  if [ $(($(ms_now) - closed_at)) -gt $((exit_limit * 1000)) ]; then
    fail "the program has not ended ${exit_limit}s after the close request"
  fi
  check_error_report
  nap 0.1
done
ended_at=$(ms_now)
wait "$pid"; status=$?
pid=
check_stderr
[ "$status" = 0 ] || fail "exit status $status after the close request"
ls "$work"/core* >/dev/null 2>&1 && fail "a core file was written"
after_close=$((ended_at - closed_at)); after_start=$((ended_at - last_start))
# A run takes at least 192 pauses of 30 ms.
[ "$after_start" -ge 5760 ] ||
  fail "the program ended ${after_start} ms after the last start click: the close cut a run short"

echo "close request: ended ${after_close} ms after it, ${after_start} ms after the last start click"
echo "figures: events $events, seed $seed, starts first-order ${starts[1]}, second-order ${starts[2]}," \
  "nested $nested, runs seen ending $runs_seen_ending (slowest ${slowest_run}s from start click)," \
  "answer probes $probes (slowest ${slowest_ms} ms, over a second $slow_answers), pop-ups closed $popups_closed (late $popups_late," \
  "menu entries $menu_entries, dialogs $dialogs, slowest to come up ${slowest_popup} ms)," \
  "error reports $error_reports, total $(elapsed)s"
echo "PASS"

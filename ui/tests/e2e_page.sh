#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line: --help and --version answered without a
# display, misuse refused with status 2, and --page premier|first|second opening
# the window on the same top layer as a click on that page's tab.
set -euo pipefail
# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "$0")/../../tests/lib/xdrive.sh"
binary=$1
layout_load "$binary" || exit 1
xd_work_dir
fail() { echo "FAIL: $*"; exit 1; }

env -u DISPLAY "$binary" --help >"$work/out" 2>"$work/err" || fail "--help: status $?"
head -1 "$work/out" | grep -qx 'Utilisation : asservissement \[options\] \[FICHIER\]' || fail "--help: $(head -1 "$work/out")"
[ ! -s "$work/err" ] || fail "--help writes to the error stream: $(cat "$work/err")"
# The page names are the same in every language, and the help says so.
for lang_words in "en:first or premier (first-order system)" "fr:premier ou first (système premier ordre)"; do
  env -u DISPLAY "$binary" --lang "${lang_words%%:*}" --help >"$work/out" || fail "--lang ${lang_words%%:*} --help"
  tr -s ' \n' '  ' <"$work/out" | grep -qF "${lang_words#*:}" || fail "--lang ${lang_words%%:*} --help: $(cat "$work/out")"
done
# --dump-layout is listed, in the language of the help.
for lang_words in "en:--dump-layout Prints where every control lies and quits." \
                  "fr:--dump-layout Affiche la place de chaque contrôle et quitte."; do
  env -u DISPLAY "$binary" --lang "${lang_words%%:*}" --help >"$work/out" || fail "--lang ${lang_words%%:*} --help"
  tr -s ' \n' '  ' <"$work/out" | grep -qF -- "${lang_words#*:}" || fail "--lang ${lang_words%%:*} --help: $(cat "$work/out")"
done
env -u DISPLAY "$binary" --version | grep -qx 'asservissement [0-9]\+\.[0-9.]*' || fail "--version"
status=0; "$binary" --page trois >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "--page trois: status $status"
grep -q 'page inconnue « trois »' "$work/err" || fail "--page trois: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "misuse writes to the output stream"

# Starts the program with the given arguments; the top layer once shown.
start() {
  "$binary" "$@" >"$work/log" 2>&1 &
  pid=$!
  xd_find_window 20 || fail "no window for $*"
  sleep 1.5
}
shot() { xd_shot_region "$1" "$TOP_LAYER_RECT"; }
# The top layer once two shots in a row agree (the window has settled).
top() {
  shot "$1"
  for _ in $(seq 1 20); do
    sleep 0.5; shot "$1-next"
    [ "$(xd_differing "$1" "$1-next")" = 0 ] && return
    mv "$work/$1-next.png" "$work/$1.png"
  done
  fail "the window does not settle"
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }

start
top presentation
stop
# One comparison of a page opened by --page with the page its tab shows;
# prints the differing pixels.
compare_page() {
  local page=$1 name=$2
  start --page "$name"
  top "option-$name"
  stop
  start
  # A press before the window takes input is lost: pressed again until the page changes.
  for _ in $(seq 1 20); do
    xd_click "${TAB_X[$page]}" "$TAB_Y"
    xd_move "$POINTER_REST_X" "$POINTER_REST_Y" # no hover highlight left on the tab
    sleep 0.5
    top "tab-$name"
    [ "$(xd_differing "tab-$name" presentation)" -gt 1000 ] && break
  done
  stop
  [ "$(xd_differing "tab-$name" presentation)" -gt 1000 ] || fail "the $name tab did not change the page"
  xd_differing "option-$name" "tab-$name"
}
# Each page by its French name, and the first by its English one.
for choice in "1 ${PAGE_OPTION[1]}" "1 first" "2 ${PAGE_OPTION[2]}"; do
  read -r page name <<<"$choice"
  # A loaded display may catch one of the two programs mid-way (a caret
  # blink, a late repaint): the comparison is taken again, three times at most.
  for attempt in 1 2 3; do
    differing=$(compare_page "$page" "$name")
    [ "$differing" = 0 ] && break
    echo "attempt $attempt: --page $name differs from its tab in $differing pixels"
  done
  [ "$differing" = 0 ] || fail "--page $name differs from its tab in $differing pixels"
done
echo PASS

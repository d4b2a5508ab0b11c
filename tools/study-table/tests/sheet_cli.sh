#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# study-table sheet as a teacher runs it, without a display: page counts
# (pdfinfo), every exercise's number and setpoint in the sheet's text
# (pdftotext, setpoints taken from the answers CSV), bad arguments refused
# with status 2 and nothing written, a write failure reported in French
# with the file's name and status 1.
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# Both studies, numbers 12 to 14: six exercises, three pages; the key.
if ! "$tool" sheet --study both --from 12 --count 3 --output "$work/s.pdf" --answers "$work/k.pdf" \
        --answers-csv "$work/a.csv" 2>"$work/err"; then
    fail "sheet both 12..14: $(cat "$work/err")"
fi
[ -s "$work/err" ] && fail "sheet both 12..14 wrote on stderr: $(cat "$work/err")"
[ "$(pages "$work/s.pdf")" = 3 ] || fail "sheet both 12..14: $(pages "$work/s.pdf") pages, 3 expected"
[ "$(pages "$work/k.pdf")" = 1 ] || fail "key both 12..14: $(pages "$work/k.pdf") pages, 1 expected"
[ "$(wc -l < "$work/a.csv")" = 7 ] || fail "answers CSV: $(wc -l < "$work/a.csv") lines, 7 expected"
pdftotext "$work/s.pdf" "$work/s.txt"
pdftotext "$work/k.pdf" "$work/k.txt"
declare -A study_name=([first]="premier ordre" [second]="second ordre")
while IFS=, read -r n study gain tau damping omega0 setpoint unit rest; do
    grep -qF "Exercice $n — ${study_name[$study]}" "$work/s.txt" || fail "sheet lacks exercise $n ($study)"
    grep -qF "Consigne : échelon de $setpoint $unit" "$work/s.txt" || fail "sheet lacks setpoint $setpoint $unit"
    grep -qF "Exercice $n — ${study_name[$study]}" "$work/k.txt" || fail "key lacks exercise $n ($study)"
done < <(tail -n +2 "$work/a.csv")

# One study, five numbers: three pages, the last with one exercise.
"$tool" sheet --study first --from 9995 --count 5 --output "$work/f.pdf" || fail "sheet first 9995..9999"
[ "$(pages "$work/f.pdf")" = 3 ] || fail "sheet first 9995..9999: $(pages "$work/f.pdf") pages, 3 expected"
pdftotext "$work/f.pdf" - | grep -qF "Exercice 9999 — premier ordre" || fail "sheet lacks exercise 9999"

# Bad arguments: status 2, a message, nothing written (not even the valid
# outputs given alongside).
mkdir "$work/bad"
bad() {
    local out err status
    err=$("$tool" sheet "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 2 ] || fail "status $status for: $*"
    grep -q "^study-table sheet : " <<<"$err" || fail "no message for: $*"
    [ -z "$(ls -A "$work/bad")" ] && return
    fail "files written for: $*"
    rm -f "$work/bad"/*
}
ok=(--output "$work/bad/s.pdf" --answers "$work/bad/k.pdf" --answers-csv "$work/bad/a.csv")
bad --study first --from 1 --count 0 "${ok[@]}"
bad --study first --from 1 --count 201 "${ok[@]}"
bad --study second --from 0 --count 1 "${ok[@]}"
bad --study second --from 10000 --count 1 "${ok[@]}"
bad --study both --from 9990 --count 20 "${ok[@]}"
bad --study third --from 1 --count 1 "${ok[@]}"
bad --study first --from un --count 1 "${ok[@]}"
bad --study first --from 1 --count 2 --output "$work/bad/s.pdf" --answers "$work/absent/k.pdf"
bad --study first --from 1 --count 2 --output "$work/bad/s.pdf" --answers-csv "$work/bad"
bad --study first --from 1 --count 2
bad --study first --from 1 --count 2 --output "$work/bad/s.pdf" --colour rouge
bad --study first --study second --from 1 --count 2 --output "$work/bad/s.pdf"
err=$("$tool" sheet --study first --from 1 --count 0 --output "$work/bad/s.pdf" 2>&1)
grep -qF "le nombre d'exercices doit être compris entre 1 et 200" <<<"$err" || fail "count message: $err"
err=$("$tool" sheet --study first --from 1 --count 2 --output "$work/absent/s.pdf" 2>&1)
grep -qF "« $work/absent/s.pdf »" <<<"$err" || fail "missing folder message lacks the file name: $err"

# A file that cannot be created although its folder looks writable: status
# 1 and the file's name in French on stderr.
target=/proc/self/feuille.pdf
err=$("$tool" sheet --study first --from 1 --count 1 --output "$target" 2>&1)
status=$?
if [ "$status" = 2 ]; then
    echo "note: $target refused as an argument here; write failure not exercised"
else
    [ "$status" = 1 ] || fail "status $status for an unwritable file"
    grep -qF "Impossible d'enregistrer le fichier « $target »" <<<"$err" || fail "write failure message: $err"
fi

"$tool" sheet --help | head -1 | grep -q "^Utilisation : study-table sheet --study first|second|both" ||
    fail "sheet --help"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo PASS

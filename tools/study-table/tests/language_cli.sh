#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# study-table's help and a misuse's message in the language the settings or
# --lang choose. The settings are the environment's variables, which Qt
# reads without the locales being generated.
#   language_cli.sh STUDY-TABLE
set -uo pipefail
tool=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ENVIRONMENT|OPTIONS|first help line|misuse message (grep -F)
cases=(
  "LANG=en_US.UTF-8||Usage: study-table first --gain G --tau T --setpoint V|study-table: unknown study 'third': 'first' or 'second'"
  "LANG=fr_FR.UTF-8||Utilisation : study-table first --gain G --tau T --setpoint V|study-table: étude inconnue « third » : « first » ou « second »"
  "LANG=C||Utilisation : study-table first --gain G --tau T --setpoint V|study-table: étude inconnue « third »"
  "LANG=fr_FR.UTF-8 LANGUAGE=en:fr||Usage: study-table|study-table: unknown study 'third'"
  "LANG=en_US.UTF-8 LANGUAGE=fr:en||Utilisation : study-table|study-table: étude inconnue « third »"
  "LANG=en_GB.UTF-8 LC_ALL=de_DE.UTF-8||Utilisation : study-table|study-table: étude inconnue « third »"
  "LANG=fr_FR.UTF-8|--lang en|Usage: study-table|study-table: unknown study 'third'"
  "LANG=en_US.UTF-8|--lang fr|Utilisation : study-table|study-table: étude inconnue « third »"
  "LANG=en_US.UTF-8|--lang=fr|Utilisation : study-table|study-table: étude inconnue « third »"
)
for c in "${cases[@]}"; do
  IFS='|' read -r environment options help message <<<"$c"
  # shellcheck disable=SC2086 # the words are meant to be split
  out=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES $environment "$tool" $options --help | head -1)
  [ "${out#"$help"}" != "$out" ] || fail "$environment $options --help: '$out', expected '$help...'"
  # shellcheck disable=SC2086
  err=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES $environment "$tool" $options third 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$environment $options third: status $status"
  grep -qF -- "$message" <<<"$err" || fail "$environment $options third: '$err', expected '$message'"
done
# An unknown language is a misuse, said in the language the settings choose.
err=$(env -u LANGUAGE -u LC_ALL LANG=en_US.UTF-8 "$tool" --lang de first 2>&1 >/dev/null)
[ $? -eq 2 ] && grep -qF 'unknown language "de" (fr, en)' <<<"$err" || fail "--lang de: '$err'"
# The sheet command's help too.
out=$(env -u LANGUAGE -u LC_ALL LANG=en_US.UTF-8 "$tool" sheet --help | head -1)
[ "${out#Usage: study-table sheet}" != "$out" ] || fail "sheet --help in English: '$out'"
[ "$failures" -eq 0 ] && echo PASS
exit $((failures > 0))

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The punctuation check on translation files written here: it refuses a
# space before ':', ';', '?' or '!' (plain, no-break, narrow no-break, in a
# plain or a plural translation) and accepts the English spacing.
#   punctuation_test.sh CHECK
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ts() { # the file's name, then one translation
  printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="en">\n<context>\n    <name>asserv::Measure</name>\n    <message>\n        <source>Tangente : τ = %%1</source>\n        %s\n    </message>\n</context>\n</TS>\n' "$2" >"$work/$1"
}
ts good.ts '<translation>Tangent: τ = %1; see the table? Yes!</translation>'
ts colon.ts '<translation>Tangent : τ = %1</translation>'
ts semicolon.ts '<translation>K = 1 ; τ = 2</translation>'
ts question.ts $'<translation>Open it\u00a0?</translation>'
ts exclamation.ts $'<translation>Done\u202f!</translation>'
ts plural.ts '<translation><numerusform>%n point :</numerusform><numerusform>%n points:</numerusform></translation>'
status=0
python3 "$check" "$work/good.ts" >/dev/null || { echo "good.ts refused"; status=1; }
for bad in colon semicolon question exclamation plural; do
  if python3 "$check" "$work/$bad.ts" >/dev/null; then echo "$bad.ts accepted"; status=1; fi
done
[ $status -eq 0 ] && echo "the check refuses each French spacing and accepts the English one"
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a text of the sources has no translation: runs lupdate over the
# sources into a copy of each translations/*.ts and looks for what it marks
# unfinished (new or changed texts, and entries left without a translation)
# or vanished/obsolete (translations whose text is gone from the sources).
#   check.sh LUPDATE CMAKE GENERATOR PROJECT-DESCRIPTION TS-FILE...
# PROJECT-DESCRIPTION: what qt_add_translations writes at configure time
# (the sources and their include paths, so that texts get their full
# context); GENERATOR, Qt's script that turns it into lupdate's project
# file (which otherwise only the update_translations target makes).
set -euo pipefail
lupdate=$1 cmake=$2 generator=$3 description=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
project=$work/project.json
"$cmake" -DIN_FILE="$description" -DOUT_FILE="$project" -P "$generator" >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
status=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none -source-language fr -project "$project" -ts "$copy" >"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }
  bad=$(grep -cE 'type="(unfinished|vanished|obsolete)"' "$copy" || true)
  empty=$(grep -cE '<translation( [^>]*)?>\s*</translation>|<translation( [^>]*)?/>' "$copy" || true)
  if [ "$bad" -gt 0 ] || [ "$empty" -gt 0 ]; then
    echo "$(basename "$ts"): $bad texts untranslated or gone from the sources, $empty empty translations:"
    # Each message's source, with the state lupdate gave it.
    python3 - "$copy" <<'PY'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    for message in context.iter("message"):
        t = message.find("translation")
        state = t.get("type")
        if state in ("unfinished", "vanished", "obsolete") or not (t.text or "").strip():
            print(f"  {state or 'empty'}: {context.findtext('name')}: {message.findtext('source')!r}")
PY
    status=1
  else
    echo "$(basename "$ts"): every text translated"
  fi
done
exit $status

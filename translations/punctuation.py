#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on a translation that writes French spacing: a space (plain,
# no-break or narrow no-break) before ':', ';', '?' or '!'. English, like
# the other languages the program may get, puts none there.
#   punctuation.py TS-FILE...
import re
import sys
import xml.etree.ElementTree as ET

SPACED = re.compile("[ \u00a0\u202f][:;?!]")
status = 0
for path in sys.argv[1:]:
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None:
                continue
            forms = [translation.text or ""] + [f.text or "" for f in translation.iter("numerusform")]
            for text in forms:
                if SPACED.search(text):
                    found.append(f"  {context.findtext('name')}: {text!r}")
    name = path.rsplit("/", 1)[-1]
    if found:
        print(f"{name}: {len(found)} translations with a space before ':', ';', '?' or '!':")
        print("\n".join(found))
        status = 1
    else:
        print(f"{name}: punctuation without French spacing")
sys.exit(status)

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window in English as a screen reader meets it, through AT-SPI.

Starts the real program in English (argv[2:] are its options; the
environment chooses the language otherwise), finds it on the accessibility
bus, shows each page of the top tab strip in turn, runs each study once,
opens each study's exercise and analysis windows, and reads every node's
name, description and text: none may be French (the chart title "TChart"
aside). Also checks that the window's title and a few controls are the
expected English ones, so that a window left wholly in French, or not
walked at all, fails.
Prints PASS, or the French texts found, and exits non-zero on failure.
"""
import os
import re
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..", "tests", "lib"))
from atspi_tree import fail, failures, find_application, running, walk  # noqa: E402

BINARY = sys.argv[1]
OPTIONS = sys.argv[2:]


# French letters and words that no English text of the program holds.
FRENCH_LETTERS = re.compile(r"[éèêàâçùûôîïœ«»]", re.IGNORECASE)
FRENCH_WORDS = re.compile(
    r"\b(le|la|les|du|des|de|et|une|au|aux|sur|pour|avec|par|est|ordre|trac[ée]s?|consigne|valeurs?|vitesse|"
    r"r[ée]ponses?|fr[ée]quence|taux|rep[èe]res|superposer|effacer|lancer|h[ée]lice|lampe|inclinaison|"
    r"sous-marin|amortissement|exercice|analyse|fermer|enregistrer|imprimer|copier|degr[éè]s|tr/mn|"
    r"pr[ée]sentation|sch[ée]ma|cha[îi]ne|onglets|suivant|v[ée]rifier|feuille|abaques)\b",
    re.IGNORECASE)
ALLOWED = {"TChart"}
EXPECTED = {
    "Start the first-order plot", "Start the second-order plot", "First-order markers",
    "First-order step response", "Propeller speed setpoint", "Lamp angle setpoint",
}


def texts(node):
    found = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        found.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    return [t for t in found if t.strip()]


seen = set()


def read_all(app, where):
    """Every text of the application's windows; the French ones fail."""
    names = set()
    for node in walk(app):
        for text in texts(node):
            names.add(text)
            if text in ALLOWED or (where, text) in seen:
                continue
            seen.add((where, text))
            if FRENCH_LETTERS.search(text) or FRENCH_WORDS.search(text):
                fail(f"{where}: French text left in a {node.getRoleName()}: {text!r}")
    return names


def press(app, name, timeout=15):
    """Presses the push button named name, waiting for it to appear (a page
    just shown, a window just opened)."""
    end = time.time() + timeout
    while time.time() < end:
        for node in walk(app):
            if node.getRoleName() == "push button" and node.name == name:
                node.queryAction().doAction(0)
                return True
        time.sleep(0.5)
    fail(f"no push button {name!r}")
    return False


def select_page(app, tab):
    """Selects the top strip's tab named tab."""
    for node in walk(app):
        # The top strip: the one with the overview's tab.
        children = [c for c in node] if node.getRoleName() == "page tab list" else []
        if any(c is not None and c.getRoleName() == "page tab" and c.name == "overview" for c in children):
            for i, c in enumerate(children):
                if c is not None and c.getRoleName() == "page tab" and c.name == tab:
                    c.queryAction().doAction(0)
                    time.sleep(1)
                    return True
    fail(f"no tab {tab!r} in the strip with the overview's tab: "
         + repr([(n.getRoleName(), n.name) for n in walk(app) if "tab" in n.getRoleName()]))
    return False


def main():
    with running(BINARY, *OPTIONS):
        app = find_application("asservissement")
        if app is None:
            fail("the program does not appear on the accessibility bus")
            return
        time.sleep(1.5)
        titles = [w.name for w in app]
        if not any(t.startswith("Servo-control study") for t in titles):
            fail(f"the window's title is not English: {titles}")
        names = read_all(app, "overview")
        for study in ("first-order", "second-order"):
            if not select_page(app, f"{study} system"):
                return
            names |= read_all(app, f"{study} page")
            press(app, f"Start the {study} plot")
            time.sleep(12)  # the run lasts 193 samples
            names |= read_all(app, f"{study} page after a run")
            press(app, f"{study[0].upper()}{study[1:]} exercise")
            time.sleep(2)
            names |= read_all(app, f"{study} exercise window")
            press(app, f"Analysis of the {study} system")
            time.sleep(4)
            names |= read_all(app, f"{study} analysis window")
        missing = EXPECTED - names
        if missing:
            fail(f"English names not found: {sorted(missing)}")
        print("texts read:", len(names))


main()
if failures:
    sys.exit(1)
print("PASS")

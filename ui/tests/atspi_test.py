#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader meets it, through AT-SPI.

Starts the real program, finds it on the accessibility bus and checks:
- every slider, read-out, button, check box and chart has a non-empty,
  specific French name (the expected one, unique in the window);
- driven with the keyboard alone (xdotool), Tab reaches every slider, each
  exposes its value through the value interface and that value follows a
  key press, and each study page's chart is a stop of the tab chain, right
  in its place: before the page's setpoint slider (first order) or its
  gain (second order).
Prints PASS, or the failures found, and exits non-zero on failure.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..", "tests", "lib"))
from atspi_tree import fail, failures, find_application, running, walk  # noqa: E402

BINARY = sys.argv[1]
# The main window's title: tests/lib/layout.sh, exported by atspi_test.sh.
WINDOW_TITLE = os.environ["WINDOW_TITLE"]


EXPECTED = {
    "slider": {
        "Gain du premier ordre", "Constante de temps du premier ordre",
        "Consigne de fréquence de rotation de l'hélice", "Gain du second ordre",
        "Constante de temps du second ordre", "Coefficient d'amortissement", "Consigne d'angle de la lampe",
        "Rotation du sous-marin", "Inclinaison de la lampe",
    },
    "readout": {
        "Valeur du gain", "Valeur de la constante de temps", "Valeur de la consigne de fréquence de rotation",
        "Fréquence finale", "Valeur du gain du second ordre", "Valeur de la constante de temps du second ordre",
        "Valeur du coefficient d'amortissement", "Valeur de la consigne d'angle de la lampe", "Angle final",
    },
    "push button": {"Lancer le tracé du premier ordre", "Lancer le tracé du second ordre",
                    "Effacer les tracés gardés du premier ordre", "Effacer les tracés gardés du second ordre",
                    "Exercice du premier ordre", "Exercice du second ordre",
                    "Analyse du système premier ordre", "Analyse du système second ordre",
                    "Correction du système premier ordre", "Correction du système second ordre",
                    "Mesure sur le système premier ordre", "Mesure sur le système second ordre"},
    "chart": {"Réponse indicielle du premier ordre", "Réponse indicielle du second ordre"},
    "check box": {"Repères du premier ordre", "Repères du second ordre", "Superposer les tracés du premier ordre",
                  "Superposer les tracés du second ordre"},
}
# Role names as AT-SPI gives them; a read-out is a single-line edit box.
ROLES = {"slider": "slider", "text": "readout", "entry": "readout", "push button": "push button",
         "check box": "check box", "chart": "chart"}
# What a control must not be announced by: its group box, its text shared
# with another control, a designer default.
GENERIC = {"variables", "lancer le tracé", "tchart", "gain", "taux", "filler"}
FRENCH = re.compile(r"^[A-ZÉÈÀÇ][a-zàâçéèêëîïôûùüÿœ'’ ,()/-]+[a-zàâçéèêëîïôûùüÿœ)]$")


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def states(node):
    return node.getState()


def focused(app):
    """The control with the keyboard focus. A tab reports itself focused
    whenever it is its strip's current tab: the strip tells whether the
    focus is on it."""
    for node in walk(app):
        if node.getRoleName() != "page tab" and states(node).contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def key(name):
    run("xdotool", "key", name)
    time.sleep(0.25)


def check_names(app):
    found = {kind: [] for kind in set(ROLES.values())}
    strip_buttons = []  # a tab strip's own scroll buttons, hidden here
    for node in walk(app):
        kind = ROLES.get(node.getRoleName())
        if kind and node.parent.getRoleName() == "page tab list":
            strip_buttons.append((kind, node.name))
        elif kind:
            found[kind].append(node.name)
    for kind, names in sorted(found.items()):
        for name in names + [n for k, n in strip_buttons if k == kind]:
            if not name.strip():
                fail(f"a {kind} has no name")
            elif name.strip().lower() in GENERIC:
                fail(f"the {kind} {name!r} has a generic name")
            elif not FRENCH.match(name):
                fail(f"the {kind} name {name!r} is not a French phrase")
        duplicates = {n for n in names if names.count(n) > 1}
        if duplicates:
            fail(f"{kind} names shared by several controls: {sorted(duplicates)}")
        if kind in EXPECTED and set(names) != EXPECTED[kind]:
            fail(f"{kind} names {sorted(names)}, expected {sorted(EXPECTED[kind])}")
    print("names:", {kind: len(names) for kind, names in sorted(found.items())})


def tab_round(app, stop):
    """Presses Tab from the current focus until the focus comes back to
    stop; at each slider, presses Right and checks that the slider's value
    follows. Returns the names of the stops visited."""
    visited = []
    for _ in range(30):
        key("Tab")
        node = focused(app)
        if node is None:
            fail("Tab left no focused control")
            return visited
        if node.path == stop.path:
            return visited
        visited.append(node.name)
        if node.getRoleName() == "slider":
            check_slider_follows_keys(node)
    fail(f"Tab never came back to the {stop.getRoleName()}: {visited}")
    return visited


sliders_checked = set()


def check_slider_follows_keys(slider):
    if slider.name in sliders_checked:
        return
    sliders_checked.add(slider.name)
    try:
        value = slider.queryValue()
    except NotImplementedError:
        fail(f"the slider {slider.name!r} has no value interface")
        return
    before, step = value.currentValue, value.minimumIncrement
    key("Right")
    after = slider.queryValue().currentValue
    # One step up; from a minimum off the step grid (coefamor) the first step
    # goes to the second multiple of the step.
    if not (before < after <= before + 2 * step + 1e-9):
        fail(f"the slider {slider.name!r} read {after} after Right from {before} (step {step})")
    key("Left")


def main():
    with running(BINARY):
        app = find_application("asservissement")
        if app is None:
            fail("the program does not appear on the accessibility bus")
            return
        try:
            window = subprocess.run(["xdotool", "search", "--sync", "--name", WINDOW_TITLE], check=True,
                                    capture_output=True, text=True, timeout=60).stdout.split()[0]
        except subprocess.TimeoutExpired:
            fail(f"no window titled {WINDOW_TITLE!r} within 60 s")
            return
        run("xdotool", "windowfocus", "--sync", window)
        time.sleep(1.5)
        check_names(app)

        # Keyboard alone: the page strip has the focus at start; Right selects
        # the next study page, then Tab goes round that page's stops.
        strip = focused(app)
        if strip is None or strip.getRoleName() != "page tab list":
            fail(f"the page tab strip does not have the focus at start: {strip and strip.getRoleName()}")
            return
        rounds = {"Réponse indicielle du premier ordre": "Consigne de fréquence de rotation de l'hélice",
                  "Réponse indicielle du second ordre": "Gain du second ordre"}
        for chart, next_stop in rounds.items():
            key("Right")
            visited = tab_round(app, strip)
            print("tab stops:", visited)
            if chart not in visited:
                fail(f"the chart {chart!r} is not in the tab chain")
            elif visited.index(chart) + 1 >= len(visited) or visited[visited.index(chart) + 1] != next_stop:
                fail(f"the chart {chart!r} is not followed by {next_stop!r} in the tab chain")
        missing = EXPECTED["slider"] - sliders_checked
        if missing:
            fail(f"sliders never reached by Tab: {sorted(missing)}")


main()
if failures:
    sys.exit(1)
print("PASS")

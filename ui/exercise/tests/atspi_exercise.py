#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The exercise window through AT-SPI, as a screen reader gets it.

Starts the window of each study alone, finds it on the accessibility bus
and checks:
- every answer field, verdict, button and the number box has its French
  name, unique in the window;
- answers typed with the keyboard (xdotool) and checked with Enter are
  announced: each verdict and the summary send their new text as a
  description change on the bus (wrong, non-numeric and missing answers,
  then the right value read back from the verdict and typed in).
Prints PASS, or the failures found, and exits non-zero on failure.
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../..", "tests", "lib"))
from atspi_tree import fail, failures, find_application, pump, running, walk  # noqa: E402

PROBE = sys.argv[1]


QUESTIONS = {
    "first": [("K", "Réponse : gain statique K"), ("τ", "Réponse : constante de temps τ en s"),
              ("tr5%", "Réponse : temps de réponse à 5 % tr5% en s")],
    "second": [("K", "Réponse : gain statique K"), ("D1", "Réponse : premier dépassement D1 en %"),
               ("t1", "Réponse : instant du premier dépassement t1 en s"),
               ("ζ", "Réponse : coefficient d'amortissement ζ"),
               ("ω0", "Réponse : pulsation propre ω0 en rad/s")],
}
# The windows' titles ("Exercice — premier ordre : vitesse de l'hélice"),
# as xdotool patterns in ASCII: under the C locale xdotool matches bytes,
# and an accented pattern would never match.
TITLES = {"first": "^Exercice .* premier ordre : vitesse de l",
          "second": "^Exercice .* second ordre : angle du projecteur$"}
BUTTONS = {"Vérifier les réponses", "Exercice suivant", "Feuille d'exercices"}


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def key(*names):
    run("xdotool", "key", *names)
    time.sleep(0.2)


def type_text(text):
    if text:
        run("xdotool", "type", "--delay", "30", text)
    time.sleep(0.2)


def named(app):
    by_role = {}
    for node in walk(app):
        by_role.setdefault(node.getRoleName(), []).append(node.name)
    return by_role


def check_names(app, study):
    by_role = named(app)
    names = [n for nodes in by_role.values() for n in nodes]
    entries = by_role.get("text", []) + by_role.get("entry", [])
    for _, name in QUESTIONS[study]:
        if name not in entries:
            fail(f"{study}: no answer field named {name!r} (fields: {entries})")
    for symbol, _ in QUESTIONS[study]:
        if names.count("Verdict pour " + symbol) != 1:
            fail(f"{study}: the verdict of {symbol} is not named 'Verdict pour {symbol}' once")
    buttons = set(by_role.get("push button", []))
    if not BUTTONS <= buttons:
        fail(f"{study}: buttons without their French name: {sorted(BUTTONS - buttons)}")
    if "Numéro de l'exercice" not in by_role.get("spin button", []):
        fail(f"{study}: the number box is not named 'Numéro de l'exercice'")
    for role in ("push button", "spin button", "text", "entry"):
        for name in by_role.get(role, []):
            if not name.strip():
                fail(f"{study}: a {role} without a name")
    for name in ("Résultat de la vérification", "Score de la séance", "Courbe de l'exercice"):
        if name not in names:
            fail(f"{study}: nothing named {name!r}")


def check_announcements(study, window):
    heard = []

    def listener(event):
        # The description as the source gives it when the event arrives.
        source = event.source
        if source is not None:
            heard.append((source.name, source.description))

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    try:
        run("xdotool", "windowfocus", "--sync", window)
        time.sleep(1)
        symbols = [s for s, _ in QUESTIONS[study]]
        # The first field has the focus: a wrong K, a word, the rest empty.
        type_text("0")
        key("Tab")
        type_text("abc")
        key("Return")
        pump(2)
        said = dict(heard)
        wanted = {f"Verdict pour {symbols[0]}": "✗ Faux : la valeur exacte est ",
                  f"Verdict pour {symbols[1]}": "« abc » n'est pas un nombre",
                  f"Verdict pour {symbols[2]}": "Réponse manquante : saisissez un nombre.",
                  "Résultat de la vérification": "0 réponse juste sur 1."}
        for source, start in wanted.items():
            if not said.get(source, "").startswith(start):
                fail(f"{study}: {source!r} announced {said.get(source)!r}, expected {start!r}…")
        # The exact K read from the verdict, typed back in the first field.
        exact = said.get(f"Verdict pour {symbols[0]}", "").rsplit(" ", 1)[-1]
        heard.clear()
        key("shift+Tab")
        key("ctrl+a")
        type_text(exact)
        key("Return")
        pump(2)
        said = dict(heard)
        if not said.get(f"Verdict pour {symbols[0]}", "").startswith("✓ Juste"):
            fail(f"{study}: typing {exact!r} for {symbols[0]} announced {said.get(f'Verdict pour {symbols[0]}')!r}")
        if not said.get("Résultat de la vérification", "").startswith("1 réponse juste sur 1."):
            fail(f"{study}: summary announced {said.get('Résultat de la vérification')!r}")
    finally:
        pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-description")


def main():
    for study in ("first", "second"):
        with running(PROBE, study, "12"):
            app = find_application("exercise_probe")
            if app is None:
                fail(f"{study}: the window does not appear on the accessibility bus")
                continue
            try:
                window = subprocess.run(["xdotool", "search", "--sync", "--name", TITLES[study]], check=True,
                                        capture_output=True, text=True, timeout=60).stdout.split()[0]
            except subprocess.TimeoutExpired:
                fail(f"{study}: no window titled {TITLES[study]!r} within 60 s")
                continue
            time.sleep(1)
            check_names(app, study)
            check_announcements(study, window)


main()
if failures:
    sys.exit(1)
print("PASS")

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The measurement window as a screen reader meets it, through AT-SPI.

Writes a recording (a first order's step response with a decimal comma),
starts the real program with it on the command line and checks that the
measurement window of the first order opens with it; that every control of
the window has its French name and role on the accessibility bus; that the
summary of what was read is in a description, the identified values in
the chart's and the warnings in the results table's; that Tab, pressed with
xdotool, reaches each of the window's controls (the chart and the table of
results among them) and comes back. Then starts
the program on the second order's page with a file that is not there: the
second order's window opens and its message names the file.
Prints PASS, or the failures found, and exits non-zero on failure.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../..", "tests", "lib"))
from atspi_tree import fail, failures, pump, running, walk  # noqa: E402

BINARY = sys.argv[1]

# (role, name) of every control, in the window's tab order; the input step
# is left out of the tab order while an input column is picked, as the
# motor file's "Tension" is at first. A combo box is named by its current
# item, as the bridge does on Linux: it is found by the label that names it
# (its "labelled by" relation, which a screen reader reads with it).
INPUT_STEP = "Échelon d'entrée Δu"
CONTROLS = [
    ("push button", "Ouvrir un enregistrement"),
    ("combo box", "Séparateur :"),
    ("combo box", "Marque décimale :"),
    ("combo box", "Encodage :"),
    ("spin button", "Lignes d'en-tête avant les données"),
    ("check box", "Ligne des unités sous les noms"),
    ("check box", "Temps compté depuis le premier point"),
    ("table", "Colonnes du fichier"),
    ("combo box", "Temps :"),
    ("combo box", "Sortie :"),
    ("combo box", "Entrée :"),
    ("text", INPUT_STEP),
    ("list", "Échelons trouvés"),
    ("combo box", "Modèle :"),
    # The chart whose markers the keys move, and the table of results.
    ("chart", "Réponse mesurée, modèle du premier ordre"),
    ("table", "Résultats de l'identification"),
]
BUTTONS = [
    ("push button", "Corriger ce modèle"),
    ("push button", "Exporter les données, le modèle et les résidus en CSV"),
    ("push button", "Écrire le compte rendu de l'identification en PDF"),
    ("push button", "Fermer la fenêtre de mesure"),
    ("push button", "Remettre les repères trouvés par le programme"),
]


def role(node):
    # A line edit is a "text" or an "entry", depending on the bridge.
    return "text" if node.getRoleName() == "entry" else node.getRoleName()


def label(node):
    """What a screen reader names the control by: its name, or for a combo
    box the label it is labelled by."""
    if node.getRoleName() == "combo box":
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
                return relation.getTarget(0).name
        return None
    return node.name


def write_recording(path):
    """A motor's speed after a 2 V step at 1 s: K = 150 tr/min/V, τ = 0.8 s."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("Temps (s);Tension (V);Vitesse (tr/min)\n")
        for i in range(300):
            t = i * 0.02
            u = 2.0 if t >= 1 else 0.0
            y = 150 * u * (1 - math.exp(-(t - 1) / 0.8)) if t >= 1 else 0.0
            y += 0.5 * math.sin(37 * i)  # a little noise, the same every run
            f.write(f"{t:.2f};{u:.1f};{y:.3f}\n".replace(".", ","))


def find_frame(name, timeout=60):
    """The program's window of that name, once it is on the bus."""
    end = time.time() + timeout
    while time.time() < end:
        pump(0.5)
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "asservissement":
                continue
            for child in app:
                if child is not None and child.name == name:
                    return child
    return None


CONTROL_ROLES = {role for role, _ in CONTROLS + BUTTONS}


def focused(frame):
    """The control with the keyboard focus. A table's current cell and a
    list's current item may say they are focused when their table or list
    is not: they count only when nothing else is."""
    found = [node for node in walk(frame) if node.getState().contains(pyatspi.STATE_FOCUSED)]
    for node in found:
        if node.getRoleName() not in ("table cell", "list item"):
            return node
    for node in found:
        while node is not None and role(node) not in CONTROL_ROLES:
            node = node.parent
        if node is not None:
            return node
    return None


def check_names(frame):
    seen = {(role(node), label(node)) for node in walk(frame)}
    for r, name in CONTROLS + BUTTONS:
        if (r, name) not in seen:
            fail(f"no {r} named {name!r} in the measurement window")
    separator = [node for node in walk(frame) if node.getRoleName() == "combo box" and label(node) == "Séparateur :"]
    if separator and separator[0].name != "point-virgule":
        fail(f"the separator read is {separator[0].name!r}, not « point-virgule »")
    inputs = [node for node in walk(frame) if node.getRoleName() == "combo box" and label(node) == "Entrée :"]
    if inputs and inputs[0].name != "2 : Tension (V)":
        fail(f"the input offered is {inputs[0].name!r}, not « 2 : Tension (V) »")
    summary = [node for node in walk(frame) if node.name == "Ce qui a été lu"]
    if not summary:
        fail("no summary of what was read")
    elif "300 points" not in summary[0].description or "Valeurs manquantes ignorées : 0" not in summary[0].description:
        fail(f"the summary's description lacks the points or missing values: {summary[0].description!r}")
    charts = [node for node in walk(frame) if node.getRoleName() == "chart" and node.name.startswith("Réponse mesurée")]
    if not charts:
        fail("no chart in the measurement window")
    elif not all(words in charts[0].description for words in ("Méthode graphique : K = ", "Moindres carrés : K = ", "Repères : t0 = ")):
        # What the chart shows is read out: both methods' values and the markers.
        fail(f"the chart's description lacks the identified values: {charts[0].description!r}")
    results = [node for node in walk(frame) if node.name == "Résultats de l'identification"]
    if not results or "avertissement" not in results[0].description.lower():
        fail(f"the results' table does not say its warnings: {results and results[0].description!r}")


def check_tab_order(frame, window):
    """Tab from "Ouvrir…" reaches each named control, in order."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    time.sleep(1)
    start = focused(frame)
    if start is None or start.name != "Ouvrir un enregistrement":
        fail(f"the window opens with the focus on {start and start.name!r}, not on « Ouvrir… »")
        return
    visited = [label(start)]
    for _ in range(40):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.3)
        node = focused(frame)
        if node is None:
            fail(f"Tab left no focused control after {visited}")
            return
        if node.name == "Ouvrir un enregistrement":
            break
        visited.append(label(node))
    else:
        fail(f"Tab never came back to « Ouvrir… »: {visited}")
    print("tab stops:", visited)
    names = [name for _, name in CONTROLS + BUTTONS if name != INPUT_STEP]
    reached = [name for name in visited if name in names]
    if reached != names:
        fail(f"Tab reaches {reached}, expected {names}")


def main():
    work = tempfile.mkdtemp()
    recording = os.path.join(work, "moteur.csv")
    write_recording(recording)
    with running(BINARY, recording):
        frame = find_frame("Mesure sur le système premier ordre")
        if frame is None:
            fail("the command line's recording opened no measurement window of the first order")
            return
        time.sleep(1)
        check_names(frame)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Mesure sur le syst"], check=True,
                                capture_output=True, text=True, timeout=60).stdout.split()[0]
        check_tab_order(frame, window)

    absent = os.path.join(work, "absent.csv")
    with running(BINARY, "--page", "second", absent):
        frame = find_frame("Mesure sur le système second ordre")
        if frame is None:
            fail("a missing file on the command line opened no measurement window of the second order")
            return
        time.sleep(1)
        message = [node for node in walk(frame) if node.name == "Message"]
        if not message or "absent.csv" not in message[0].description:
            fail(f"the window's message does not name the missing file: {message and message[0].description!r}")

    # In English: the window's title and its controls' names translated.
    with running(BINARY, "--lang", "en", recording):
        frame = find_frame("Measurement on the first-order system")
        if frame is None:
            fail("no English measurement window with --lang en")
            return
        time.sleep(1)
        names = {node.name for node in walk(frame)}
        for name in ("Open a recording", "Close the measurement window", "Columns of the file", "Steps found"):
            if name not in names:
                fail(f"no control named {name!r} in the English window")
        french = sorted(name for name in names if re.search(r"[éèêàç«»]|\b(Fermer|Ouvrir|Colonne)", name or ""))
        if french:
            fail(f"French names left in the English window: {french}")


main()
if failures:
    print("FAIL")
    sys.exit(1)
print("PASS")

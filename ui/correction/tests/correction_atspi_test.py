#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The correction window's views as a screen reader meets them, through AT-SPI.

Shows the window of a study with set parameters (correction_probe), one
view at a time, in French or in English, finds the view on the
accessibility bus by its name and reads its role and its description,
which must carry the view's key values (worked out by hand below) and,
in English, no French word. Prints PASS, or the failures found, and
exits non-zero on failure.
"""
import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../..", "tests", "lib"))
from atspi_tree import check_chart, fail, failures, find_showing  # noqa: E402

PROBE = sys.argv[1]
LANGUAGE = sys.argv[2]

# L(p) = 2/(1 + p): |L| = 1 at omega = sqrt(3) = 1.732 rad/s, where the
# phase is -60 degrees: phase margin 120 degrees; the phase never reaches
# -180 degrees: infinite gain margin. T = 2/(3 + p): no resonance, one
# pole at -3, final value 2/3 (class 0, K = 2: static error 1/3), reached
# within 5 % at ln(20)/3 = 0.999 s without an overshoot; the uncorrected
# loop is the same (Kp = 1).
FIRST = ["first", "--gain", "2", "--tau", "1", "--corrector", "p", "--kp", "1"]
# L(p) = 0.5/(p (1 + p + p^2)): the phase is -180 degrees at omega = 1,
# where |L| = 0.5: gain margin 20 log10 2 = 6.02 dB. Class 1, Kv = 0.5:
# ramp error 2. Closed loop p^3 + p^2 + p + 0.5: poles -0.6478 and
# -0.1761 +- 0.8607 j; its step overshoots by 24.6 % at t1 = 4.99 s and
# stays within 5 % from 13.2 s. Uncorrected (Kp = 1): p^3 + p^2 + p + 1 =
# (p + 1)(p^2 + 1), poles on the imaginary axis: not stable.
SECOND = ["second", "--gain", "1", "--tau", "1", "--damping", "0.5", "--integrator", "1", "--corrector", "p",
          "--kp", "0.5"]

NAMES = {
    "fr": ["Diagramme de Bode de la boucle ouverte", "Lieu de Black de la boucle ouverte",
           "Lieu de Nyquist de la boucle ouverte", "Réponse de la boucle fermée, système {order} ordre",
           "Précision de la boucle, système {order} ordre", "Pôles de la boucle fermée, système {order} ordre"],
    "en": ["Open-loop Bode diagram", "Open-loop Nichols plot", "Open-loop Nyquist plot",
           "Closed-loop response, {order}-order system", "Precision of the loop, {order}-order system",
           "Closed-loop poles, {order}-order system"],
}
ORDERS = {"fr": {"first": "premier", "second": "second"}, "en": {"first": "first", "second": "second"}}
TEXTS = {
    "fr": {
        ("first", 0): ["Marge de gain : ∞", "marge de phase : 120° à ωc = 1,73 rad/s", "Boucle fermée stable"],
        ("first", 1): ["marge de phase : 120°", "Pas de résonance"],
        ("first", 2): ["P = 0", "N = 0", "boucle fermée stable", "marge de phase : 120°"],
        ("second", 0): ["Marge de gain : 6,02 dB à ω−180° = 1 rad/s", "Boucle fermée stable"],
        ("second", 1): ["Marge de gain : 6,02 dB", "Résonance de la boucle fermée"],
        ("second", 2): ["Le lieu coupe l'axe réel en −0,5", "boucle fermée stable"],
        ("first", 3): ["valeur finale 0,6667, erreur statique 0,3333", "tr5% = 0,999 s", "pas de dépassement",
                       "Boucle non corrigée (tirets) : valeur finale 0,667"],
        ("first", 4): ["Classe 0, K = 2", "erreur statique 1/(1 + K) = 0,3333", "rampe : erreur de traînage ∞",
                       "parabole : erreur en accélération ∞"],
        ("first", 5): ["p1 = −3.", "Boucle fermée stable"],
        ("second", 3): ["valeur finale 1, erreur statique 0", "tr5% = 13,2 s", "D1 = 24,6 % à t1 = 4,99 s",
                        "Boucle non corrigée (tirets) instable"],
        ("second", 4): ["Classe 1, Kv = 0,5", "erreur statique 0", "erreur de traînage 1/Kv = 2",
                        "erreur en accélération ∞"],
        ("second", 5): ["p1 = −0,6478", "p2,3 = −0,1761 ± 0,8607 j", "Boucle fermée stable"],
    },
    "en": {
        ("first", 0): ["Gain margin: ∞", "phase margin: 120° at ωc = 1,73 rad/s", "Closed loop stable"],
        ("first", 1): ["phase margin: 120°", "No closed-loop resonance"],
        ("first", 2): ["P = 0", "N = 0", "closed loop stable", "phase margin: 120°"],
        ("second", 0): ["Gain margin: 6,02 dB at ω−180° = 1 rad/s", "Closed loop stable"],
        ("second", 1): ["Gain margin: 6,02 dB", "Closed-loop resonance"],
        ("second", 2): ["The locus crosses the real axis at −0,5", "closed loop stable"],
        ("first", 3): ["final value 0,6667, static error 0,3333", "t5% = 0,999 s", "no overshoot",
                       "Uncorrected loop (dashed): final value 0,667"],
        ("first", 4): ["Class 0, K = 2", "static error 1/(1 + K) = 0,3333", "ramp: tracking error ∞",
                       "parabola: acceleration error ∞"],
        ("first", 5): ["p1 = −3.", "Stable closed loop"],
        ("second", 3): ["final value 1, static error 0", "t5% = 13,2 s", "D1 = 24,6 % at t1 = 4,99 s",
                        "Uncorrected loop (dashed) unstable"],
        ("second", 4): ["Class 1, Kv = 0,5", "static error 0", "tracking error 1/Kv = 2", "acceleration error ∞"],
        ("second", 5): ["p1 = −0,6478", "p2,3 = −0,1761 ± 0,8607 j", "Stable closed loop"],
    },
}
FRENCH_WORDS = re.compile(r"\b(Marge|marge|Boucle|boucle|fermée|pôle|Pôles|Lieu|Critère|critère|résonance|tour|coupe|"
                          r"Échelon|échelon|erreur|rampe|Classe|valeur|dépassement)\b|à ω|à t1| [;:] ")


def start(parameters, tab, name):
    """The probe and its view; a probe that came up before the accessibility
    registry (it then never shows on the bus) is started once more."""
    for _ in range(2):
        probe = subprocess.Popen([PROBE, *parameters, "--tab", str(tab), "--lang", LANGUAGE],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        view = find_showing("asservissement-correction", name, 30)
        if view is not None:
            return probe, view
        probe.terminate()
        probe.wait(timeout=10)
    return None, None


def main():
    pyatspi.Registry.getDesktop(0)  # starts the registry before the first probe
    for parameters in (FIRST, SECOND):
        for tab, name in enumerate(NAMES[LANGUAGE]):
            name = name.format(order=ORDERS[LANGUAGE][parameters[0]])
            probe, view = start(parameters, tab, name)
            if view is None:
                fail(f"no view named {name!r} on the accessibility bus")
                continue
            try:
                description = check_chart(view, name, TEXTS[LANGUAGE][(parameters[0], tab)])
                if LANGUAGE == "en" and FRENCH_WORDS.search(description):
                    fail(f"the English description of {name!r} holds French: {FRENCH_WORDS.search(description)[0]!r}")
            finally:
                probe.terminate()
                probe.wait(timeout=10)
    print("FAIL" if failures else "PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

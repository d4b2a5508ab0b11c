#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The analysis window's views as a screen reader meets them, through AT-SPI.

Shows the window of each study with set parameters (analysis_probe), one
view at a time, finds the view on the accessibility bus by its French name
and reads its role and its description, which must carry the view's key
values. Prints PASS, or the failures found, and exits non-zero on failure.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../..", "tests", "lib"))
from atspi_tree import check_chart, fail, failures, find_showing, running  # noqa: E402

PROBE = sys.argv[1]

# order, parameters, tab, expected name, texts the description must hold
CASES = [
    ("second", ["--gain", "0.5", "--tau", "2", "--damping", "0.22"], 0, "Pôles du système second ordre",
     ["p1 = −0,11 + 0,4877 j", "ω0 = 0,5 rad/s", "ζ = 0,22"]),
    ("second", ["--gain", "0.5", "--tau", "2", "--damping", "0.22"], 1, "Diagramme de Bode du système second ordre",
     ["ω0 = 1/τ2 = 0,5 rad/s", "bande passante à −3 dB : 0,7501 rad/s", "résonance à ωr = 0,4752 rad/s",
      "pic de 1,33 dB"]),
    ("second", ["--gain", "0.5", "--tau", "2", "--damping", "0.22"], 2, "Abaques du système second ordre",
     ["ζ = 0,22", "tr5%·ω0 = 13,46", "tr5% = 26,92 s", "D1 = 49,24 %"]),
    ("first", ["--gain", "0.8", "--tau", "3"], 0, "Pôles du système premier ordre",
     ["p = −1/τ = −0,3333 rad/s", "τ = 3 s"]),
    ("first", ["--gain", "0.8", "--tau", "3"], 1, "Diagramme de Bode du système premier ordre",
     ["ωc = 1/τ = 0,3333 rad/s", "−45°", "bande passante à −3 dB : 0,3333 rad/s"]),
    ("first", ["--gain", "0.8", "--tau", "3"], 2, "Réponse réduite du système premier ordre",
     ["63 % de K·E à t = τ = 3 s", "95 % à t = 3τ = 9 s"]),
    # A gain of 0: the Bode diagram says why it is not drawn.
    ("first", ["--gain", "0", "--tau", "3"], 1, "Diagramme de Bode du système premier ordre",
     ["Gain nul (K = 0)", "n'est pas défini"]),
]


def main():
    for order, parameters, tab, name, texts in CASES:
        with running(PROBE, order, *parameters, "--tab", str(tab)):
            view = find_showing("asservissement-analyse", name, 30)
            if view is None:
                fail(f"no view named {name!r} on the accessibility bus")
                continue
            check_chart(view, name, texts)
    print("FAIL" if failures else "PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

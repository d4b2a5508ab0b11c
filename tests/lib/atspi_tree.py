# SPDX-License-Identifier: GPL-3.0-or-later
"""What the AT-SPI tests share: finding a program on the accessibility bus
and walking its tree."""
import time

import pyatspi


def walk(node):
    """The node and every node below it, depth first."""
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_application(name, timeout=30):
    """The application called `name` once it shows children on the bus
    (None after `timeout` seconds)."""
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.5)
    return None

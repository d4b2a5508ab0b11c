# SPDX-License-Identifier: GPL-3.0-or-later
"""What the AT-SPI tests share: their failures said as they are found, a
program run for the length of a block, finding a program and its nodes on
the accessibility bus and walking its tree, and a chart's description
read."""
import contextlib
import re
import subprocess
import time

import pyatspi
from gi.repository import GLib

# The failures found so far; the test exits non-zero when there is one.
failures = []


def fail(message):
    """Records a failure and prints it at once."""
    failures.append(message)
    print("FAIL:", message)


@contextlib.contextmanager
def running(*command):
    """The program started with its output thrown away, for the block;
    ended, and waited for, on leaving it."""
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield program
    finally:
        program.terminate()
        program.wait(timeout=10)


def pump(seconds):
    """Lets the bus's events through for that long (the registry's list of
    applications is kept up to date by them)."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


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


def find_showing(application, name, timeout):
    """The node called `name`, showing, in the application called
    `application` (None after `timeout` seconds)."""
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != application:
                continue
            for node in walk(app):
                if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
        time.sleep(0.5)
    return None


def check_chart(view, name, texts):
    """Checks that the view called `name` reads as a chart whose
    description holds each of the texts and no NaN or infinity written as
    such; returns the description."""
    if view.getRoleName() != "chart":
        fail(f"{name!r} reads as a {view.getRoleName()}, not a chart")
    description = view.description
    print(f"{name}: {description}")
    for text in texts:
        if text not in description:
            fail(f"the description of {name!r} lacks {text!r}")
    if re.search(r"\b(nan|inf)\b", description, re.IGNORECASE):
        fail(f"the description of {name!r} holds a NaN")
    return description

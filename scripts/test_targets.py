#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the build targets that the tests of a CTest label expression need.

    test_targets.py BUILD_DIR LABEL_REGEX

A configured (not necessarily built) build folder is enough: CTest lists
each selected test's command line, and every program of the build folder
named on it (the test program itself, or a program handed to a test script,
such as the application for the whole-program tests) is a target of the
same name; so are the GoogleTest programs, whose cases CTest only knows
once they are built. Prints those names, one a line; prints nothing when
a selected test's program cannot be told, and the caller then builds
everything.
"""
import json
import os
import re
import subprocess
import sys


def build_targets(build):
    """Every target the build folder's generator knows, by name."""
    out = subprocess.run(["cmake", "--build", build, "--target", "help"],
                         capture_output=True, text=True, check=True).stdout
    # Makefiles list "... name"; Ninja lists "name: phony" and the like.
    names = set(re.findall(r"^\.\.\. (\S+)", out, re.M))
    names |= set(re.findall(r"^([^\s:]+):", out, re.M))
    return names


def ctest_json(build, *selection):
    out = subprocess.run(["ctest", "--show-only=json-v1", *selection],
                         cwd=build, capture_output=True, text=True, check=True).stdout
    return json.loads(out).get("tests", [])


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: test_targets.py BUILD_DIR LABEL_REGEX")
    build = os.path.realpath(sys.argv[1])
    known = build_targets(build)
    in_build = re.compile(re.escape(build) + r"/[^\s\"';:,]+")
    needed = set()
    for test in ctest_json(build, "-L", sys.argv[2]):
        command = test.get("command")
        if command:
            for word in command:
                for path in in_build.findall(word):
                    if os.path.basename(path) in known:
                        needed.add(os.path.basename(path))
        elif test["name"] in known:
            # A test program not built yet: CTest drops its command line.
            needed.add(test["name"])
        else:
            return  # a program that cannot be told: build everything
    # GoogleTest programs list their cases (and get their labels) only once
    # built; until then each stands as <target>_NOT_BUILT, unlabelled. They
    # are all built, so that none of their cases is left out unseen.
    for test in ctest_json(build, "-R", "_NOT_BUILT$"):
        name = test["name"].removesuffix("_NOT_BUILT")
        if name in known:
            needed.add(name)
    print("\n".join(sorted(needed)))


if __name__ == "__main__":
    main()

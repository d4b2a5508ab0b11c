#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The exercise window as a screen reader meets it, through AT-SPI: a
# private D-Bus session, Qt's accessibility bridge on, the window alone
# (exercise_probe) on the current X display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec dbus-run-session -- /usr/bin/python3 "$here/atspi_exercise.py" "$1"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The measurement window as a screen reader meets it, through AT-SPI: a
# private D-Bus session (whose accessibility bus is started on demand),
# Qt's accessibility bridge on, the real program on the current X display
# given a recording on its command line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The system Python, which the distribution's pyatspi is installed for.
exec dbus-run-session -- /usr/bin/python3 "$here/measure_atspi_test.py" "$1"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the real program's accessibility tree through AT-SPI: a private
# D-Bus session (whose accessibility bus is started on demand), Qt's
# accessibility bridge on, the program on the current X display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/lib/xdrive.sh
. "$here/../../tests/lib/xdrive.sh"
# The window's title, from the one description of the window (layout.sh).
export WINDOW_TITLE
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The system Python, which the distribution's pyatspi is installed for.
exec dbus-run-session -- /usr/bin/python3 "$here/atspi_test.py" "$1"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the correction window's views through AT-SPI: a private D-Bus
# session (whose accessibility bus is started on demand), Qt's
# accessibility bridge on, the probe on the current X display.
#   correction_atspi_test.sh PROBE fr|en
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec dbus-run-session -- /usr/bin/python3 "$here/correction_atspi_test.py" "$1" "$2"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window in English read through AT-SPI (atspi_english_test.py), under a
# private D-Bus session: atspi_english_test.sh BINARY [OPTIONS...]; the
# environment (LANG, LANGUAGE) or the options choose the language.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec dbus-run-session -- /usr/bin/python3 "$here/atspi_english_test.py" "$@"

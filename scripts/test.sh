#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test with CTest, under a
# virtual X display with Mesa's software OpenGL when no display is present
# (kept up between clients, -noreset, as a desktop's display is).
# Arguments go to CMake's configure step; TEST_LABELS (a CTest label regular
# expression, e.g. '^(fast|soak)$') runs only the tests it matches, and
# builds only the programs those tests run (scripts/test_targets.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$@"
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb
# Used by a sanitizer build (-DASSERV_SANITIZE=ON): any report fails the test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
cd "$build"
ctest_args=(--output-on-failure -j2)
[ -z "${TEST_LABELS:-}" ] || ctest_args+=(-L "$TEST_LABELS")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest "${ctest_args[@]}"
else
  exec ctest "${ctest_args[@]}"
fi

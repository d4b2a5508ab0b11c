#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the project into build/ (or $BUILD_DIR).
# Arguments go to CMake's configure step. BUILD_TARGETS (space-separated
# target names) builds only those; TEST_LABELS (a CTest label regular
# expression) builds only the programs the tests with those labels run
# (scripts/test_targets.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
targets=${BUILD_TARGETS:-}
if [ -z "$targets" ] && [ -n "${TEST_LABELS:-}" ]; then
  targets=$("$root/scripts/test_targets.py" "$build" "$TEST_LABELS" | tr '\n' ' ')
fi
# shellcheck disable=SC2086 # a list of names
cmake --build "$build" -j"$(nproc)" ${targets:+--target $targets}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the project into build/ (or $BUILD_DIR).
# Arguments go to CMake's configure step. BUILD_TARGETS (space-separated
# target names) builds only those; BUILD_TARGETS=none configures only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
case ${BUILD_TARGETS:-} in
  none) ;;
  "") cmake --build "$build" -j"$(nproc)" ;;
  # shellcheck disable=SC2086 # a list of names
  *) cmake --build "$build" -j"$(nproc)" --target $BUILD_TARGETS ;;
esac

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a recording of 100,000 and of a million rows.
#include "core/measure/recording.h"

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();

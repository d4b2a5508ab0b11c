// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many threads Mesa's software rasteriser (llvmpipe) draws with.
//
// llvmpipe starts one thread per processor the process may run on and wakes
// every one of them for each batch of drawing: a frame of the band (its
// changed parts, their resolve, the copy to the window) is four batches.
// A partial frame covers a few of its 64×64-pixel tiles, so that beyond a
// few threads the wake-ups cost more than the threads draw: on 15
// processors a fish crossing took a fifth of a core with 15 threads and
// three twentieths with four. Each tile is drawn alike whichever thread
// draws it: the pixels are the same with any number of threads.
namespace scene {

inline constexpr int kRasteriserThreads = 4;

// Sets LP_NUM_THREADS, unless it is set already, to the smaller of
// kRasteriserThreads and the number of processors the process may run on
// (0, no thread of its own, on one processor, as llvmpipe does); returns the value in force (-1 when it is set to something other than a
// number). Only its value at the first OpenGL use counts: to be called
// before that, at the start of main.
int limitRasteriserThreads();

} // namespace scene

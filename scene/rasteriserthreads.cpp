// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/rasteriserthreads.h"

#include <QByteArray>
#include <QThread>
#include <QtGlobal>

#include <algorithm>

namespace scene {

namespace {

constexpr char kVariable[] = "LP_NUM_THREADS";

} // namespace

int limitRasteriserThreads()
{
    if (qEnvironmentVariableIsSet(kVariable)) {
        bool ok = false;
        const int set = qEnvironmentVariableIntValue(kVariable, &ok);
        return ok ? set : -1;
    }
    // The processors of the process's affinity mask, as llvmpipe counts
    // them; on one processor it draws on the calling thread (0).
    const int processors = QThread::idealThreadCount();
    const int threads = processors > 1 ? std::min(processors, kRasteriserThreads) : 0;
    qputenv(kVariable, QByteArray::number(threads));
    return threads;
}

} // namespace scene

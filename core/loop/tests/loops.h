// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loops the loop core's tests build: a process of either order, with or
// without an integrator and a delay, under a corrector, of gain 1 unless
// the test sets it.
#include "core/loop/loop.h"

namespace looptest {

using namespace asserv::loop;

inline Loop make(ProcessKind kind, bool integrator, Corrector c, long double tau = 1, long double damping = 0.5L,
                 long double omega0 = 1, long double delay = 0)
{
    Loop l;
    l.process.kind = kind;
    l.process.tau = tau;
    l.process.damping = damping;
    l.process.omega0 = omega0;
    l.process.integrator = integrator;
    l.process.delay = delay;
    l.corrector = c;
    return l;
}

} // namespace looptest

// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/assets.h"

#include <QFile>
#include <QString>

namespace assets {

bool available()
{
    // Only the models are probed; the first missing one gives false, whatever the state of the
    // other assets.
    for (auto name : kModelNames)
        if (!QFile::exists(QStringLiteral(":/models/%1.mesh").arg(QLatin1String(name.data(), qsizetype(name.size())))))
            return false;
    return true;
}

} // namespace assets

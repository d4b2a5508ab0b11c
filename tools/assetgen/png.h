// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG encoding with colour information: the sRGB chunk and the matching
// gAMA chunk (gamma 1/2.2) are always present; no ICC profile, no time.
#include <QByteArray>
#include <QImage>

namespace assetgen {

QByteArray encodePng(const QImage& image);

} // namespace assetgen

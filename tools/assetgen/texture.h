// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fish's texture: a seamless 512 x 512 pattern of golden hammered-metal
// dimples laid out as overlapping scales.
#include <QImage>

namespace assetgen {

QImage renderFishTexture();

} // namespace assetgen

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sheet showing every model from four angles, flat Lambert shaded, and the
// assembled scene as the window's viewing camera sees it. Faces seen from
// behind their winding are red.
#include <QImage>

namespace assetgen {

QImage renderPreview();

} // namespace assetgen

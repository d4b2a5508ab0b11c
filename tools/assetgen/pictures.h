// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two presentation pictures (874 x 280, opaque, on white): each physical
// chain drawn as a schematic with its legend, and the program's icon. The
// pictures are drawn at a whole scale factor (2 for name@2x.png, which Qt
// shows on screens with a device pixel ratio of 2). Their texts are in the
// language installed in the application (ui/language.h): French, the
// sources', or a translation (name_en.png).
#include <QByteArray>
#include <QImage>

namespace assetgen {

QImage renderFirstOrderPicture(int scale = 1);  // propeller, speed loop
QImage renderSecondOrderPicture(int scale = 1); // spotlight, angle loop
QImage renderIcon(int size);       // square, transparent corners
QByteArray renderIconSvg();        // the same icon as an SVG document

} // namespace assetgen

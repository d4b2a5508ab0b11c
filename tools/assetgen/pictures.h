#pragma once
// The two presentation pictures (874 x 280, opaque, on white): each physical
// chain drawn as a schematic with its legend, and the program's icon.
#include <QByteArray>
#include <QImage>

namespace assetgen {

QImage renderFirstOrderPicture();  // propeller, speed loop
QImage renderSecondOrderPicture(); // spotlight, angle loop
QImage renderIcon(int size);       // square, transparent corners
QByteArray renderIconSvg();        // the same icon as an SVG document

} // namespace assetgen

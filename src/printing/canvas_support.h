#pragma once

// What the receipt canvases share: their blank image, their text form and
// their QR codes.

#include <QImage>
#include <QString>

#include <string>

namespace kelth {

// A transparent ARGB image at 72 dpi (a font's point size is its pixel size);
// null when it cannot be allocated.
QImage blankImage(int width, int height);

// Line breaks of the text become the layout's own line separators.
QString layoutText(const std::string& text);

// The text as a QR code (error correction L) of size x size pixels, black
// square modules on transparent. Throws the encoder's error when the text
// fits no version.
QImage qrImage(const std::string& text, int size);

}  // namespace kelth

/*
 * Gives the receipt canvases images of one fixed resolution, text whose line breaks the layout
 * engine obeys, and QR codes drawn one pixel per module and then enlarged.
 */
#include "printing/canvas_support.h"

#include <qrcodegen/qrcodegen.hpp>

#include "printing/receipt_fonts.h"

namespace kelth {

QImage blankImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.setDotsPerMeterX(kReceiptDotsPerMeter);
  image.setDotsPerMeterY(kReceiptDotsPerMeter);
  image.fill(Qt::transparent);
  return image;
}

QString layoutText(const std::string& text) {
  QString s = QString::fromStdString(text);
  // Pairs go first; replacing the bare newline earlier would leave the carriage returns in the
  // text.
  s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  s.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return s;
}

QImage qrImage(const std::string& text, int size) {
  const auto code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::LOW);
  const int modules = code.getSize();
  // No quiet border is added; with 25 modules and a size of 110, scaling makes modules 4 or 5
  // pixels wide.
  QImage small = blankImage(modules, modules);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code.getModule(x, y)) small.setPixel(x, y, qRgba(0, 0, 0, 255));
  // Nearest-neighbour keeps every module a solid square of black.
  QImage scaled = small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  scaled.setDotsPerMeterX(kReceiptDotsPerMeter);
  scaled.setDotsPerMeterY(kReceiptDotsPerMeter);
  return scaled;
}

}  // namespace kelth

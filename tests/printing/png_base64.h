#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>

namespace kelth::testing {

// A picture as the print routes carry it: PNG, then Base64.
inline std::string pngBase64(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toBase64().toStdString();
}

}  // namespace kelth::testing

/*
 * Passes decoded report images to the QML engine by id. One mutex guards the map, and images go in
 * and out by value, so a caller never holds a reference into it.
 */
#include "ui/pos/closeout/report_image_provider.h"

#include <QMutexLocker>

namespace kelth {

QString ReportImages::put(const QString& id, QImage image) {
  QMutexLocker lock(&m_mutex);
  m_images[id] = std::move(image);
  return QStringLiteral("image://%1/%2").arg(QLatin1String(kProviderId), id);
}

void ReportImages::drop(const QString& id) {
  QMutexLocker lock(&m_mutex);
  m_images.erase(id);
}

QImage ReportImages::get(const QString& id) const {
  QMutexLocker lock(&m_mutex);
  const auto it = m_images.find(id);
  // An unknown or dropped id gives a null image, which requestImage passes on unscaled.
  return it == m_images.end() ? QImage() : it->second;
}

QImage ReportImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  QImage image = m_images ? m_images->get(id) : QImage();
  // Reports the size before scaling: an 800x2000 image requested at 400x400 reports 800x2000 and
  // comes back as 160x400.
  if (size) *size = image.size();
  if (!image.isNull() && requestedSize.isValid() && requestedSize.width() > 0 && requestedSize.height() > 0)
    image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace kelth

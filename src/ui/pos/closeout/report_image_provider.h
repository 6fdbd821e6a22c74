#pragma once

// Report images decoded in C++ and shown by QML as "image://kelthreport/<id>",
// never as data URLs. The window keeps one store; its engine serves it.

#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

#include <map>
#include <memory>

namespace kelth {

class ReportImages {
 public:
  static constexpr const char* kProviderId = "kelthreport";

  // The image under `id`, replacing what it held; its URL.
  QString put(const QString& id, QImage image);
  void drop(const QString& id);
  QImage get(const QString& id) const;

 private:
  mutable QMutex m_mutex;  // the engine may ask from its loader thread
  std::map<QString, QImage> m_images;
};

class ReportImageProvider : public QQuickImageProvider {
 public:
  explicit ReportImageProvider(std::shared_ptr<const ReportImages> images)
      : QQuickImageProvider(QQuickImageProvider::Image), m_images(std::move(images)) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

 private:
  std::shared_ptr<const ReportImages> m_images;
};

}  // namespace kelth

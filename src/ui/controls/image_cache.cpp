#include "ui/controls/image_cache.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QStandardPaths>

#include <memory>

#include "core/http/request_timeouts.h"

namespace kelth {

namespace {

constexpr qint64 kCacheBytes = 200LL * 1024 * 1024;

class CachedManagerFactory : public QQmlNetworkAccessManagerFactory {
 public:
  explicit CachedManagerFactory(QString directory) : m_directory(std::move(directory)) {}
  // Called on the engine's loading threads: nothing shared but the folder.
  QNetworkAccessManager* create(QObject* parent) override {
    auto* manager = new QNetworkAccessManager(parent);
    // A picture whose host stops sending ends as a failed load.
    manager->setTransferTimeout(int(requestTimeout(RequestPeer::Cloud).count()));
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_directory);
    cache->setMaximumCacheSize(kCacheBytes);
    manager->setCache(cache);
    return manager;
  }

 private:
  const QString m_directory;
};

// Keeps the factory as long as the engine that uses it.
class FactoryKeeper : public QObject {
 public:
  FactoryKeeper(std::unique_ptr<QQmlNetworkAccessManagerFactory> factory, QObject* parent)
      : QObject(parent), m_factory(std::move(factory)) {}

 private:
  std::unique_ptr<QQmlNetworkAccessManagerFactory> m_factory;
};

}  // namespace

QString imageCacheDirectory() {
  const QByteArray configured = qgetenv("KELTH_IMAGE_CACHE_DIR");
  if (!configured.isEmpty()) return QString::fromLocal8Bit(configured);
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("images");
}

void useImageCache(QQmlEngine& engine, const QString& directory) {
  auto factory = std::make_unique<CachedManagerFactory>(directory);
  engine.setNetworkAccessManagerFactory(factory.get());
  new FactoryKeeper(std::move(factory), &engine);
}

}  // namespace kelth

#include "printing/receipt_logo_cache.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <QCoroNetworkReply>

Q_LOGGING_CATEGORY(lcReceiptLogo, "kelth.print")

namespace kelth {

ReceiptLogoCache::ReceiptLogoCache(std::chrono::milliseconds timeout)
    : m_timeout(timeout), m_network(std::make_unique<QNetworkAccessManager>()) {}

ReceiptLogoCache::~ReceiptLogoCache() = default;

QCoro::Task<std::optional<QImage>> ReceiptLogoCache::logo(std::string url) {
  // A copy: QCoro's co_return moves out of an lvalue it is given, which would
  // empty the kept logo.
  if (m_logo) co_return std::optional<QImage>(m_logo);
  const QUrl address(QString::fromStdString(url));
  const QString scheme = address.scheme().toLower();
  // The address comes from the store data: only a web address is fetched,
  // never a local file.
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    qCInfo(lcReceiptLogo) << "receipt logo skipped: not a web address";
    co_return std::nullopt;
  }
  auto self = shared_from_this();
  QNetworkRequest request(address);
  request.setTransferTimeout(static_cast<int>(m_timeout.count()));
  std::unique_ptr<QNetworkReply> reply(m_network->get(request));
  co_await qCoro(reply.get()).waitForFinished();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    qCInfo(lcReceiptLogo) << "receipt logo not loaded: status" << status << reply->errorString();
    co_return std::nullopt;
  }
  QImage image;
  if (!image.loadFromData(reply->readAll()) || image.isNull()) {
    qCInfo(lcReceiptLogo) << "receipt logo not loaded: the answer is not a picture";
    co_return std::nullopt;
  }
  self->m_logo = image.scaled(kLogoSize, kLogoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  co_return std::optional<QImage>(self->m_logo);
}

}  // namespace kelth

/*
 * Reduces a URL to its lower-case scheme and host plus any non-default port; without a host the
 * result is empty.
 */
#include "ui/controls/web_page.h"

namespace kelth {

QString originOf(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return {};
  const QString scheme = url.scheme().toLower();
  QString origin = scheme + QStringLiteral("://") + url.host().toLower();
  const int port = url.port();
  const bool standard = (scheme == QLatin1String("https") && port == 443) || (scheme == QLatin1String("http") && port == 80);
  // port() is -1 when the URL names none; https drops 443 but keeps 8443.
  if (port >= 0 && !standard) origin += QLatin1Char(':') + QString::number(port);
  return origin;
}

}  // namespace kelth

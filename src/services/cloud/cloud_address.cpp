/*
 * Picks the base addresses, with an environment override for the back office, and judges whether
 * an address may be used. Picking does not include judging: callers run cloudAddressProblem
 * themselves.
 */
#include "services/cloud/cloud_address.h"

#include <QHostAddress>
#include <QUrl>

#include "core/flavor_utils.h"
#include "core/theme/theme_config.h"

namespace kelth {

std::string backOfficeBaseUrl() {
  const QString over = qEnvironmentVariable("KELTH_BACKOFFICE_BASE_URL").trimmed();
  // A blank or whitespace-only variable counts as unset.
  if (!over.isEmpty()) return over.toStdString();
  return FlavorUtils::getBackOfficeBaseUrl();
}

std::string cloudServiceBaseUrl() { return cloudBaseUrl().toStdString(); }

std::optional<std::string> cloudAddressProblem(std::string_view baseUrl) {
  // StrictMode rejects malformed input instead of repairing it.
  const QUrl url(QString::fromUtf8(baseUrl.data(), qsizetype(baseUrl.size())), QUrl::StrictMode);
  if (baseUrl.empty() || !url.isValid() || url.host().isEmpty()) return "not an address";
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return std::nullopt;
  if (scheme != QLatin1String("http")) return "only https is allowed";
  const QString host = url.host().toLower();
  if (host == QLatin1String("localhost")) return std::nullopt;
  // Parses literal addresses only and resolves no names, so a host name other than localhost is
  // refused even if it maps to 127.0.0.1.
  const QHostAddress address(host);
  if (!address.isNull() && address.isLoopback()) return std::nullopt;
  return "plain http is allowed to a loopback host only";
}

std::string trimBaseUrl(std::string_view baseUrl) {
  std::string out(baseUrl);
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace kelth

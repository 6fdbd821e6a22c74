/*
 * Holds the two theme sources that QML binds to. The POS theme is computed locally and cached
 * until a refresh. The branch's cloud setting is fetched in the background by the first read,
 * which returns none at once or whatever an immediate end of the fetch has stored; the change
 * signal then makes bound readers read again. A failed fetch ends as "no setting", so the tablet
 * colour falls back to its default.
 */
#include "core/theme/theme_service.h"

#include <QCoro/QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

#include "core/detached_task.h"
#include "core/http/request_timeouts.h"
#include "core/theme/hex_color.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcTheme, "kelth.theme")

PosThemeService::PosThemeService(ThemeUtils utils, QObject* parent) : QObject(parent), m_utils(std::move(utils)) {}

ThemeData PosThemeService::theme() const {
  if (!m_theme) m_theme = m_utils.getPosTheme();
  return *m_theme;
}

void PosThemeService::refreshTheme() {
  // Replaced before the signal, so a reader that reacts to it gets the new theme.
  m_theme = m_utils.getPosTheme();
  emit themeChanged();
}

ThemeService::ThemeService(ThemeServiceInputSource inputs, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_network(network) {}

QCoro::Task<std::optional<ThemeSetting>> ThemeService::getThemeSetting() {
  // Members are read only here, before the wait; what follows works on locals.
  const ThemeServiceInputs in = m_inputs();
  if (in.companyId.isEmpty() || in.branchId.isEmpty() || !m_network) co_return std::nullopt;
  QString base = in.cloudBaseUrl;
  while (base.endsWith('/')) base.chop(1);
  const QUrl url(base + QStringLiteral("/zavik-service/theme-setting/") +
                 QString::fromUtf8(QUrl::toPercentEncoding(in.branchId)));
  QNetworkRequest request(url);
  request.setRawHeader("company_id", in.companyId.toUtf8());

  std::unique_ptr<QNetworkReply> reply(m_network->get(request));
  if (!reply) co_return std::nullopt;
  // From the start to the last byte, like every cloud request.
  bool finished = reply->isFinished();
  if (!finished) finished = co_await qCoro(reply.get()).waitForFinished(requestTimeout(RequestPeer::Cloud));
  if (!finished) {
    qCInfo(lcTheme) << "theme setting fetch failed: no answer in time";
    reply->abort();
    co_return std::nullopt;
  }
  // Without an HTTP status this is 0, which the range check below rejects.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
    qCInfo(lcTheme).noquote() << "theme setting fetch failed:" << status << reply->errorString();
    co_return std::nullopt;
  }
  const QByteArray body = reply->readAll();
  // Unparsable text becomes JSON null and fails the object check below.
  const Json j = parseJsonText(std::string_view(body.constData(), std::size_t(body.size()))).value_or(nullptr);
  if (!j.is_object() || !j.contains("data")) {
    qCInfo(lcTheme) << "theme setting reply has no data object";
    co_return std::nullopt;
  }
  try {
    co_return fromJson<ThemeSetting>(j["data"]);
  } catch (const RecordReadError& e) {
    qCInfo(lcTheme).noquote() << "theme setting unreadable:" << e.what();
    co_return std::nullopt;
  }
}

QCoro::Task<void> ThemeService::setThemeSetting() {
  // Set here too, so that a direct call also spares the first read its own fetch.
  m_started = true;
  // The object may be destroyed during the wait, so it is checked before members are touched.
  QPointer<ThemeService> self(this);
  auto setting = co_await getThemeSetting();
  if (!self) co_return;
  // A failed fetch also clears a setting known before.
  m_setting = std::move(setting);
  emit themeSettingChanged();
}

void ThemeService::ensureStarted() const {
  if (m_started) return;
  // Must precede the start: without company or branch the fetch ends at once and signals, and a
  // handler reading the setting would start another, without end.
  m_started = true;
  // Reading is logically const; the fetch publishes through the signal.
  startDetached(const_cast<ThemeService*>(this)->setThemeSetting(), "theme setting fetch");
}

std::optional<ThemeSetting> ThemeService::themeSetting() const {
  ensureStarted();
  return m_setting;
}

QColor ThemeService::getTabletThemeColor() const {
  const auto setting = themeSetting();
  if (setting && setting->tablet) {
    if (auto c = HexColor::fromHex(*setting->tablet)) return *c;
  }
  return argb(0xFF43B0B1);
}

}  // namespace kelth

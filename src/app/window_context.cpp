#include "app/window_context.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>

#include "core/event/event_channel_config.h"
#include "core/format/date_time_extension.h"
#include "core/theme/theme_config.h"
#include "core/theme/theme_utils.h"

namespace kelth {

WindowContext::WindowContext(Endpoint endpoint, QObject* parent)
    : QObject(parent),
      m_endpoint(std::move(endpoint)),
      m_translations(std::make_shared<Translations>()),
      m_i18n(std::make_unique<I18n>(m_translations)),
      m_dialogs(std::make_unique<DialogService>(nullptr)) {}

WindowContext::~WindowContext() = default;

void WindowContext::loadTranslations() {
  const std::string language = Translations::deviceLanguage();
  if (!m_i18n->load(QString::fromStdString(language))) m_i18n->load(Translations::kFallbackLanguage);
  if (m_translations->language().empty()) qWarning("translations: no translation files found");
}

void WindowContext::storeOpened(std::shared_ptr<LocalStorage> storage) {
  m_storage = std::move(storage);
  auto env = std::make_shared<HttpEnvironment>();
  env->storage = m_storage;
  env->endpoint = m_endpoint;
  env->reporter = std::make_shared<DialogFailureReporter>(m_dialogs.get());
  m_httpEnvironment = env;
  m_network = std::make_unique<QNetworkAccessManager>();
  // The store data's colour and second language join when the store data holder does.
  m_posTheme = std::make_unique<PosThemeService>(ThemeUtils(themeInputsFromStorage(*m_storage, {})));
  m_theme = std::make_unique<ThemeService>(themeServiceInputsFromStorage(*m_storage), m_network.get());
}

void WindowContext::prepareDateFormatting() {
  const DateTime sample = DateTime::fromFields(2024, 1, 1, 12, 0);
  for (const std::string& language : Translations::supportedLanguages()) {
    (void)DateTimeExtension::format(sample, "MMMM dd, h:mm a", language);
  }
}

QCoro::Task<void> WindowContext::startEventChannel() {
  if (!m_storage) co_return;
  if (!m_events) {
    m_events = std::make_unique<UdpEventManager>(
        eventInputsFromStorage(*m_storage, m_endpoint.host, m_endpoint.resolve(kLocalServerPort)),
        eventKeyFromInstallation());
  }
  co_await m_events->startWebSocket();
}

void WindowContext::exposeToQml(QQmlEngine& engine) {
  m_dialogs->attachTo(engine);
  m_i18n->attachTo(engine);
  if (m_posTheme) engine.rootContext()->setContextProperty("posThemeService", m_posTheme.get());
  if (m_theme) engine.rootContext()->setContextProperty("themeService", m_theme.get());
}

QVariant WindowContext::posTheme(const QString& color) const {
  const std::optional<std::string> colorText =
      color.isEmpty() ? std::nullopt : std::optional<std::string>(color.toStdString());
  if (!m_storage) return QVariant::fromValue(ThemeUtils::posTheme(colorText, {}));
  return QVariant::fromValue(ThemeUtils(themeInputsFromStorage(*m_storage, {})).getPosTheme(colorText));
}

void WindowContext::showAlert(AlertKind kind, const QString& text) {
  m_dialogs->showAlert(kind, text);
}

StartSeams WindowContext::seams() {
  StartSeams s;
  s.loadTranslations = [this] { loadTranslations(); };
  s.storeOpened = [this](std::shared_ptr<LocalStorage> storage) { storeOpened(std::move(storage)); };
  s.prepareDateFormatting = [] { prepareDateFormatting(); };
  s.startEventChannel = [this] { return startEventChannel(); };
  s.exposeToQml = [this](QQmlEngine& engine) { exposeToQml(engine); };
  s.posTheme = [this](const QString& color) { return posTheme(color); };
  s.showAlert = [this](AlertKind kind, const QString& text) { showAlert(kind, text); };
  return s;
}

}  // namespace kelth

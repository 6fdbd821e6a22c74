#include "app/window_context.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>

#include "core/event/event_channel_config.h"
#include "core/format/date_time_extension.h"
#include "core/theme/theme_config.h"
#include "core/theme/theme_utils.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/store/terminal_service.h"
#include "services/terminal/device_setting_service.h"
#include "services/terminal/pos_terminal_settings.h"

namespace kelth {

WindowContext::WindowContext(Endpoint endpoint, QObject* parent)
    : QObject(parent),
      m_endpoint(std::move(endpoint)),
      m_translations(std::make_shared<Translations>()),
      m_i18n(std::make_unique<I18n>(m_translations)),
      m_dialogs(std::make_unique<DialogService>(nullptr)),
      m_dialogPort(std::make_shared<WindowDialogs>(m_dialogs.get())),
      m_displayRelay(std::make_unique<CustomerFacingDisplayRelay>()) {}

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
  env->reporter = m_dialogPort;
  m_httpEnvironment = env;
  m_network = std::make_unique<QNetworkAccessManager>();
  // The store data's colour and second language join when the store data holder does.
  m_posTheme = std::make_unique<PosThemeService>(ThemeUtils(themeInputsFromStorage(*m_storage, {})));
  m_theme = std::make_unique<ThemeService>(themeServiceInputsFromStorage(*m_storage), m_network.get());

  m_terminalService = std::make_unique<TerminalService>(m_httpEnvironment);
  m_posTerminalSettings =
      std::make_unique<PosTerminalSettings>(m_httpEnvironment, m_displayRelay.get(), m_terminalService.get());
  m_deviceSettingService = std::make_unique<DeviceSettingService>(m_storage, m_terminalService.get());
  if (!m_storeData) m_storeData = std::make_shared<StoreData>();
  m_staffService = std::make_unique<StaffService>(m_storeData, m_storage, m_dialogPort, m_translations);
  m_secondaryScreenService = std::make_unique<SecondaryScreenService>(*m_posTerminalSettings, m_displayRelay.get());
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
    m_events->AddRequestToCancelCurrentPaymentEventHandler(
        {m_displayRelay.get(), &CustomerFacingDisplayRelay::cancelPaymentRequested});
  }
  co_await m_events->startWebSocket();
}

void WindowContext::exposeToQml(QQmlEngine& engine) {
  m_dialogs->attachTo(engine);
  m_i18n->attachTo(engine);
  if (m_posTheme) engine.rootContext()->setContextProperty("posThemeService", m_posTheme.get());
  if (m_theme) engine.rootContext()->setContextProperty("themeService", m_theme.get());
  if (m_terminalService) engine.rootContext()->setContextProperty("terminalService", m_terminalService.get());
  if (m_posTerminalSettings)
    engine.rootContext()->setContextProperty("posTerminalSettings", m_posTerminalSettings.get());
  if (m_deviceSettingService)
    engine.rootContext()->setContextProperty("deviceSettingService", m_deviceSettingService.get());
  if (m_staffService) engine.rootContext()->setContextProperty("staffService", m_staffService.get());
  if (m_secondaryScreenService)
    engine.rootContext()->setContextProperty("secondaryScreenService", m_secondaryScreenService.get());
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

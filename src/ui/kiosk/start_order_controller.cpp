/*
 * Drives the kiosk's start screen: the language footer, the load of the store data, the start of
 * an order and the way into the settings. open() binds the shell and loads the data detached, then
 * tells the view to redraw. A start tap picks the next page from the self-order settings: the stay
 * or to-go choice, the member page, or a new order and the menu. A settings tap must pass
 * accessAllowed() before the dialog opens. Both taps share one guard; pictures, logo and labels
 * are read from the cached data on each call.
 */
#include "ui/kiosk/start_order_controller.h"

#include <QVariant>

#include <algorithm>

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/settings/local_storage.h"
#include "core/settings/settings_access_code.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/catalog/language_utils.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_banners.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_settings_controller.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {
// The access code's waits run on the shell's clock, in ms since the epoch.
SettingsAccessCode::Clock accessClock(const KioskShellDeps& deps) {
  if (!deps.clock) return {};
  // The clock is copied into the lambda, so nothing refers back to `deps` later. The division
  // drops the rest: 1,234,567 microseconds become 1234 ms.
  return [clock = deps.clock] { return clock().microsSinceEpoch() / 1000; };
}

// Null for a missing shell, store or data. The result owns the data, so a raw pointer taken from
// it is good only while that shared_ptr lives; the `.get()` calls below stay within one
// expression.
std::shared_ptr<const Data> cached(const KioskShell* shell) {
  return shell && shell->deps().store ? shell->deps().store->cachedData() : nullptr;
}
}  // namespace

StartOrderFooterController::StartOrderFooterController(QObject* parent) : QObject(parent) {}

void StartOrderFooterController::open(KioskShell& shell) {
  m_shell = &shell;
  const KioskShellDeps& deps = shell.deps();
  if (deps.holders) connect(&deps.holders->languageCode, &Holder::changed, this, &StartOrderFooterController::changed);
  if (deps.i18n) connect(deps.i18n, &I18n::languageChanged, this, &StartOrderFooterController::changed);
  Q_EMIT changed();
}

int StartOrderFooterController::selectedTab() const {
  const Holders* holders = m_shell ? m_shell->deps().holders : nullptr;
  const std::int64_t code = holders ? holders->languageCode.value() : 1;
  // Only code 2 selects the second tab; 1, also used without holders, and other codes give tab 0.
  return code == 2 ? 1 : 0;
}

QString StartOrderFooterController::secondLabel() const {
  return QString::fromStdString(LanguageUtils::getSecondLanguage(cached(m_shell).get()));
}

// A missing or empty setting falls back to kDefaultSecondLanguage, so chooseSecond() has a
// language to load.
QString StartOrderFooterController::secondLanguage() const {
  const auto data = cached(m_shell);
  if (data && data->posDisplaySetting && data->posDisplaySetting->secondLanguage &&
      !data->posDisplaySetting->secondLanguage->empty())
    return QString::fromStdString(*data->posDisplaySetting->secondLanguage);
  return QString::fromLatin1(kDefaultSecondLanguage);
}

// Goes by the translations now loaded, not by the selected tab, since the second tab can stand for
// different languages.
int StartOrderFooterController::promptSize() const {
  const I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  const bool spanish = i18n && LanguageUtils::getCurrentLanguageCode(*i18n->translations()) == "es-MX";
  return spanish ? kSpanishPromptSize : kPromptSize;
}

void StartOrderFooterController::chooseEnglish() {
  if (!m_shell) return;
  const KioskShellDeps& deps = m_shell->deps();
  if (deps.i18n) deps.i18n->load(QString::fromStdString(Translations::languageForDevice("en_us")));
  if (deps.holders) deps.holders->languageCode.setLanguageCode(1);
}

// Code 2 means the second language, whichever one the store has set; its name only decides which
// texts are loaded.
void StartOrderFooterController::chooseSecond() {
  if (!m_shell) return;
  const KioskShellDeps& deps = m_shell->deps();
  if (deps.i18n) deps.i18n->load(QString::fromStdString(Translations::languageForDevice(secondLanguage().toStdString())));
  if (deps.holders) deps.holders->languageCode.setLanguageCode(2);
}

StartOrderController::StartOrderController(QObject* parent) : QObject(parent), m_footer(this) {}

StartOrderController::~StartOrderController() = default;

void StartOrderController::open(KioskShell& shell) {
  m_shell = &shell;
  // The access code and settings dialogs both open through m_dialogs, so it needs its host before
  // a tap can reach them.
  m_dialogs.setHost(shell.deps().dialogs);
  m_footer.open(shell);
  m_loading = true;
  // The lambda captures nothing on purpose: its closure is gone once this statement ends, while
  // the coroutine runs on. The page comes in as a parameter, which is copied into the coroutine's
  // frame.
  startDetached(
      [](QPointer<StartOrderController> self) -> QCoro::Task<> {
        co_await self->load();
        if (!self) co_return;
        // The answer of load() is not looked at: loading ends after a failure too, and the view
        // redraws with whatever data is cached.
        self->m_loading = false;
        Q_EMIT self->loadingChanged();
        Q_EMIT self->displayChanged();
        self->m_footer.refresh();
      }(this),
      "kiosk start screen load");
}

// Failures part two ways here: a false answer from the data service returns quietly, while an
// exception leaves the try block and shows the kSetLocalServer message if the page is still there.
QCoro::Task<bool> StartOrderController::load() {
  QPointer<StartOrderController> self(this);
  if (!m_shell) co_return false;
  DataService* data = m_shell->deps().dataService;
  try {
    bool loaded = false;
    if (data) loaded = co_await data->getDataFromPos();
    if (!self || !self->m_shell) co_return loaded;
    if (!loaded) co_return false;
    if (StaffService* staff = self->m_shell->deps().staffService) staff->setStaff(selfOrderStaff(cached(self->m_shell).get()));
    co_return true;
  } catch (const std::exception&) {
  }
  if (self && self->m_shell && self->m_shell->deps().dialogs)
    self->m_shell->deps().dialogs->showMessage(QString::fromLatin1(kSetLocalServer), DialogService::Position::Center);
  co_return true;
}

// Takes the first staff member whose nickname is kSelfOrderStaff and returns a copy, which does
// not depend on the store data staying alive. No match gives nullopt, which load() passes on to
// setStaff().
std::optional<Staff> StartOrderController::selfOrderStaff(const Data* data) {
  if (!data) return std::nullopt;
  const auto it = std::find_if(data->staffs.begin(), data->staffs.end(),
                               [](const Staff& s) { return s.nickName == kSelfOrderStaff; });
  if (it == data->staffs.end()) return std::nullopt;
  return *it;
}

QString StartOrderController::logoAddress(const Data* data) {
  if (!data || !data->company || !data->company->imageID) return {};
  const auto it = std::find_if(data->images.begin(), data->images.end(),
                               [&](const Image& i) { return i.id == data->company->imageID; });
  if (it == data->images.end() || !it->imageUrl) return {};
  QString url = QString::fromStdString(*it->imageUrl);
  // Backslashes are not path separators in a URL: images\logo.png becomes images/logo.png.
  url.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return url;
}

QStringList StartOrderController::pictures() const {
  QStringList out;
  const auto data = cached(m_shell);
  if (!data || !data->selfOrderSetting) return out;
  // The pointer leads into the cached data, which `data` keeps alive for the whole loop.
  for (const std::string& url : kioskStartPictures(&*data->selfOrderSetting)) out << QString::fromStdString(url);
  return out;
}

QString StartOrderController::logoUrl() const { return logoAddress(cached(m_shell).get()); }

bool StartOrderController::startClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->start();
  }, "kiosk start");
}

QCoro::Task<> StartOrderController::start() {
  QPointer<StartOrderController> self(this);
  if (!m_shell) co_return;
  KioskShell& shell = *m_shell;
  const auto data = cached(&shell);
  // The settings decide which page comes next, so without them the guest gets a message and stays
  // here.
  if (!data || !data->selfOrderSetting) {
    if (shell.deps().dialogs)
      shell.deps().dialogs->showMessage(QString::fromLatin1(kCheckNetwork), DialogService::Position::Center);
    co_return;
  }
  // An absent flag counts as off.
  if (data->selfOrderSetting->showStayToGo.value_or(false)) {
    shell.navigator().push("/stay-togo");
    co_return;
  }
  // Reached only with the stay or to-go page off: with both flags on, that page wins. Here the
  // order type is already fixed as "to go".
  if (data->selfOrderSetting->enableRewards.value_or(false)) {
    shell.navigator().push("/member-join", QVariant::fromValue(memberJoinScreen(shell, QStringLiteral("to go"))));
    co_return;
  }
  OrderService* orders = shell.deps().orderService;
  if (!orders) co_return;
  remoteLog("start page new order");
  CreateOrderRequest request;
  request.orderType = "to go";
  request.guests = "1";
  request.deliveryFee = "0";
  // A failure was shown by the client (the centred toast): the page stays.
  const auto order = co_await orders->createOrder(std::move(request));
  // `shell` is a plain reference from before the wait, so the shell is tested and reached again
  // through m_shell. A null order keeps the guest on this page.
  if (!self || !self->m_shell || !order) co_return;
  self->m_shell->navigator().push("/menu");
}

bool StartOrderController::settingOnClicked() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->openSettings();
  }, "kiosk settings access");
}

QCoro::Task<> StartOrderController::openSettings() {
  QPointer<StartOrderController> self(this);
  const bool allowed = co_await accessAllowed();
  if (!self || !allowed) co_return;
  co_await self->showSettings();
}

// True on two paths only: an accepted code or, while none is installed, a staff member allowed
// through the passcode dialog. No storage, no staff service, a dismissed dialog or a page that has
// gone all give false.
QCoro::Task<bool> StartOrderController::accessAllowed() {
  QPointer<StartOrderController> self(this);
  if (!m_shell || !m_shell->deps().storage) co_return false;
  const KioskShellDeps& deps = m_shell->deps();
  SettingsAccessCode code(kAccessGate, deps.storage->storeHandle(), accessClock(deps));
  if (!code.installed()) {
    // No code set up yet: a member with the terminal-settings right opens them.
    StaffService* staff = deps.staffService;
    if (!staff) co_return false;
    const Authorisation allowed = co_await staff->passcodeDialog(StaffPermission::terminalSetting);
    co_return self && allowed.allowed;
  }
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/KioskAccessCodeDialog.qml");
  d.width = 800;
  const std::optional<QVariant> entry = co_await m_dialogs.open(std::move(d));
  if (!self || !self->m_shell || !entry) co_return false;
  QString digits = entry->toString();
  // Built anew from the shell's deps as they stand after the wait; the first instance only had to
  // tell whether a code is installed.
  SettingsAccessCode again(kAccessGate, self->m_shell->deps().storage->storeHandle(), accessClock(self->m_shell->deps()));
  const SettingsAccessCode::Check result = again.check(digits);
  digits.fill(QLatin1Char('0'));
  if (result == SettingsAccessCode::Check::Accepted) co_return true;
  // Said on the kiosk, so a wrong code never looks like nothing happened.
  const KioskShellDeps& shown = self->m_shell->deps();
  // A wait has its own text, so a guest who is being held back is not told that the code was
  // wrong.
  if (shown.dialogs && shown.i18n && result != SettingsAccessCode::Check::Accepted)
    shown.dialogs->showMessage(shown.i18n->text(result == SettingsAccessCode::Check::Waiting ? "kiosk.accessCodeWait"
                                                                                             : "kiosk.accessCodeWrong"),
                               DialogService::Position::Center);
  // One line per failed try, never with what was typed.
  if (result == SettingsAccessCode::Check::Waiting) {
    self->remoteLog("kiosk settings access refused: wrong codes, waiting");
  } else if (result == SettingsAccessCode::Check::Wrong) {
    self->remoteLog("kiosk settings access refused: wrong code (" + std::to_string(again.failures()) + " in a row)");
  }
  co_return false;
}

QCoro::Task<> StartOrderController::showSettings() {
  if (!m_shell) co_return;
  // Lives until the dialog has closed; the dialog closes with this page.
  auto settings = std::make_unique<KioskSettingsController>(*m_shell);
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/SettingPage.qml");
  // The dialog gets a plain pointer; the unique_ptr in this coroutine's frame stays the owner.
  d.properties = {{"controller", QVariant::fromValue<QObject*>(settings.get())}};
  d.barrierDismissible = false;
  d.width = 1080;
  // Opened and awaited in two steps: the controller needs the handle while the dialog is open, and
  // a co_await on this line would return only after it had closed.
  OpenedDialog opened = m_dialogs.open(std::move(d));
  settings->setDialog(opened.handle);
  // No member is used after this wait, so the page needs no test here even if it closed together
  // with the dialog.
  co_await opened;
}

// Sent detached, so the caller does not wait for the log; without an environment the line is
// dropped.
void StartOrderController::remoteLog(std::string line) const {
  if (m_shell && m_shell->deps().env)
    startDetached(LogService(m_shell->deps().env).info(std::move(line)), "kiosk log line");
}

}  // namespace kelth

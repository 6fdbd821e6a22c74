/*
 * Turns taps on the tablet's header bars into dialogs, requests and page changes, and works out
 * what the bars show from the shell's services. Apart from the button list and the logo flag, what
 * is shown is read afresh by the getters each time changed() fires, so open() has to run first to
 * set the shell and connect the signals. Taps start detached coroutines, and those that touch
 * their controller after a wait check a QPointer, because the page may be gone by then. The
 * stay-or-to-go page embeds the same header and adds the step that creates an order.
 */
#include "ui/tablet/tablet_header.h"

#include <QVariant>

#include <stdexcept>

#include "core/detached_task.h"
#include "core/flavor_utils.h"
#include "core/http/http_client.h"
#include "core/http/log_service.h"
#include "core/query.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/catalog/language_utils.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/order/order_seat.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/member_join_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "ui/tablet/view_order_page.h"

namespace kelth::tablet {

namespace {
// Null without a shell, without a store or while the store has no cached data, so callers test the
// result before reading it. A non-null result also proves that the shell was there, which logo()
// and probeLogo() rely on.
std::shared_ptr<const Data> headerData(const TabletShell* shell) {
  return shell && shell->deps().store ? shell->deps().store->cachedData() : nullptr;
}

// Returns a copy, so a setting read before a wait stays as it was even if the holder changes
// meanwhile. Without a shell or holders it is a default setting, which spares the callers a null
// test.
TabletOrderSetting headerSetting(const TabletShell* shell) {
  return shell && shell->deps().holders ? shell->deps().holders->tabletOrderMode.value() : TabletOrderSetting{};
}
}  // namespace

// ---- call for service ------------------------------------------------------

CallServiceController::CallServiceController(TabletShell& shell, QObject* parent)
    : QObject(parent), m_shell(&shell), m_dialogs(shell.deps().dialogs) {}

// Translation keys in the order of the indexes that open() tests, so moving an entry here needs
// the same move there.
QStringList CallServiceController::choices() const {
  return {QStringLiteral("kiosk.checkOut"), QStringLiteral("kiosk.addMoreWater"), QStringLiteral("kiosk.otherService")};
}

// Looks at the fixed table alone, whatever the mode, so a table picked by staff does not count
// here.
std::string CallServiceController::tableName(const TabletOrderSetting& setting) {
  return setting.userLockedTableSection ? setting.userLockedTableSection->name.value_or("") : std::string();
}

// The guest's words go in twice, once under each label: "napkins" becomes "Other: napkins" on the
// first line and the Chinese label with "napkins" on the second.
std::string CallServiceController::otherText(const std::string& text) {
  return "Other: " + text + "\n其它: " + text;
}

// Runs the whole call as one coroutine: the first dialog, its choice, then either a fixed message
// or the free-text dialog. callService() destroys this controller when the coroutine ends, so it
// has to stay suspended for as long as a dialog uses the controller.
QCoro::Task<> CallServiceController::open() {
  QPointer<CallServiceController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Tablet/CallServiceDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(this)}};
  d.barrierDismissible = false;
  d.width = 900;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  m_first = opened.handle;
  const std::optional<QVariant> choice = co_await opened;
  // The controller or the shell can disappear while the dialog is up, and a dialog that ends
  // without a value asks for nothing.
  if (!self || !self->m_shell || !choice) co_return;
  const int index = choice->toInt();
  const std::string table = tableName(headerSetting(self->m_shell));
  if (index == 0 || index == 1) {
    if (self->m_shell->deps().env) {
      // Not awaited: the guest hears back at once; the sender reports a failure itself.
      startDetached(NotificationService(self->m_shell->deps().env)
                        .sendNotificationToPOS(index == 0 ? kCheckOut : kMoreWater, table),
                    "tablet call for service");
    }
    self->calledToast();
    co_return;
  }
  if (index != 2) co_return;
  BodyDialog other;
  other.body = QStringLiteral("Tablet/CallServiceOtherDialog.qml");
  other.properties = {{"controller", QVariant::fromValue<QObject*>(self.data())}};
  other.barrierDismissible = true;
  other.width = 1390;
  OpenedDialog second = self->m_dialogs.open(std::move(other));
  self->m_other = second.handle;
  // The second dialog holds this controller as a plain QObject pointer, and submit() and
  // closeOther() are called on it. Without this wait the controller would be destroyed while the
  // dialog is still open.
  co_await second;
}

// Only hands the index to the wait in open(), which does the sending.
void CallServiceController::choose(int index) { m_first.close(index); }

void CallServiceController::cancel() { m_first.close(); }

void CallServiceController::closeOther() { m_other.close(); }

void CallServiceController::submit(const QString& text) {
  // sendOther() sets m_sending before its first wait, and a QCoro task starts running when it is
  // called, so a second tap already finds the flag set and cannot send the text twice.
  if (text.isEmpty() || m_sending) return;
  startDetached(sendOther(text.toStdString()), "tablet call for service");
}

QCoro::Task<> CallServiceController::sendOther(std::string text) {
  QPointer<CallServiceController> self(this);
  if (!m_shell || !m_shell->deps().env) co_return;
  m_sending = true;
  Q_EMIT sendingChanged();
  const std::string table = tableName(headerSetting(m_shell));
  // Carries the outcome past the try block, so that m_sending is cleared after a failure too.
  // Returning from the catch would leave the flag set and submit() would refuse every later text.
  bool sent = false;
  try {
    co_await NotificationService(m_shell->deps().env).sendNotificationToPOS(otherText(text), table);
    sent = true;
  } catch (const std::exception&) {
    // The sender showed why; the text stays for another try.
  }
  if (!self) co_return;
  self->m_sending = false;
  Q_EMIT self->sendingChanged();
  if (!sent) co_return;
  Q_EMIT self->sent();
  self->m_other.close();
  self->calledToast();
}

// Without translations the key itself is shown, so the guest still gets an answer; without a
// dialog service nothing appears.
void CallServiceController::calledToast() const {
  if (!m_shell || !m_shell->deps().dialogs) return;
  const TabletShellDeps& deps = m_shell->deps();
  deps.dialogs->showMessage(deps.i18n ? deps.i18n->text(kCalled) : QString::fromLatin1(kCalled),
                            DialogService::Position::Center);
}

// ---- header ----------------------------------------------------------------

TabletHeaderController::TabletHeaderController(QObject* parent) : QObject(parent) {}

TabletHeaderController::~TabletHeaderController() = default;

void TabletHeaderController::open(TabletShell& shell) {
  m_shell = &shell;
  m_dialogs.setHost(shell.deps().dialogs);
  // The buttons property is CONSTANT, so QML is not told of a later change: the list has to be set
  // before the bar reads it.
  m_buttons = buttonsFor(headerSetting(&shell).mode);
  const TabletShellDeps& deps = shell.deps();
  // One signal serves the table text, the guest count, the badge, the refresh key and the button
  // width, so a new source for one of them needs its connection here. Calling open() twice would
  // connect everything twice.
  if (deps.holders) {
    connect(&deps.holders->tabletOrderMode, &Holder::changed, this, &TabletHeaderController::changed);
    connect(&deps.holders->languageRefreshKey, &Holder::changed, this, &TabletHeaderController::changed);
  }
  if (deps.currentOrder) connect(deps.currentOrder, &Holder::changed, this, &TabletHeaderController::changed);
  if (deps.i18n) connect(deps.i18n, &I18n::languageChanged, this, &TabletHeaderController::changed);
  startDetached(probeLogo(), "tablet header logo probe");
}

// Built by testing the mode piece by piece: "useTableSide" gets all five buttons, "staffOrder" all
// but callService, "digitalMenu" only home and language. A mode not named here, such as
// "selfOrder", gets home, language and cart.
QStringList TabletHeaderController::buttonsFor(const std::string& mode) {
  QStringList out{QStringLiteral("home"), QStringLiteral("language")};
  if (mode == "useTableSide") out << QStringLiteral("callService");
  if (mode != "digitalMenu") out << QStringLiteral("cart");
  if (mode == "useTableSide" || mode == "staffOrder") out << QStringLiteral("order");
  return out;
}

// Counts quantities, not lines: new lines of 2 and 3 beside an already sent line of 4 give 5.
// Other seats are not looked at, and null lines are skipped.
int TabletHeaderController::badgeOf(const Order* order) {
  if (!order || order->seatList.empty() || !order->seatList.front()) return 0;
  std::int64_t sum = 0;
  for (const auto& line : order->seatList.front()->detailsList)
    if (line && line->sendStatus == "new") sum += line->quantity;
  return int(sum);
}

// In "staffOrder" lockTable decides which of two tables is named; "useTableSide" takes the guest's
// fixed table. With a table named "A5" the text is "Table #: A5". In these two modes a missing
// table leaves the label with nothing after it, while other modes give an empty text.
QString TabletHeaderController::tableTextOf(const TabletOrderSetting& setting) {
  FloorSectionTablePtr table;
  if (setting.mode == "staffOrder") {
    table = setting.lockTable ? setting.lockedTableSection : setting.selectedTableSection;
  } else if (setting.mode == "useTableSide") {
    table = setting.userLockedTableSection;
  } else {
    return {};
  }
  return QStringLiteral("Table #: ") + QString::fromStdString(table ? table->name.value_or("") : std::string());
}

QString TabletHeaderController::tableText() const { return tableTextOf(headerSetting(m_shell)); }

bool TabletHeaderController::showGuests() const {
  const std::string mode = headerSetting(m_shell).mode;
  return mode == "staffOrder" || mode == "useTableSide";
}

// Follows the held order in every mode; whether the number is shown is left to showGuests().
int TabletHeaderController::guests() const {
  const auto order = m_shell && m_shell->deps().orderService ? m_shell->deps().orderService->order() : nullptr;
  return order ? int(order->numOfGuest) : 0;
}

int TabletHeaderController::cartBadge() const {
  // This shared pointer keeps the order alive while badgeOf() reads it through a raw one.
  const auto order = m_shell && m_shell->deps().orderService ? m_shell->deps().orderService->order() : nullptr;
  return badgeOf(order.get());
}

QString TabletHeaderController::refreshKey() const {
  return m_shell && m_shell->deps().holders
             ? QString::fromStdString(m_shell->deps().holders->languageRefreshKey.value())
             : QString();
}

// The factor 1.0 leaves the width in design units, and 300 stands in while there are no
// translations.
double TabletHeaderController::buttonWidth() const {
  const I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  return i18n ? LanguageUtils::getTabletHeaderButtonWidth(*i18n->translations(), 1.0) : 300.0;
}

// An address set in the shell's deps wins over the flavor's own.
std::string TabletHeaderController::logoBase() const {
  if (!m_shell) return {};
  return m_shell->deps().logoBaseUrl.empty() ? FlavorUtils::getLogoBaseUrl() : m_shell->deps().logoBaseUrl;
}

// Company "12" and branch "3" give the base followed by "/12/3/order-page-logo.png". Both ids are
// encoded as path segments, so a slash or space in one cannot change the shape of the path.
// Without a base or a company there is no address.
QString TabletHeaderController::logoAddress(const std::string& base, const std::string& companyId,
                                            const std::string& branchId) {
  if (base.empty() || companyId.empty()) return {};
  return QString::fromStdString(base + "/" + encodePathSegment(companyId) + "/" + encodePathSegment(branchId) +
                                "/order-page-logo.png");
}

// Stays empty until the probe has succeeded, so QML is not handed a picture that could not be
// fetched.
QUrl TabletHeaderController::logo() const {
  const auto data = headerData(m_shell);
  if (!m_logoAvailable || !data || !data->company || !m_shell->deps().storage) return {};
  return QUrl(logoAddress(logoBase(), data->company->id.value_or(""), m_shell->deps().storage->branchId()));
}

// Fetches the picture once to learn whether it exists. The response is not kept: success only sets
// the flag that lets logo() give out the address.
QCoro::Task<> TabletHeaderController::probeLogo() {
  QPointer<TabletHeaderController> self(this);
  const auto data = headerData(m_shell);
  if (!data || !data->company || !m_shell->deps().storage) co_return;
  const std::string base = logoBase();
  const std::string company = data->company->id.value_or("");
  const std::string branch = m_shell->deps().storage->branchId();
  if (logoAddress(base, company, branch).isEmpty()) co_return;
  auto client = HttpClient::create({base, {}, AcceptRule::Success2xx, RequestPeer::Cloud});
  try {
    // The path has to match the one in logoAddress(), or the probe would answer for a different
    // picture from the one shown.
    co_await client->get("/" + encodePathSegment(company) + "/" + encodePathSegment(branch) + "/order-page-logo.png");
  } catch (const std::exception&) {
    co_return;  // the area stays empty
  }
  if (!self) co_return;
  self->m_logoAvailable = true;
  Q_EMIT self->logoChanged();
}

void TabletHeaderController::log(std::string line) const {
  if (m_shell && m_shell->deps().env)
    startDetached(LogService(m_shell->deps().env).info(std::move(line)), "tablet log line");
}

// The flag is set only on the "selfOrder" road, the one that waits for requests before it leaves
// the page. A second tap during that wait would otherwise start a second attempt to void the
// order.
void TabletHeaderController::homeClick(bool plain) {
  if (m_homeRunning) return;
  startDetached(home(plain), "tablet home");
}

// There are three roads. The plain one unlocks and leaves without touching the order. "selfOrder"
// must first void an open order and stays on the page if that fails. The other modes leave at
// once, and of these only "staffOrder" and "useTableSide" unlock.
QCoro::Task<> TabletHeaderController::home(bool plain) {
  QPointer<TabletHeaderController> self(this);
  if (!m_shell) co_return;
  QPointer<TabletShell> shell = m_shell;
  const TabletShellDeps& deps = shell->deps();
  log(kHomeLog);
  if (plain) {
    if (deps.env) startDetached(LockService(deps.env).unlockOrder(), "tablet unlock on home");
    shell->goHome();
    co_return;
  }
  if (deps.holders) deps.holders->selectedOrderDetails.resetOrderDetails();
  const std::string mode = headerSetting(shell).mode;
  if (mode == "selfOrder") {
    OrderService* orders = deps.orderService;
    if (!orders) co_return;
    const auto held = orders->order();
    const std::string id = held ? held->id : std::string();
    m_homeRunning = true;
    // Copied before the first wait, because the unlock at the end still needs it and deps belongs
    // to a shell that may be gone by then.
    const HttpEnvironmentPtr env = deps.env;
    try {
      const auto fetched = co_await orders->getOrderById(id, false);
      if (!shell) co_return;
      if (fetched && fetched->orderStatus == "open") {
        // Throwing on a refusal leads into the same catch as a failed request, so the flag is
        // reset and the page kept in one place.
        const bool voided = co_await orders->deleteOrder("Customer left");
        // Refused: the guest stays on the page, as after a failure.
        if (!voided) throw std::runtime_error("not voided");
      } else {
        if (env) startDetached(LogService(env).info(kNotVoided + id), "tablet log line");
      }
    } catch (const std::exception&) {
      // Reported by the client; the guest stays on the page.
      if (self) self->m_homeRunning = false;
      co_return;
    }
    // From here the header itself may be gone, so the rest works on locals and the checked shell
    // pointer alone.
    if (self) self->m_homeRunning = false;
    if (!shell) co_return;
    shell->goHome();
    if (env) {
      try {
        // Comes after goHome(), so a slow or failed unlock does not hold the guest on the page.
        co_await LockService(env).unlockOrder();
      } catch (const std::exception&) {
      }
    }
    co_return;
  }
  if (mode == "staffOrder" || mode == "useTableSide") {
    if (deps.env) startDetached(LockService(deps.env).unlockOrder(), "tablet unlock on home");
  }
  shell->goHome();
}

// Toggles between English and the store's second language, judged by the translations now loaded
// and not by a flag of its own. From any language but English the tap leads back to English, with
// language code 1; from English it leads to the second language, with code 2.
void TabletHeaderController::languageClick() {
  if (!m_shell) return;
  const TabletShellDeps& deps = m_shell->deps();
  if (!deps.i18n) return;
  const bool english = LanguageUtils::getCurrentLanguageCode(*deps.i18n->translations()) == "en";
  if (english) {
    const auto data = headerData(m_shell);
    // Used when the store data is absent or its second language is unset or empty.
    std::string second = kDefaultSecondLanguage;
    if (data && data->posDisplaySetting && data->posDisplaySetting->secondLanguage &&
        !data->posDisplaySetting->secondLanguage->empty())
      second = *data->posDisplaySetting->secondLanguage;
    deps.i18n->load(QString::fromStdString(Translations::languageForDevice(second)));
    if (deps.holders) deps.holders->languageCode.setLanguageCode(2);
  } else {
    deps.i18n->load(QStringLiteral("en_US"));
    if (deps.holders) deps.holders->languageCode.setLanguageCode(1);
  }
}

void TabletHeaderController::callServiceClick() { startDetached(callService(), "tablet call service"); }

QCoro::Task<> TabletHeaderController::callService() {
  if (!m_shell) co_return;
  // Lives until its dialogs have closed.
  auto call = std::make_unique<CallServiceController>(*m_shell);
  co_await call->open();
}

// Shares the "/vieworder" route with orderClick(); only the text given to viewOrderPage() tells
// the two apart.
void TabletHeaderController::cartClick() {
  if (m_shell)
    m_shell->navigator().push("/vieworder", QVariant::fromValue(viewOrderPage(*m_shell, QStringLiteral("cart"))));
}

void TabletHeaderController::orderClick() {
  if (m_shell)
    m_shell->navigator().push("/vieworder", QVariant::fromValue(viewOrderPage(*m_shell, QStringLiteral("order"))));
}

// ---- stay or to go ---------------------------------------------------------

StayTogoPageController::StayTogoPageController(QObject* parent) : QObject(parent), m_header(this) {}

void StayTogoPageController::open(TabletShell& shell) {
  m_shell = &shell;
  m_header.open(shell);
}

// Drops taps while an order is being created, so that a double tap does not create two.
void StayTogoPageController::orderTypeTap(const QString& orderType) {
  if (m_running) return;
  startDetached(orderTypeClick(orderType.toStdString()), "tablet stay or to go");
}

// With rewards on, no order is created here: the chosen type is passed on to the member join page.
// Otherwise the order is created first and the menu opens only once it exists.
QCoro::Task<> StayTogoPageController::orderTypeClick(std::string orderType) {
  QPointer<StayTogoPageController> self(this);
  if (!m_shell) co_return;
  TabletShell& shell = *m_shell;
  const auto data = headerData(&shell);
  // Missing settings count as rewards off.
  if (data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false)) {
    shell.navigator().push(kPageObject, QVariant::fromValue(MemberJoinCreateController::page(
                                            shell, QString::fromStdString(orderType))));
    co_return;
  }
  OrderService* orders = shell.deps().orderService;
  if (!orders) co_return;
  // Guests and delivery fee are sent as text, here one guest and no fee.
  CreateOrderRequest request;
  request.orderType = orderType;
  request.guests = "1";
  request.deliveryFee = "0";
  m_running = true;
  std::shared_ptr<const Order> order;
  try {
    order = co_await orders->createOrder(std::move(request));
  } catch (const std::exception&) {
    // Reported by the client; the page stays.
  }
  if (!self) co_return;
  self->m_running = false;
  // Both a failed request and a null order leave the guest on this page, where the cleared flag
  // allows another tap.
  if (order && self->m_shell) self->m_shell->navigator().push("/menu");
}

}  // namespace kelth::tablet

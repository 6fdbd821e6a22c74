/*
 * Prepares a tablet for its working mode and turns a press of start into a page, an order or a
 * dialog. open() keeps the shell and starts init(), which loads the store data, signs in a staff
 * member and probes the logo before it signals the page to show itself. startClick() leads through
 * the guard to start(), where the mode picks the road; the staffOrder and useTableSide roads meet
 * in orderByTableName(). The shell, its holders and the cached store data are the shared state. A
 * coroutine may outlive the page, so it holds a weak pointer and tests it after a wait before
 * touching members.
 */
#include "ui/tablet/start_order_page.h"

#include <QVariant>

#include <algorithm>

#include "core/detached_task.h"
#include "core/flavor_utils.h"
#include "core/http/http_client.h"
#include "core/query.h"
#include "core/settings/local_storage.h"
#include "core/settings/settings_access_code.h"
#include "core/theme/theme_service.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/catalog/language_utils.h"
#include "records/order/order.h"
#include "records/order/party.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_entry.h"
#include "ui/controls/number_input_controller.h"
#include "ui/controls/passcode_controller.h"
#include "ui/tablet/member_join_page.h"
#include "ui/tablet/settings_page.h"
#include "ui/tablet/tables_thumbnail_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {
// Takes a null shell or a missing store as no data, so a caller that got data back also knows that
// its shell is set.
std::shared_ptr<const Data> cached(const TabletShell* shell) {
  return shell && shell->deps().store ? shell->deps().store->cachedData() : nullptr;
}

// The modes in which guests work the tablet themselves; staffFor() gives them the shared
// self-order member instead of a real waiter.
bool guestMode(const std::string& mode) {
  return mode == "selfOrder" || mode == "useTableSide" || mode == "digitalMenu";
}

// The pointer looks into `data` and is valid only while that data lives, so staffFor() copies the
// member out.
const Staff* staffWithId(const Data& data, std::int64_t id) {
  for (const Staff& s : data.staffs)
    if (s.id == id) return &s;
  return nullptr;
}

// Whether `text` reads as a whole number above 0 (digits only, any length).
bool positiveCount(const QString& text) {
  // Reading characters instead of converting to an int means a long entry cannot overflow. "012"
  // passes, while "", "000" and "-3" fail; "0" is also the entry's way to say that the guest count
  // was left.
  if (text.isEmpty()) return false;
  bool nonZero = false;
  for (const QChar c : text) {
    if (!c.isDigit()) return false;
    if (c != QLatin1Char('0')) nonZero = true;
  }
  return nonZero;
}
}  // namespace

const std::vector<StartOrderPageController::LanguageChoice>& StartOrderPageController::languageChoices() {
  // One row ties the button's label to the translation to load and to the menu language number: 1
  // for English, 2 for the three others. labelOf() searches by translation and chooseLanguage() by
  // label, so both columns must stay unique.
  static const std::vector<LanguageChoice> choices = {
      {"English", "en_US", 1}, {"简体", "zh-Hans", 2}, {"繁體", "zh-Hant", 2}, {"Español", "es-MX", 2}};
  return choices;
}

StartOrderPageController::StartOrderPageController(QObject* parent) : QObject(parent) {}

StartOrderPageController::~StartOrderPageController() = default;

// Must run before the other actions: they return early or do nothing while m_shell is null, and
// m_dialogs has no host until it is set here. The load is detached, so open() returns without
// waiting for it.
void StartOrderPageController::open(TabletShell& shell) {
  m_shell = &shell;
  m_dialogs.setHost(shell.deps().dialogs);
  if (shell.deps().i18n) m_languageLabel = labelOf(shell.deps().i18n->language());
  startDetached(init(), "tablet start page load");
}

// The order matters: the staff identity and the logo both read the cached store data, so they come
// after the fetch. An exception in an earlier step skips the later ones, shows the local server
// message and still ends the loading state.
QCoro::Task<> StartOrderPageController::init() {
  QPointer<StartOrderPageController> self(this);
  if (!m_shell) co_return;
  const TabletShellDeps& deps = m_shell->deps();
  try {
    if (deps.storage) deps.storage->setPosMode("tablet_order");
    // Detached, so a slow theme reload does not hold up the start page.
    if (deps.themeService) startDetached(deps.themeService->setThemeSetting(), "tablet theme reload");
    // Only a tablet set to use a local server fetches here; otherwise the page goes on with
    // whatever data is cached already.
    if (deps.storage && deps.storage->enableLocalServer() && deps.dataService) {
      co_await deps.dataService->getDataFromPos();
      if (!self || !self->m_shell) co_return;
    }
    // Drops the order details chosen before, so that the next start does not begin with an earlier
    // guest's order. The shell is read afresh because the wait above may have outlasted it.
    if (Holders* holders = self->m_shell->deps().holders) holders->selectedOrderDetails.resetOrderDetails();
    self->setStaffIdentity();
    co_await self->probeLogo();
  } catch (const std::exception&) {
    if (self) self->toast(QString::fromLatin1(kSetLocalServer), false);
  }
  if (!self) co_return;
  // Both signals come last: the logo, background and languages are computed on reading and have no
  // signal of their own when the data or the probe result changes.
  self->m_loading = false;
  Q_EMIT self->loadingChanged();
  Q_EMIT self->displayChanged();
}

// Static and free of side effects: the caller signs the member in and stores the id. `store` is
// true only where the member was found by search, as an id taken from the settings needs no
// writing back.
StartOrderPageController::Identity StartOrderPageController::staffFor(const std::string& mode,
                                                                       std::optional<std::int64_t> settingStaffId,
                                                                       const Data* data) {
  if (!data) return {};
  if (guestMode(mode)) {
    const auto it = std::find_if(data->staffs.begin(), data->staffs.end(),
                                 [](const Staff& s) { return s.nickName == kSelfOrderStaff; });
    if (it == data->staffs.end()) return {};
    return {*it, true};
  }
  if (mode != "staffOrder") return {};
  // A configured id is final. If it matches nobody the answer is empty, and the search below for
  // the first member allowed to take orders is not tried.
  if (settingStaffId) {
    const Staff* s = staffWithId(*data, *settingStaffId);
    return {s ? std::optional<Staff>(*s) : std::nullopt, false};
  }
  for (const Staff& s : data->staffs)
    if (s.hasPermission(StaffPermission::takeOrder)) return {s, true};
  return {};
}

// Needs a live m_shell, which init() has checked. When no member is found it returns before
// setStaff, so whoever was signed in earlier stays.
void StartOrderPageController::setStaffIdentity() {
  const TabletShellDeps& deps = m_shell->deps();
  if (!deps.holders) return;
  const TabletOrderSetting setting = deps.holders->tabletOrderMode.value();
  const auto data = cached(m_shell);
  Identity who = staffFor(setting.mode, setting.staffId, data.get());
  if (!who.staff) return;
  if (deps.staffService) deps.staffService->setStaff(who.staff);
  // copyWith changes the staff id alone and keeps the mode and the table locks of the setting read
  // above.
  if (who.store && who.staff->id) deps.holders->tabletOrderMode.setSetting(setting.copyWith({.staffId = who.staff->id}));
}

// An address given in the shell's deps wins over the flavor's own.
std::string StartOrderPageController::logoBase() const {
  if (!m_shell) return {};
  return m_shell->deps().logoBaseUrl.empty() ? FlavorUtils::getLogoBaseUrl() : m_shell->deps().logoBaseUrl;
}

// Base "B", company "7" and branch "2" give "B/7/2/homepage-logo.png". The ids are encoded one by
// one, so a slash inside an id cannot add a path level. An empty result tells the callers that
// there is no logo to ask for.
QString StartOrderPageController::logoAddress(const std::string& base, const std::string& companyId,
                                              const std::string& branchId) {
  if (base.empty() || companyId.empty()) return {};
  return QString::fromStdString(base + "/" + encodePathSegment(companyId) + "/" + encodePathSegment(branchId) +
                                "/homepage-logo.png");
}

// Learns whether the branch has a logo by fetching it once and dropping the answer; the page later
// loads the picture itself from logo(). It sends no signal, since init() does so after it. Its own
// request failure is swallowed here, so a missing logo never brings up the local server message.
QCoro::Task<> StartOrderPageController::probeLogo() {
  QPointer<StartOrderPageController> self(this);
  const auto data = cached(m_shell);
  if (!data || !data->company || !m_shell->deps().storage) co_return;
  const std::string base = logoBase();
  const std::string company = data->company->id.value_or("");
  const std::string branch = m_shell->deps().storage->branchId();
  if (logoAddress(base, company, branch).isEmpty()) co_return;
  // A plain client: the picture host is no local server and reports nothing.
  auto client = HttpClient::create({base, {}, AcceptRule::Success2xx, RequestPeer::Cloud});
  try {
    co_await client->get("/" + encodePathSegment(company) + "/" + encodePathSegment(branch) + "/homepage-logo.png");
    if (self) self->m_logoAvailable = true;
  } catch (const std::exception&) {
    // No logo of the branch's own: the fallback.
  }
}

// Stays on the fallback until the probe has succeeded, so the page never points at a picture that
// was not found.
QUrl StartOrderPageController::logo() const {
  const auto data = cached(m_shell);
  if (!m_logoAvailable || !data || !data->company || !m_shell->deps().storage) return QUrl(kLogoFallback);
  const QString address =
      logoAddress(logoBase(), data->company->id.value_or(""), m_shell->deps().storage->branchId());
  return address.isEmpty() ? QUrl(kLogoFallback) : QUrl(address);
}

// Falls back to the starter picture when the settings, the image or its address is missing.
QString StartOrderPageController::backgroundAddress(const Data* data) {
  if (!data || !data->selfOrderSetting) return QString::fromLatin1(kStarterPicture);
  const auto wanted = data->selfOrderSetting->imageID;
  // Testing `wanted` first keeps an unset image id from matching an image that has no id either.
  const auto it = std::find_if(data->images.begin(), data->images.end(),
                               [&](const Image& i) { return wanted && i.id == wanted; });
  if (it == data->images.end() || !it->imageUrl) return QString::fromLatin1(kStarterPicture);
  QString url = QString::fromStdString(*it->imageUrl);
  // Stored paths may hold backslashes, which a URL does not take as separators: "img\a.png"
  // becomes "img/a.png".
  url.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return url;
}

QUrl StartOrderPageController::background() const { return QUrl(backgroundAddress(cached(m_shell).get())); }

QStringList StartOrderPageController::languages() const {
  return {QStringLiteral("English"), QString::fromStdString(LanguageUtils::getSecondLanguage(cached(m_shell).get()))};
}

// English is matched by prefix with its separator, so "en", "en_US" and "en-GB" all count but
// "eng" does not. The other languages need the exact text of the table: "zh-Hans" is found, a bare
// "zh" gives an empty label.
QString StartOrderPageController::labelOf(const QString& language) {
  if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_")) ||
      language.startsWith(QLatin1String("en-")))
    return QStringLiteral("English");
  for (const LanguageChoice& c : languageChoices())
    if (language == QLatin1String(c.translation)) return QString::fromUtf8(c.label);
  return {};
}

// Sets two languages from one choice: the interface texts through i18n and the menu language
// through the holders. A label outside the table runs through the loop and changes nothing.
void StartOrderPageController::chooseLanguage(const QString& label) {
  if (!m_shell) return;
  const TabletShellDeps& deps = m_shell->deps();
  for (const LanguageChoice& c : languageChoices()) {
    if (label != QString::fromUtf8(c.label)) continue;
    if (deps.i18n) deps.i18n->load(QString::fromLatin1(c.translation));
    // Renews the language refresh key too.
    if (deps.holders) deps.holders->languageCode.setLanguageCode(c.menuLanguage);
    m_languageLabel = label;
    Q_EMIT languageChanged();
    return;
  }
}

void StartOrderPageController::toast(const QString& text, bool centre) const {
  if (m_shell && m_shell->deps().dialogs)
    m_shell->deps().dialogs->showMessage(text, centre ? DialogService::Position::Center : DialogService::Position::Top);
}

// The page can be gone by the time the guard runs the action, hence the weak pointer inside the
// lambda. The guard is also exposed to the page as a property.
bool StartOrderPageController::startClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->start();
  }, "tablet start");
}

// The setting is read once, so a mode changed during a wait does not affect a start already under
// way. A mode that matches none of the branches ends without any action.
QCoro::Task<> StartOrderPageController::start() {
  QPointer<StartOrderPageController> self(this);
  if (!m_shell) co_return;
  TabletShell& shell = *m_shell;
  const TabletShellDeps& deps = shell.deps();
  const auto data = cached(&shell);
  if (!data) {
    toast(QString::fromLatin1(kCheckNetwork), true);
    co_return;
  }
  const TabletOrderSetting setting = deps.holders ? deps.holders->tabletOrderMode.value() : TabletOrderSetting{};
  if (setting.mode == "selfOrder") {
    // Missing self-order settings count as both flags off.
    const bool stayToGo = data->selfOrderSetting && data->selfOrderSetting->showStayToGo.value_or(false);
    const bool rewards = data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false);
    // Stay or to go is asked first and wins over rewards when both flags are on. With both off, no
    // question is left and a "to go" order for one guest is created directly.
    if (stayToGo) {
      shell.navigator().push("/stay-togo");
      co_return;
    }
    if (rewards) {
      shell.navigator().push("/member-join",
                             QVariant::fromValue(MemberJoinCreateController::page(shell, QStringLiteral("to go"))));
      co_return;
    }
    if (!deps.orderService) co_return;
    CreateOrderRequest request;
    request.orderType = "to go";
    request.guests = "1";
    request.deliveryFee = "0";
    std::shared_ptr<const Order> order;
    try {
      order = co_await deps.orderService->createOrder(std::move(request));
    } catch (const std::exception&) {
      // Reported by the client; the page stays.
    }
    // A failed creation leaves `order` null, so this one test covers the failure as well as a page
    // or shell that went away meanwhile.
    if (!self || !self->m_shell || !order) co_return;
    self->m_shell->navigator().push("/menu");
    co_return;
  }
  if (setting.mode == "staffOrder") {
    std::optional<std::string> name;
    // A tablet locked to a table skips the picker. Without the lock an empty `name` means that the
    // picker was left, which differs from a table whose name is an empty string.
    if (setting.lockTable && setting.lockedTableSection) {
      name = setting.lockedTableSection->name.value_or("");
    } else {
      name = co_await pickTable();
      if (!self || !name) co_return;
    }
    co_await self->orderByTableName(*name);
    co_return;
  }
  if (setting.mode == "useTableSide") {
    if (!setting.userLockedTableSection) co_return;
    co_await orderByTableName(setting.userLockedTableSection->name.value_or(""));
    co_return;
  }
  if (setting.mode == "digitalMenu") shell.navigator().push("/menu");
}

QCoro::Task<std::optional<std::string>> StartOrderPageController::pickTable() {
  QPointer<StartOrderPageController> self(this);
  if (!m_shell) co_return std::nullopt;
  const TabletShellDeps& deps = m_shell->deps();
  auto chosen = std::make_shared<std::optional<std::string>>();
  // The callbacks below are built before the dialog exists, so they share this handle, which is
  // filled once the dialog is open. `chosen` is shared in the same way to carry the name out.
  auto handle = std::make_shared<DialogHandle>();
  TablesThumbnailController::Deps plan;
  plan.store = deps.store;
  plan.env = deps.env;
  // From the start page no table is highlighted.
  plan.highlighted = nullptr;
  // The name is written before the close, because closing lets the waiting coroutine go on and
  // read it. The table is also kept in the tablet setting as the selected one.
  plan.onTableSelected = [holders = deps.holders, chosen, handle](FloorSectionTablePtr table) {
    if (holders)
      holders->tabletOrderMode.setSetting(holders->tabletOrderMode.value().copyWith({.selectedTableSection = table}));
    *chosen = table ? table->name.value_or("") : std::string();
    handle->close(true);
  };
  plan.onBack = [handle] { handle->close(false); };
  // Owned by this coroutine, not by the dialog: the dialog gets a bare pointer, so the controller
  // has to live until the answer has come.
  auto controller = std::make_unique<TablesThumbnailController>(std::move(plan));
  BodyDialog d;
  d.body = QStringLiteral("Tablet/TablePickerSheet.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(controller.get())}};
  d.barrierDismissible = false;
  d.width = 2048;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  *handle = opened.handle;
  controller->open();
  const std::optional<QVariant> answer = co_await opened;
  // No answer at all and the `false` sent by the back action both count as leaving without a
  // table.
  if (!self || !answer || !answer->toBool()) co_return std::nullopt;
  co_return *chosen;
}

// Exactly one party with exactly one order means an order to resume or refuse. Any other count,
// such as no party or two parties at the table, goes to the guest count and a new order.
QCoro::Task<> StartOrderPageController::orderByTableName(std::string name) {
  QPointer<StartOrderPageController> self(this);
  if (!m_shell) co_return;
  const TabletShellDeps& deps = m_shell->deps();
  if (!deps.env || !deps.orderService) co_return;
  OrderService* orders = deps.orderService;
  std::vector<Party> parties;
  try {
    parties = co_await PartyService(deps.env, nullptr).getPartiesByTableName(name);
  } catch (const std::exception&) {
    // Reported by the client; nothing follows.
    co_return;
  }
  if (!self || !self->m_shell) co_return;
  if (parties.size() == 1 && parties.front().orders.size() == 1) {
    const std::string id = parties.front().orders.front().orderID.value_or("");
    std::shared_ptr<const Order> order;
    try {
      order = co_await orders->getOrderById(id);
    } catch (const std::exception&) {
      co_return;
    }
    if (!self || !self->m_shell || !order) co_return;
    // An open order keeps the lock its fetch took, since the guest goes on with it in the menu;
    // any other status is refused and unlocked in showOccupied().
    if (order->orderStatus == "open") {
      self->m_shell->navigator().push("/menu");
    } else {
      // The id asked for stands in when the fetched order carries none, so the unlock still has a
      // target.
      self->showOccupied(order->id.empty() ? id : order->id);
    }
    co_return;
  }
  // A lone party without an order takes this road too: there is no order to look at.
  co_await self->openGuestCount(std::move(name));
}

void StartOrderPageController::showOccupied(const std::string& orderId) {
  const TabletShellDeps& deps = m_shell->deps();
  BodyDialog d;
  d.body = QStringLiteral("Tablet/HomePageTableOccupiedDialog.qml");
  d.barrierDismissible = false;
  d.width = 800;
  // Not awaited: the road ends with the dialog shown.
  m_dialogs.open(std::move(d));
  // The fetch locked this order to the tablet; a refused table must not keep it.
  if (deps.env) startDetached(LockService(deps.env).unlockOrderById(orderId), "tablet unlock of an occupied table");
}

// `guests` is held in this coroutine across the wait because the dialog has only its bare pointer.
// Nothing is created on the server until a positive count is confirmed.
QCoro::Task<> StartOrderPageController::openGuestCount(std::string name) {
  QPointer<StartOrderPageController> self(this);
  auto guests = std::make_unique<GuestNumberController>();
  BodyDialog d;
  d.body = QStringLiteral("Tablet/GuestCountDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(guests.get())}};
  d.barrierDismissible = false;
  d.width = 800;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  // The entry's answer closes its dialog: the digits confirmed, or "0".
  QObject::connect(guests.get(), &GuestNumberController::finished, guests.get(),
                   [handle = opened.handle](const QString& text) { handle.close(text); });
  const std::optional<QVariant> answer = co_await opened;
  if (!self || !self->m_shell || !answer) co_return;
  const QString text = answer->toString();
  if (!positiveCount(text)) co_return;
  OrderService* orders = self->m_shell->deps().orderService;
  if (!orders) co_return;
  CreateOrderRequest request;
  request.orderType = "stay";
  // As typed, leading zeros kept.
  request.guests = text.toStdString();
  request.tableName = std::move(name);
  request.deliveryFee = "0";
  std::shared_ptr<const Order> order;
  try {
    order = co_await orders->createOrder(std::move(request));
  } catch (const std::exception&) {
    co_return;
  }
  if (!self || !self->m_shell || !order) co_return;
  self->m_shell->navigator().push("/menu");
}

// The shell builds the controller through the factory when it shows the page. The weak pointers
// let the passcode page outlive this one: an entry or a close then does nothing.
void StartOrderPageController::settingsClick() {
  if (!m_shell) return;
  TabletPage page;
  page.name = QStringLiteral("PasscodePage");
  page.page = QUrl(QStringLiteral("qrc:/Kelth/Controls/PasscodePage.qml"));
  page.controller = [self = QPointer(this), shell = m_shell]() -> std::unique_ptr<QObject> {
    auto c = std::make_unique<PasscodePageController>();
    c->setOnEnter([self](NumberEntryField& field) {
      if (self) self->passcodeEntered(field);
    });
    QObject::connect(c.get(), &PasscodePageController::closed, c.get(), [shell] {
      if (shell) shell->navigator().pop();
    });
    return c;
  };
  m_shell->navigator().push(kPageObject, QVariant::fromValue(page));
}

// Without storage there is no code to check against and the entry is refused. `memberRight` is
// kept apart from `allowed` because the settings page is told whether a member's PIN or the access
// code opened it.
bool StartOrderPageController::passcodeEntered(NumberEntryField& field) {
  if (!m_shell) return false;
  const TabletShellDeps& deps = m_shell->deps();
  QString digits = field.text();
  // Cleared before any check, so the field is empty again whatever the outcome.
  field.clear();
  bool allowed = false;
  bool memberRight = false;
  if (deps.storage) {
    SettingsAccessCode::Clock clock;
    if (deps.clockMs) clock = deps.clockMs;
    SettingsAccessCode code(kAccessGate, deps.storage->storeHandle(), clock);
    // While the back-off's wait runs the gate is shut, for PINs as well.
    if (!code.waitingUntil()) {
      // One member's PIN with the right opens without counting against the
      // code; anything else is an entry of the code, right or wrong.
      const std::optional<Staff> member =
          deps.staffService ? deps.staffService->staffWithPin(digits.toStdString()) : std::nullopt;
      memberRight = StaffService::hasPermission(member, StaffPermission::terminalSetting);
      allowed = memberRight || code.check(digits) == SettingsAccessCode::Check::Accepted;
    }
  }
  // Overwrites the local copy ahead of the refusal's early return, so both outcomes pass through
  // it.
  digits.fill(QLatin1Char('0'));
  if (!allowed) {
    if (deps.i18n) toast(deps.i18n->text("noPermission"), false);
    return false;
  }
  // Over the passcode page, which stays under it.
  m_shell->navigator().push(kPageObject, QVariant::fromValue(SettingsPageController::page(*m_shell, memberRight)));
  return true;
}

}  // namespace kelth::tablet

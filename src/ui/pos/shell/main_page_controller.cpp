/*
 * Runs the home page: turns the store's tile settings into a grid of cells and a pressed tile into
 * a permission question and a page, drawer or clock-in action. rebuild() computes m_grid whenever
 * the cached store data changes, while cells() translates and colours it anew on each read. A
 * press goes from tilePressed() to onClicked(), which asks for the right, and on to act() or
 * clockInOut(). These are coroutines that may outlast the page, so they hold QPointer guards and
 * check them after an await before using the object again.
 */
#include "ui/pos/shell/main_page_controller.h"

#include <QLoggingCategory>

#include <algorithm>

#include "api/api_service.h"
#include "api/data_api.h"
#include "core/detached_task.h"
#include "core/translations.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/org/pos_display_setting.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_staff_passcode.h"
#include "ui/pos/clock_io/clock_io_page.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcPosMain, "kelth.pos")

namespace {
using P = StaffPermission;
// An entry without a right is run without a question. Type 3 must keep its right: onClicked()
// dereferences it without a check when the store setting asks for a PIN.
const std::vector<MainPageController::TileKind> kTiles = {
    {1, "clockin", 0xF307, std::nullopt},     {2, "delivery", 0xF35E, P::takeOrder},
    {3, "dinein", 0xF309, P::takeOrder},      {4, "nosale", 0xF304, P::openDrawer},
    {5, "pickup", 0xF35B, P::takeOrder},      {6, "stay", 0xF35A, P::takeOrder},
    {7, "togo", 0xF316, P::takeOrder},        {8, "onlineOrder", 0xF3A9, P::takeOrder},
    {9, "startOrder", 0xF3F0, P::takeOrder},  {10, "bar", 0xF3F9, P::takeOrder},
};
// Stands in for a missing or unlisted typeId: the tile is still drawn, but it has no right to ask
// for and act() does nothing for it.
const MainPageController::TileKind kUnknown{0, "unknown", 0xF30C, std::nullopt};
constexpr int kLastRow = 2;

// Start values shared by the tiles that open an order directly: one guest, no table name, and the
// delivery fee as the text "0".
QVariant takingOrderArgs(const char* orderType) {
  TakingOrderParams a;
  a.orderType = orderType;
  a.tableName = std::string();
  a.guests = 1;
  a.deliveryFee = "0";
  return QVariant::fromValue(a);
}

QVariant customerInfo(CustomerInfoEntree entree, const char* orderType) {
  CustomerInfoArgs a;
  a.entree = entree;
  a.createNewOrder = true;
  a.orderType = orderType;
  return QVariant::fromValue(a);
}
}  // namespace

const MainPageController::TileKind& MainPageController::tileKind(std::int64_t typeId) {
  for (const TileKind& k : kTiles) {
    if (k.typeId == typeId) return k;
  }
  return kUnknown;
}

// Sorts the tiles by row and column, then walks the grid once with a single index into the sorted
// list. Tiles at (x 1, y 0), (3, 0) and (2, 1) give 3 columns and the cells tile, empty, tile,
// empty, tile. The walk relies on distinct positions, as the index moves on only at an exact
// match.
MainPageController::Grid MainPageController::homeIcons(std::vector<PosHomeSetting> tiles) {
  Grid g;
  if (tiles.empty()) return g;
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const PosHomeSetting& a, const PosHomeSetting& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  // The width is taken over all tiles, those below the last row included.
  const auto [minIt, maxIt] = std::minmax_element(
      tiles.begin(), tiles.end(), [](const PosHomeSetting& a, const PosHomeSetting& b) { return a.x < b.x; });
  const std::int64_t minX = minIt->x;
  const std::int64_t maxX = maxIt->x;
  g.columns = int(maxX - minX + 1);
  std::size_t next = 0;
  for (std::int64_t row = tiles.front().y; row <= kLastRow; ++row) {
    for (std::int64_t col = minX; col <= maxX; ++col) {
      // Ends the grid right after the last tile, so its row is not padded with empty cells.
      if (next >= tiles.size()) return g;
      if (tiles[next].y == row && tiles[next].x == col) {
        g.cells.push_back(tiles[next]);
        ++next;
      } else {
        g.cells.push_back(std::nullopt);
      }
    }
  }
  // Rows below the last one are never shown, nor a grid of them alone.
  if (std::none_of(g.cells.begin(), g.cells.end(), [](const auto& c) { return c.has_value(); })) g = Grid{};
  return g;
}

// "#FF8000" loses its "#", is read as hex FF8000 and gets full opacity. The "#" may be missing,
// but exactly six characters must remain. The comparison with the theme colour is case-sensitive.
QColor MainPageController::tileColor(const std::optional<std::string>& color) {
  if (!color || *color == kThemeColor) return {};
  std::string hex = *color;
  if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
  bool ok = hex.size() == 6;
  const uint rgb = ok ? QString::fromStdString(hex).toUInt(&ok, 16) : 0;
  if (!ok) return {};
  return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

MainPageController::MainPageController(QObject* parent) : QObject(parent) {}

void MainPageController::open(PosShell& shell) {
  m_shell = &shell;
  const PosShellDeps& d = shell.deps();
  if (d.staff) connect(d.staff, &StaffService::staffChanged, this, &MainPageController::signedInChanged);
  if (d.store) connect(d.store.get(), &StoreData::cachedDataChanged, this, &MainPageController::rebuild);
  // Only the labels depend on the language and cells() looks them up on each read, so the signal
  // is enough and the grid need not be rebuilt.
  if (d.i18n) connect(d.i18n, &I18n::languageChanged, this, &MainPageController::cellsChanged);
  rebuild();
  // Comes after the staffChanged connection above, so that signing out here reaches the page as
  // signedInChanged.
  if (d.terminalSettings && d.staff && d.terminalSettings->value().generalSetting.home.autoLogout)
    d.staff->setStaff(std::nullopt);
  startDetached(loadLastSync(), "last sync time");
}

// Without a shell, store or cached data the grid becomes empty with 0 columns, and the page is
// still notified.
void MainPageController::rebuild() {
  const auto data = m_shell && m_shell->deps().store ? m_shell->deps().store->cachedData() : nullptr;
  m_grid = homeIcons(data ? data->posHomeSetting : std::vector<PosHomeSetting>{});
  Q_EMIT cellsChanged();
}

QVariantList MainPageController::cells() const {
  const I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  QVariantList out;
  for (const auto& cell : m_grid.cells) {
    QVariantMap m;
    m["empty"] = !cell.has_value();
    if (cell) {
      const TileKind& kind = tileKind(cell->typeId.value_or(0));
      m["typeId"] = int(cell->typeId.value_or(0));
      m["label"] = i18n ? i18n->text(kind.label) : QString(kind.label);
      m["icon"] = kind.icon;
      const QColor color = tileColor(cell->color);
      // An invalid colour tells the page to use the theme's; the transparent value below only
      // fills the "color" entry in that case.
      m["themeColor"] = !color.isValid();
      m["color"] = color.isValid() ? color : QColor(Qt::transparent);
    }
    out.push_back(m);
  }
  return out;
}

bool MainPageController::signedIn() const {
  return m_shell && m_shell->deps().staff && m_shell->deps().staff->signedIn();
}

void MainPageController::closeMoreSettings() {
  if (m_shell && m_shell->deps().holders) m_shell->deps().holders->toggleMoreSettings.set(false);
}

void MainPageController::tilePressed(int typeId) {
  startDetached(onClicked(typeId), "home tile");
}

// Clocking in or out skips the permission check, since clockInOut() asks for a PIN itself. For the
// other tiles the table decides whether to ask, except dine-in, where the store setting overrides
// it.
QCoro::Task<void> MainPageController::onClicked(int typeId) {
  closeMoreSettings();
  if (!m_shell) co_return;
  if (typeId == 1) {
    co_await clockInOut();
    co_return;
  }
  const TileKind& kind = tileKind(typeId);
  bool ask = kind.right.has_value();
  if (typeId == 3) {
    // The dine-in page lets tables open without a PIN only with skipTablePin;
    // then the tile asks once on the way in.
    const auto data = m_shell->deps().store ? m_shell->deps().store->cachedData() : nullptr;
    ask = data && data->posDisplaySetting && data->posDisplaySetting->skipTablePin.value_or(false);
  }
  if (ask) {
    QPointer<MainPageController> self(this);
    std::vector<StaffPermission> rights{*kind.right};
    const bool allowed = co_await m_shell->gate().checkPermission(std::move(rights));
    // The page may have been destroyed while the PIN was asked for, and act() reads members, so
    // self is checked first.
    if (!self || !allowed) co_return;
  }
  co_await act(typeId);
}

// Checks no rights itself, so callers must have asked before. An unlisted typeId falls through to
// the default and does nothing.
QCoro::Task<void> MainPageController::act(int typeId) {
  if (!m_shell) co_return;
  PosShell& shell = *m_shell;
  PosNavigator& nav = shell.navigator();
  Holders* holders = shell.deps().holders;
  switch (typeId) {
    case 2:
    case 5:
      // Clears the number kept in the shared holder before the page opens, so a new order does not
      // start with the previous customer's phone number.
      if (holders) holders->customerPhoneNumber.resetCustomerPhoneNumber();
      nav.push("/customer-info", typeId == 2 ? customerInfo(CustomerInfoEntree::delivery, "delivery")
                                             : customerInfo(CustomerInfoEntree::pickup, "pickup"));
      break;
    case 3:
      nav.push("/dine-in", QVariant::fromValue(DineInArgs{"dinein"}));
      break;
    case 4:
      if (shell.deps().printService) shell.deps().printService->openCashDrawer();
      break;
    case 6:
      nav.push("/taking-order", takingOrderArgs("stay"));
      break;
    case 7:
      nav.push("/taking-order", takingOrderArgs("to go"));
      break;
    case 8:
      nav.push("/online-order");
      break;
    case 9:
      nav.push("/taking-order", takingOrderArgs("sale"));
      break;
    case 10:
      nav.push("/dine-in", QVariant::fromValue(DineInArgs{"bar"}));
      break;
    default:
      break;
  }
  co_return;
}

QCoro::Task<void> MainPageController::clockInOut() {
  // A local copy, because m_shell belongs to this page and may be gone after the first await. The
  // shell must be set on entry, which onClicked() has checked.
  const QPointer<PosShell> shellGuard = m_shell;
  PosStaffGate::Request request;
  request.checkCurrentStaff = false;  // whoever clocks in or out enters their PIN
  const std::optional<Staff> member = co_await shellGuard->gate().ask(std::move(request));
  // Only the shell from here on: the home page may be gone.
  if (!member || !shellGuard) co_return;
  PosShell& shell = *shellGuard;
  ClockIOPage::Deps deps;
  deps.env = shell.deps().env;
  deps.store = shell.deps().store;
  deps.dialogs = shell.staffPageDialogs();
  deps.gate = &shell.gate();
  deps.clock = [shellGuard] {
    // The callback may outlive the shell, so it holds the guard and falls back to the system time.
    return DateTime::fromQDateTime(shellGuard ? shellGuard->now() : QDateTime::currentDateTime());
  };
  if (shell.deps().i18n) {
    deps.translator = shell.deps().i18n->translations();
    deps.language = shell.deps().i18n->language().toStdString();
  }
  // A child of the shell, so it goes with the shell's dialogs and gate.
  const QPointer<ClockIOPage> page = new ClockIOPage(std::move(deps), *member, &shell);
  co_await page->run();
  // The pointer is null if the shell was destroyed during run() and took the page with it;
  // deleting it again would be an error.
  if (page) page->deleteLater();
}

// Does nothing without an env, and lastSync then stays empty. The language is read before the
// await, so only self has to be checked afterwards.
QCoro::Task<void> MainPageController::loadLastSync() {
  if (!m_shell || !m_shell->deps().env) co_return;
  QPointer<MainPageController> self(this);
  const ApiService api(m_shell->deps().env);
  const std::string language =
      m_shell->deps().i18n ? m_shell->deps().i18n->language().toStdString() : std::string();
  const DataApi dataApi = api.data();
  const std::string text = co_await dataApi.getLastSyncTime(language);
  if (!self) co_return;
  m_lastSync = QString::fromStdString(text);
  Q_EMIT lastSyncChanged();
}

// Clearing the member comes back through the connection made in open() as signedInChanged, which
// turns the button from sign-out to exit.
void MainPageController::signOut() {
  if (m_shell && m_shell->deps().staff) m_shell->deps().staff->setStaff(std::nullopt);
  closeMoreSettings();
}

// The platform's exit function is optional; where none is set the button has no effect.
void MainPageController::exit() {
  if (m_shell && m_shell->deps().platform.exit) m_shell->deps().platform.exit(0);
}

}  // namespace kelth

namespace kelth {

// The state is read at the moment of the press, so leaving while signed in takes two presses: the
// first signs out, the second exits.
void MainPageController::leave() {
  if (signedIn()) {
    signOut();
  } else {
    exit();
  }
}

}  // namespace kelth

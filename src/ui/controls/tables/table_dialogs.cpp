/*
 * Runs four dialogs that each list rows, take taps and close with a value. An opener builds the
 * controller, and showTableDialog starts load(), opens the body and waits. Taps change the
 * selection; done() runs finish(), which sends the choice to a service where one is needed and
 * calls close() on success. close() emits closeRequested, which is passed to the dialog's handle
 * and so ends the wait. The services in TableDialogDeps held as raw pointers are not owned and
 * must outlive the dialog. A controller may go away during a wait, so its coroutines check a
 * QPointer before using members again.
 */
#include "ui/controls/tables/table_dialogs.h"

#include <QPointer>

#include <algorithm>

#include "api/api_service.h"
#include "api/party_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/tap_selection.h"

namespace kelth {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QVariantMap tableRow(QStringList cells, bool selected) {
  return {{"cells", cells}, {"selected", selected}};
}

}  // namespace

// "SelectNewTableView" becomes "Controls/tables/SelectNewTableView.qml", so the name must match
// the QML file exactly.
QString tableDialogBody(const QString& name) { return QStringLiteral("Controls/tables/%1.qml").arg(name); }

// Rows on T4, T2 and T4 give T4, T2. The linear search keeps the order without a second container.
std::vector<std::string> distinctTableNames(const std::vector<DineInOrder>& rows) {
  std::vector<std::string> names;
  for (const DineInOrder& row : rows)
    if (std::find(names.begin(), names.end(), row.tableName) == names.end()) names.push_back(row.tableName);
  return names;
}

// The lambda calls the virtual finish() only when the action runs, after construction, so it
// reaches the subclass. The action is a child of this object and is deleted with it.
TableDialogController::TableDialogController(TableDialogDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_done(new FutureAction([this]() { return finish(); }, nullptr, this)) {}

TableDialogController::~TableDialogController() = default;

void TableDialogController::done() { m_done->trigger(); }

// Goes through the same FutureAction as done(), but lets the caller wait for the run.
QCoro::Task<> TableDialogController::runDone() { co_await m_done->run(); }

// The first value wins and later calls do nothing. It is stored before the signal, so a close()
// made from within a listener is ignored too. Even an invalid QVariant counts as closed, since the
// optional is what is tested.
void TableDialogController::close(const QVariant& value) {
  if (m_closedWith) return;
  m_closedWith = value;
  emit closeRequested(value);
}

// `changed` announces both the rows and the loaded flag, so a list must be filled before this is
// called.
void TableDialogController::setLoaded() {
  m_loaded = true;
  emit changed();
}

// The failure is rethrown only to sort it by type. A RequestError already reported ends here; an
// unreported one, or anything else, falls through to the general message. `failure` must not be
// null, as std::rethrow_exception requires.
void TableDialogController::toastFailure(std::exception_ptr failure) const {
  try {
    std::rethrow_exception(failure);
  } catch (const RequestError& e) {
    if (e.reported()) return;
  } catch (...) {
  }
  if (!m_deps.alerts) return;
  m_deps.alerts->showMessage(m_deps.translator ? m_deps.translator->tr(FailureReporter::kUnexpectedFailureKey)
                                               : std::string(FailureReporter::kUnexpectedFailureText));
}

// ---- AssignNewStaffView

AssignNewStaffController::AssignNewStaffController(TableDialogDeps deps, std::string serverName, QObject* parent)
    : TableDialogController(std::move(deps), parent), m_serverName(std::move(serverName)) {}

QVariantList AssignNewStaffController::rows() const {
  QVariantList out;
  // The check for an empty selection keeps a member with an empty nickname from showing as
  // selected before any tap.
  for (const std::string& name : m_names) out.push_back(tableRow({qs(name)}, !m_selected.empty() && name == m_selected));
  return out;
}

// Nothing is awaited here, so the list is complete when the call returns, before showTableDialog
// opens the body. Without store data the list is empty but still counts as loaded.
QCoro::Task<> AssignNewStaffController::load() {
  // The store data in memory; inactive members are offered too.
  const std::shared_ptr<const Data> data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  m_names.clear();
  if (data)
    for (const Staff& staff : data->staffs)
      if (staff.nickName != m_serverName && staff.nickName != "Self order") m_names.push_back(staff.nickName);
  setLoaded();
  co_return;
}

void AssignNewStaffController::tap(int row) {
  if (row < 0 || std::size_t(row) >= m_names.size()) return;
  // A single choice: a tap replaces the previous one, and tapping the same row again does not
  // clear it.
  m_selected = m_names[std::size_t(row)];
  emit changed();
}

QCoro::Task<> AssignNewStaffController::finish() {
  const QPointer<AssignNewStaffController> self(this);
  // With nothing chosen, "done" leaves the dialog open.
  if (m_selected.empty() || !m_deps.orders) co_return;
  OrderService* orders = m_deps.orders;
  bool assigned = false;
  try {
    assigned = co_await orders->assignStaff(m_selected);
  } catch (...) {
    if (self) toastFailure(std::current_exception());
    co_return;
  }
  // An answer of false shows no toast here and keeps the dialog open for another try.
  if (self && assigned) close(true);
}

// ---- SelectNewTableView

SelectNewTableController::SelectNewTableController(TableDialogDeps deps, SelectNewTableArgs args, QObject* parent)
    : TableDialogController(std::move(deps), parent), m_args(std::move(args)) {}

QVariantList SelectNewTableController::rows() const {
  QVariantList out;
  // A null m_selected means no tap yet. The isNull() test is needed because QString's == treats a
  // null and an empty string as equal.
  for (const QString& name : m_tables) out.push_back(tableRow({name}, !m_selected.isNull() && name == m_selected));
  return out;
}

QCoro::Task<> SelectNewTableController::load() {
  const QPointer<SelectNewTableController> self(this);
  // Held in the coroutine's frame, so the service lives until the awaited list has arrived.
  const FloorPlanService floor(m_deps.env);
  const std::optional<std::vector<std::string>> names =
      co_await listOrToast(floor.getFloorPlanTables(m_args.area.value_or("dinein")));
  // After a failure listOrToast has already shown the toast and marked the list loaded, so there
  // is nothing left to do.
  if (!self || !names) co_return;
  m_tables.clear();
  for (const std::string& name : *names)
    if (!m_args.tableName || name != *m_args.tableName) m_tables.push_back(qs(name));
  // By UTF-16 code units, as the names compare on the other terminals: "T10" before "T2".
  std::sort(m_tables.begin(), m_tables.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  setLoaded();
}

void SelectNewTableController::tap(int row) {
  if (row < 0 || std::size_t(row) >= m_tables.size()) return;
  m_selected = m_tables[std::size_t(row)];
  emit changed();
}

QCoro::Task<> SelectNewTableController::finish() {
  const QPointer<SelectNewTableController> self(this);
  if (m_selected.isNull()) co_return;
  // The dialog's value depends on this case: the table name as a QString when no party is given,
  // or true once a party has been moved. The opener has to read the result accordingly.
  if (!m_args.partyId) {
    close(m_selected);
    co_return;
  }
  if (!m_deps.parties) co_return;
  const PartyService* parties = m_deps.parties;
  bool moved = false;
  try {
    moved = co_await parties->createPartyTable(*m_args.partyId, m_selected.toStdString());
  } catch (...) {
    if (self) toastFailure(std::current_exception());
    co_return;
  }
  if (self && moved) close(true);
}

// ---- CombineOrderView

CombineOrderController::CombineOrderController(TableDialogDeps deps, std::shared_ptr<const Order> order,
                                               std::string partyId, QObject* parent)
    : TableDialogController(std::move(deps), parent),
      m_order(order ? std::move(order) : std::make_shared<const Order>()),
      m_partyId(std::move(partyId)) {}

QVariantMap CombineOrderController::subtitleArgs() const {
  // m_order is never null: the constructor puts a default Order in place of a missing one.
  return {{"tableName", qs(m_order->tableName.value_or(""))}, {"seqNum", qs(m_order->orderNumber)}};
}

QVariantList CombineOrderController::rows() const {
  QVariantList out;
  for (const DineInOrder& row : m_rows) {
    // m_selected holds copies of rows, so a row is recognised by its orderID and not by its
    // position.
    const bool selected = std::any_of(m_selected.begin(), m_selected.end(),
                                      [&](const DineInOrder& s) { return s.orderID == row.orderID; });
    out.push_back(tableRow({qs(row.tableName), qs(row.orderNum), qs(row.statffName),
                            QString::number(row.partySize.value_or(0))},
                           selected));
  }
  return out;
}

QCoro::Task<> CombineOrderController::load() {
  const QPointer<CombineOrderController> self(this);
  // Every party, also for a bar order.
  const std::optional<std::vector<Party>> parties = co_await listOrToast(ApiService(m_deps.env).party().getParties());
  if (!self || !parties) co_return;
  m_rows = dineInOrdersFor(*parties, m_order->id);
  setLoaded();
}

void CombineOrderController::tap(int row) {
  if (row < 0 || std::size_t(row) >= m_rows.size()) return;
  // Tapping A, B and then A again leaves only B; tapping A once more puts it after B.
  toggleInTapOrder(m_selected, m_rows[std::size_t(row)],
                   [](const DineInOrder& a, const DineInOrder& b) { return a.orderID == b.orderID; });
  emit changed();
}

QCoro::Task<> CombineOrderController::finish() {
  const QPointer<CombineOrderController> self(this);
  if (!m_deps.orders) co_return;
  OrderService* orders = m_deps.orders;
  const HttpEnvironmentPtr env = m_deps.env;
  const bool barOrder = m_order->orderType == "bar";
  const std::string partyId = m_partyId;
  // Copied before the first wait, so the table copy names the same orders that were combined, even
  // if a tap changes m_selected meanwhile.
  const std::vector<DineInOrder> chosen = m_selected;
  std::vector<std::string> ids;
  for (const DineInOrder& row : chosen) ids.push_back(row.orderID);
  // The combine and the table copy act on the order the opener holds locked:
  // both complete before the dialog answers, and the opener unlocks after.
  bool combined = false;
  try {
    combined = co_await orders->combineOrder(std::move(ids));
  } catch (...) {
    if (self) toastFailure(std::current_exception());
    co_return;
  }
  if (!self || !combined) co_return;
  if (!barOrder) {
    // The combine has already succeeded, so a failed table copy only shows a toast and the dialog
    // still closes with true.
    try {
      // Two chosen orders at the same table send its name once.
      co_await ApiService(env).party().copyTable(partyId, distinctTableNames(chosen));
    } catch (...) {
      if (self) toastFailure(std::current_exception());
    }
  }
  if (self) close(true);
}

// ---- CombinePartyView

CombinePartyController::CombinePartyController(TableDialogDeps deps, std::string partyId, std::string tableName,
                                               QObject* parent)
    : TableDialogController(std::move(deps), parent), m_partyId(std::move(partyId)), m_tableName(std::move(tableName)) {}

QVariantMap CombinePartyController::subtitleArgs() const { return {{"tableName", qs(m_tableName)}}; }

QVariantList CombinePartyController::rows() const {
  QVariantList out;
  for (const Party& party : m_parties) {
    QStringList tables;
    // A party at T1 and T2 shows "T1, T2". A table without a name still takes its place as an
    // empty text.
    for (const auto& t : party.tables) tables << qs(t.value_or(""));
    const std::string id = party.id.value_or("");
    const bool selected = std::find(m_selected.begin(), m_selected.end(), id) != m_selected.end();
    out.push_back(tableRow({tables.join(QStringLiteral(", ")), qs(party.createdBy.value_or("")),
                            QString::number(party.partySize.value_or(0)),
                            qs(MathUtils::currencyFormat(party.amountDue.value_or(0)))},
                           selected));
  }
  return out;
}

QCoro::Task<> CombinePartyController::load() {
  const QPointer<CombinePartyController> self(this);
  // Without a party service the list is marked loaded and empty, so the dialog does not stay in
  // its loading state.
  if (!m_deps.parties) {
    setLoaded();
    co_return;
  }
  std::optional<std::vector<Party>> parties = co_await listOrToast(m_deps.parties->getParties());
  if (!self || !parties) co_return;
  m_parties.clear();
  // The party being combined into is left out, so it cannot be chosen to join itself. A missing id
  // compares as an empty string, here and in the selection.
  for (Party& party : *parties)
    if (party.id.value_or("") != m_partyId) m_parties.push_back(std::move(party));
  setLoaded();
}

void CombinePartyController::tap(int row) {
  if (row < 0 || std::size_t(row) >= m_parties.size()) return;
  // Only the ids are kept, in the order tapped, which is the form combineParty takes.
  toggleInTapOrder(m_selected, m_parties[std::size_t(row)].id.value_or(""));
  emit changed();
}

QCoro::Task<> CombinePartyController::finish() {
  const QPointer<CombinePartyController> self(this);
  if (!m_deps.parties) co_return;
  const PartyService* parties = m_deps.parties;
  bool combined = false;
  try {
    // An empty selection is sent too.
    combined = co_await parties->combineParty(m_partyId, m_selected);
  } catch (...) {
    co_return;  // stays open; the client reported what it refused
  }
  if (self && combined) close(true);
}

// ---- openers

namespace {

// The coroutine owns the controller through `c` until the dialog is answered, which keeps the raw
// pointer given to the body valid. `dialogs` is held by reference and must outlive the wait.
QCoro::Task<std::optional<QVariant>> showTableDialog(BodyDialogs& dialogs, std::unique_ptr<TableDialogController> c,
                                                     QString name, TableDialogFrame frame) {
  // Loading starts before the body opens. A list that is ready at once is there for the first read
  // of `rows`; a later one arrives through `changed`.
  startDetached(c->load(), "table dialog list");
  BodyDialog d;
  d.body = tableDialogBody(name);
  d.properties = {{"controller", QVariant::fromValue<QObject*>(c.get())}};
  d.width = frame.width;
  d.horizontalInset = frame.inset;
  OpenedDialog opened = dialogs.open(std::move(d));
  // The controller is also the connection's context, so the connection ends with it. The lambda
  // keeps its own copy of the handle.
  QObject::connect(c.get(), &TableDialogController::closeRequested, c.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  co_return co_await opened;
}

}  // namespace

QCoro::Task<std::optional<QVariant>> showAssignNewStaff(BodyDialogs& dialogs, TableDialogDeps deps,
                                                        TableDialogFrame frame) {
  // The server's name is copied out before `deps` is moved into the controller. With no current
  // order it is empty.
  const auto held = deps.currentOrder ? deps.currentOrder->value() : nullptr;
  std::string server = held ? held->serverName : std::string();
  auto c = std::make_unique<AssignNewStaffController>(std::move(deps), std::move(server));
  co_return co_await showTableDialog(dialogs, std::move(c), QStringLiteral("AssignNewStaffView"), frame);
}

QCoro::Task<std::optional<QVariant>> showSelectNewTable(BodyDialogs& dialogs, TableDialogDeps deps,
                                                        SelectNewTableArgs args, TableDialogFrame frame) {
  auto c = std::make_unique<SelectNewTableController>(std::move(deps), std::move(args));
  co_return co_await showTableDialog(dialogs, std::move(c), QStringLiteral("SelectNewTableView"), frame);
}

QCoro::Task<std::optional<QVariant>> showCombineOrder(BodyDialogs& dialogs, TableDialogDeps deps, std::string partyId,
                                                      TableDialogFrame frame) {
  // The dialog works on the order held at this moment; m_order is not replaced if the current
  // order changes later.
  std::shared_ptr<const Order> order = deps.currentOrder ? deps.currentOrder->value() : nullptr;
  auto c = std::make_unique<CombineOrderController>(std::move(deps), std::move(order), std::move(partyId));
  co_return co_await showTableDialog(dialogs, std::move(c), QStringLiteral("CombineOrderView"), frame);
}

// The party id and table name come from the caller, because this dialog does not consult the
// current order.
QCoro::Task<std::optional<QVariant>> showCombineParty(BodyDialogs& dialogs, TableDialogDeps deps, std::string partyId,
                                                      std::string tableName, TableDialogFrame frame) {
  auto c = std::make_unique<CombinePartyController>(std::move(deps), std::move(partyId), std::move(tableName));
  co_return co_await showTableDialog(dialogs, std::move(c), QStringLiteral("CombinePartyView"), frame);
}

}  // namespace kelth

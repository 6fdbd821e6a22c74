/*
 * Turns the store's cached floor sections into scaled tile maps for the view, and a tap on a table
 * into the page that replaces this one. Opening the page or selecting a tab loads live tables into
 * one shared list, and the revision signal then has the view read the tiles again with their new
 * colours. A tap runs through the permission check and the party lookup to the order preview, the
 * guest count or the shared-table sheet. These steps are coroutines that can outlive the page, so
 * they hold a guarded pointer to it and test it after a wait before touching members.
 */
#include "ui/handheld/dine_in_page.h"

#include <QJsonDocument>

#include <exception>

#include "core/constants/status_color.h"
#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/record.h"
#include "records/catalog/data.h"
#include "records/org/staff_permission.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/future_action.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_input_controller.h"
#include "ui/handheld/order_preview_controller.h"
#include "ui/handheld/show_share_table.h"
#include "ui/handheld/taking_order_page.h"

namespace kelth::handheld {

namespace {
QString dineInArgb(std::uint32_t argb) {
  // The mask drops the alpha byte and the zero padding keeps six digits: 0xFF00AB12 gives
  // "#00ab12".
  return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}
QString dineInPicture(std::optional<std::int64_t> sectionObjectId) {
  return QStringLiteral("qrc:/") + QString::fromStdString(floorObjectPicture(sectionObjectId));
}
bool dineInPlaced(std::optional<double> x, std::optional<double> y, std::optional<double> w, std::optional<double> h) {
  // Tests presence, not value: a table at x = 0, y = 0 is still placed.
  return x && y && w && h;
}
QVariantMap dineInPlace(double x, double y, double w, double h, double k) {
  return {{"x", x * k}, {"y", y * k}, {"width", w * k}, {"height", h * k}};
}
}  // namespace

double dineInFactor(std::optional<double> sectionHeight, double available) {
  if (!sectionHeight || *sectionHeight <= 0 || available <= 0) return 1;
  // For an available height of 500, a section 600 high gives 1 - 100/500 = 0.8, and one 400 high
  // gives 1.2. At 1200 the result is -0.4, so the next line fits it with 500/1200, about 0.42.
  const double factor = 1 - (*sectionHeight - available) / available;
  if (factor <= 0) return available / *sectionHeight;
  return factor;
}

QVariantMap partyVariant(const Party& party) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(toJsonText(party))).toVariant().toMap();
}

std::optional<Party> partyOf(const QVariant& value) {
  // The sheet can also answer with plain text, which is no map and so yields no party.
  if (!value.canConvert<QVariantMap>()) return std::nullopt;
  try {
    return fromJsonText<Party>(QJsonDocument::fromVariant(value.toMap()).toJson().toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<int> guestCount(const QString& text) {
  bool ok = false;
  // The conversion also fails on empty text, on letters and on a number too large for int; " 4 "
  // gives 4.
  const int n = text.trimmed().toInt(&ok);
  if (!ok || n < 1) return std::nullopt;
  return n;
}

DineInPage::DineInPage(QObject* parent) : QObject(parent), m_tap(new FutureAction(nullptr, this)) {}

DineInPage::~DineInPage() = default;

// Meant to run once per page: the sections are appended to the list, and the tabs are a constant
// property that the view does not read again.
void DineInPage::open(HandheldShell& shell) {
  m_shell = &shell;
  m_dialogs.setHost(shell.deps().bodyDialogs);
  const auto data = shell.deps().store ? shell.deps().store->cachedData() : nullptr;
  if (data) {
    // Null sections are dropped here, so the other methods can dereference each entry after
    // checking only the index. Tab numbers count the sections kept.
    for (const FloorSectionPtr& s : data->floorSections)
      if (s) m_sections.push_back(s);
  }
  if (!m_sections.empty())
    startDetached(loadTablesOrders(m_sections.front()->id.value_or("")), "handheld table map load");
}

QStringList DineInPage::tabs() const {
  QStringList out;
  for (const FloorSectionPtr& s : m_sections) out << QString::fromStdString(s->name.value_or(""));
  return out;
}

// The first live entry with the id wins. An entry without a status gives the same empty text as no
// entry at all.
std::string DineInPage::statusOf(const std::optional<std::string>& tableId) const {
  for (const FloorSectionTablePtr& t : m_live)
    if (t && t->id == tableId) return t->tableStatus.value_or("");
  return {};
}

std::optional<QVariantMap> DineInPage::buildTable(const FloorSectionTable& t, const std::string& status,
                                                  double factor) const {
  // Whether a table can be drawn depends only on its geometry and name, never on status or factor;
  // the tap's index lookup relies on this.
  if (!dineInPlaced(t.x, t.y, t.width, t.height) || !t.name || t.name->empty()) return std::nullopt;
  QVariantMap m = dineInPlace(*t.x, *t.y, *t.width, *t.height, factor);
  m["name"] = QString::fromStdString(*t.name);
  m["picture"] = dineInPicture(t.sectionObjectId);
  QString colour;
  // The colour stays empty for a missing status, for an available table and for a status that has
  // no colour of its own.
  if (!status.empty() && status != TableStatus::kAvailable) {
    if (const std::optional<std::uint32_t> argb = TableStatusColor::argb(status)) colour = dineInArgb(*argb);
  }
  m["colour"] = colour;
  return m;
}

std::optional<QVariantMap> DineInPage::buildDecoration(const FloorSectionDecoration& d, double factor) const {
  if (!dineInPlaced(d.x, d.y, d.width, d.height)) return std::nullopt;
  QVariantMap m = dineInPlace(*d.x, *d.y, *d.width, *d.height, factor);
  // A plain rectangle gets a fill and no picture; any other decoration gets a picture and no fill.
  const bool plain = d.isPlainRectangle();
  const std::optional<std::uint32_t> fill = plain ? floorColor(d.color) : std::nullopt;
  m["picture"] = plain ? QString() : dineInPicture(d.sectionObjectId);
  m["fill"] = fill ? dineInArgb(*fill) : QString();
  return m;
}

QVariantList DineInPage::tables(int section, double available) const {
  QVariantList out;
  if (section < 0 || section >= int(m_sections.size())) return out;
  const FloorSection& s = *m_sections[std::size_t(section)];
  // Tables, decorations and plan width take their factor from the same section height and
  // available height, so the layers line up when the view passes one height to all three.
  const double k = dineInFactor(s.height, available);
  for (const FloorSectionTablePtr& t : s.tableList) {
    if (!t) continue;
    if (auto m = buildTable(*t, statusOf(t->id), k)) out << *m;
  }
  return out;
}

QVariantList DineInPage::decorations(int section, double available) const {
  QVariantList out;
  if (section < 0 || section >= int(m_sections.size())) return out;
  const FloorSection& s = *m_sections[std::size_t(section)];
  const double k = dineInFactor(s.height, available);
  for (const FloorSectionDecoration& d : s.decorationList)
    if (auto m = buildDecoration(d, k)) out << *m;
  return out;
}

double DineInPage::planWidth(int section, double available) const {
  if (section < 0 || section >= int(m_sections.size())) return 0;
  const FloorSection& s = *m_sections[std::size_t(section)];
  // With a width of 800, a height of 600 and 500 available, the plan is 800 * 0.8 = 640 wide. A
  // section without a width gives 0.
  return s.width.value_or(0) * dineInFactor(s.height, available);
}

void DineInPage::selectTab(int index) {
  if (index < 0 || index >= int(m_sections.size())) return;
  // Tapping the current tab again emits no change but still reloads its live tables below.
  if (index != m_currentTab) {
    m_currentTab = index;
    Q_EMIT currentTabChanged();
  }
  startDetached(loadTablesOrders(m_sections[std::size_t(index)]->id.value_or("")), "handheld table map load");
}

void DineInPage::tapTable(int section, int index) {
  if (section < 0 || section >= int(m_sections.size())) return;
  // The index counts the tiles drawn, which leave out what cannot be drawn.
  int drawn = -1;
  FloorSectionTablePtr table;
  for (const FloorSectionTablePtr& t : m_sections[std::size_t(section)]->tableList) {
    // Must skip exactly what the tile list skips. With tables A, B (no name) and C, the tiles are
    // A = 0 and C = 1, so index 1 has to find C. The empty status and factor 1 are placeholders
    // that do not affect the outcome.
    if (!t || !buildTable(*t, {}, 1)) continue;
    if (++drawn == index) {
      table = t;
      break;
    }
  }
  if (!table) return;
  // The action gets a guarded pointer, so a page destroyed before it runs makes the tap do
  // nothing.
  m_tap->trigger([self = QPointer(this), table]() -> QCoro::Task<> {
    if (self) co_await self->tableOnClicked(table);
  }, "handheld table tap");
}

void DineInPage::back() {
  if (m_shell) m_shell->navigator().replaceAll("/main");
}

void DineInPage::toast(const std::exception& failure) const {
  // A request error already marked as reported is not shown here; other failures show their own
  // text.
  if (const auto* request = dynamic_cast<const RequestError*>(&failure); request && request->reported()) return;
  if (m_shell && m_shell->deps().dialogs) m_shell->deps().dialogs->showMessage(QString::fromUtf8(failure.what()));
}

void DineInPage::replaceWith(const char* route, const HandheldPage& page) {
  if (m_shell) m_shell->navigator().replaceTop(route, QVariant::fromValue(page));
}

QCoro::Task<> DineInPage::loadTablesOrders(std::string sectionId) {
  // Taken before the wait, because afterwards the page may be gone and reading a member would be
  // invalid.
  const QPointer<DineInPage> self(this);
  if (!m_shell || !m_shell->deps().env) co_return;
  const FloorPlanService floor(m_shell->deps().env);
  std::vector<FloorSectionTablePtr> live;
  try {
    live = co_await floor.getFloorOrdersById(std::move(sectionId));
  } catch (const std::exception& e) {
    // The tiles keep what they showed.
    if (self) self->toast(e);
    co_return;
  }
  if (!self) co_return;
  // The new list must be in place before the signal, since the view reads the tiles again in
  // response to it.
  m_live = std::move(live);
  ++m_revision;
  Q_EMIT revisionChanged();
}

QCoro::Task<> DineInPage::tableOnClicked(FloorSectionTablePtr table) {
  const QPointer<DineInPage> self(this);
  if (!table || !m_shell) co_return;
  const QPointer<StaffService> staff = m_shell->deps().staff;
  if (!staff) co_return;
  const std::string name = table->name.value_or("");
  // The order of the tests matters: the page pointer is checked right after the wait and before
  // the shell, which is a member of the page.
  if (!(co_await staff->isAllow(StaffPermission::takeOrder)) || !self || !m_shell) co_return;
  const PartyService parties(m_shell->deps().env, m_shell->deps().currentOrder);
  std::vector<Party> seated;
  try {
    // Parties are looked up by the table's name, not its id; a table without a name is asked for
    // as "".
    seated = co_await parties.getPartiesByTableName(name);
  } catch (const std::exception& e) {
    if (self) self->toast(e);
    co_return;
  }
  if (!self) co_return;
  co_await handleTableOrderList(std::move(seated), name);
}

QCoro::Task<> DineInPage::handleTableOrderList(std::vector<Party> parties, std::string tableName) {
  const QPointer<DineInPage> self(this);
  if (!m_shell) co_return;
  // One party with one order leaves nothing to choose, so its preview opens directly.
  if (parties.size() == 1 && parties.front().orders.size() == 1) {
    const Party& party = parties.front();
    replaceWith("/order-preview", orderPreviewPage(*m_shell, {party.orders.front().orderID.value_or(""), tableName, party}));
    co_return;
  }
  // No party, or a single party without orders, means a new order. What remains for the sheet is
  // several parties, or one party with several orders.
  if (parties.empty() || (parties.size() == 1 && parties.front().orders.empty())) {
    co_await guestCountRoad(std::move(tableName));
    co_return;
  }
  // The parties are moved into the sheet and must not be read after this; the table name is copied
  // because both answers below still need it.
  const std::optional<QVariant> answer = co_await showShareTable(m_dialogs, *m_shell, std::move(parties), tableName);
  if (!self || !m_shell) co_return;
  if (answer && answer->toString() == QLatin1String("addParty")) {
    co_await guestCountRoad(std::move(tableName));
    co_return;
  }
  if (answer && answer->canConvert<QVariantMap>()) {
    const QVariantMap choice = answer->toMap();
    // A party that cannot be read back opens no preview and falls through to the reload below.
    if (const std::optional<Party> party = partyOf(choice.value("party"))) {
      replaceWith("/order-preview", orderPreviewPage(*m_shell, {choice.value("orderId").toString().toStdString(), tableName, *party}));
      co_return;
    }
  }
  // Closed beside it, or by a party action: the selected section afresh.
  if (m_currentTab >= 0 && m_currentTab < int(m_sections.size()))
    co_await loadTablesOrders(m_sections[std::size_t(m_currentTab)]->id.value_or(""));
}

QCoro::Task<> DineInPage::guestCountRoad(std::string tableName) {
  const QPointer<DineInPage> self(this);
  // Owned by this coroutine, so it lives until the sheet has answered; the sheet receives only a
  // plain pointer to it.
  auto guests = std::make_unique<GuestNumberController>();
  BodyDialog d;
  d.body = QStringLiteral("Handheld/DineInGuestSheet.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(guests.get())}};
  OpenedDialog opened = m_dialogs.open(std::move(d));
  // Connected after opening because the slot needs the dialog's handle. Closing with the typed
  // text is what resumes the wait below with an answer.
  QObject::connect(guests.get(), &GuestNumberController::finished, guests.get(),
                   [handle = opened.handle](const QString& text) { handle.close(text); });
  const std::optional<QVariant> answer = co_await opened;
  // A sheet closed without an answer leaves the map as it is.
  if (!self || !answer) co_return;
  if (!m_shell) co_return;
  // Text that is no count of at least 1, such as "0", also opens nothing, and the map stays.
  if (const std::optional<int> n = guestCount(answer->toString()))
    replaceWith("/takingOrder", takingOrderPage(*m_shell, {"stay", tableName, *n, nullptr}));
}

}  // namespace kelth::handheld

/*
 * Backs the shared-table sheet, from the tiles it shows to the party actions it starts.
 * showShareTable owns the controller in its coroutine, hands QML a plain pointer to it and awaits
 * the dialog, which closes when closeRequested fires. A tap on an action goes through act and
 * m_guard to runAction, which picks the coroutine for that action. Those coroutines outlast many
 * events, so they keep a QPointer to the sheet and test it after an await before they emit. A
 * refused or failed action emits nothing, which leaves the sheet open.
 */
#include "ui/handheld/show_share_table.h"

#include <QVariantMap>

#include <exception>

#include "core/constants/status_color.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "records/org/staff_permission.h"
#include "services/staff/staff_service.h"
#include "services/tables/table_services.h"
#include "ui/controls/future_action.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/handheld/dine_in_page.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth::handheld {

namespace {
// The order must match ActionButton, because act casts the position tapped in this list straight
// to the enum: position 1 is combineParty in both.
constexpr const char* kShareActionNames[] = {"clearParty", "combineParty", "switchTable"};

std::shared_ptr<const Order> shareTableOrder(const std::string& tableName) {
  auto order = std::make_shared<Order>();
  order->orderType = "dinein";
  order->tableName = tableName;
  return order;
}
}  // namespace

ShareOrderTile shareOrderTile(const PartyOrder& o) {
  ShareOrderTile t;
  // A missing and an empty number are treated alike. Order "12" for 4 guests reads "# 12 (4)";
  // with neither value known the tile reads "# 0000 (0)".
  const std::string number = o.orderNum && !o.orderNum->empty() ? *o.orderNum : std::string("0000");
  t.number = QString::fromStdString("# " + number + " (" + std::to_string(o.partySize.value_or(0)) + ")");
  if (o.seatTime)
    t.seatTime = QString::fromStdString(DateTimeExtension::formatSkeleton(o.seatTime->toLocal(), "jm", "en_US"));
  t.staff = QString::fromStdString(o.staffName.value_or(""));
  // A missing amount leaves the text empty, so it can be told from an amount due of zero, which is
  // formatted.
  if (o.amountDue) t.amount = QString::fromStdString(MathUtils::currencyFormat(*o.amountDue));
  if (const std::optional<std::string> rgb = TableStatusColor::fromValue(o.orderStatus.value_or("")))
    t.colour = "#" + QString::fromStdString(*rgb);
  return t;
}

// A missing status is unequal to "paid", so such an order asks for confirmation too. A party
// without orders gives false and is cleared without a question.
bool clearNeedsConfirmation(const Party& party) {
  for (const PartyOrder& o : party.orders)
    if (o.orderStatus != "paid") return true;
  return false;
}

// m_partyService receives the address of m_tableOrder, so that member has to stay declared before
// it in the class.
ShowShareTable::ShowShareTable(HandheldShell& shell, std::vector<Party> parties, std::string name, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_parties(std::move(parties)),
      m_name(std::move(name)),
      m_partyService(std::make_unique<PartyService>(shell.deps().env, &m_tableOrder)),
      m_guard(new FutureAction(nullptr, this)),
      m_dialogs(shell.deps().bodyDialogs) {
  // Reads m_name, since the name parameter has already been moved from at this point.
  m_tableOrder.set(shareTableOrder(m_name));
}

ShowShareTable::~ShowShareTable() = default;

// The number shown starts at 1, while chooseOrder and act take positions from 0: the party shown
// as 1 is party 0 there. The blocks and their orders keep the order of m_parties, so positions in
// the view match the vectors.
QVariantList ShowShareTable::partyBlocks() const {
  QVariantList out;
  int n = 0;
  for (const Party& p : m_parties) {
    QVariantList orders;
    for (const PartyOrder& o : p.orders) {
      const ShareOrderTile t = shareOrderTile(o);
      orders << QVariantMap{{"number", t.number}, {"seatTime", t.seatTime}, {"staff", t.staff},
                            {"amount", t.amount}, {"colour", t.colour}};
    }
    out << QVariantMap{{"number", ++n}, {"orders", orders}};
  }
  return out;
}

QStringList ShowShareTable::actions() const {
  QStringList out;
  for (const char* a : kShareActionNames) out << QString::fromLatin1(a);
  return out;
}

// Both positions come from the view, and one out of range is ignored. The party is checked first
// because the order is counted within it. An order without an ID still closes the sheet, with an
// empty "orderId".
void ShowShareTable::chooseOrder(int party, int order) {
  if (party < 0 || party >= int(m_parties.size())) return;
  const Party& p = m_parties[std::size_t(party)];
  if (order < 0 || order >= int(p.orders.size())) return;
  Q_EMIT closeRequested(QVariantMap{{"orderId", QString::fromStdString(p.orders[std::size_t(order)].orderID.value_or(""))},
                                    {"party", partyVariant(p)}});
}

void ShowShareTable::addParty() { Q_EMIT closeRequested(QStringLiteral("addParty")); }

void ShowShareTable::act(int party, int action) {
  // The upper bound is the last enumerator, so positions 0 to 2 pass. An action added after
  // switchTable needs this bound moved along with the name list.
  if (party < 0 || party >= int(m_parties.size()) || action < 0 || action > int(ActionButton::switchTable)) return;
  // The guarded task awaits runAction to its end, so it lasts as long as the action's dialogs and
  // requests do.
  m_guard->trigger([self = QPointer(this), party, action]() -> QCoro::Task<> {
    if (self) co_await self->runAction(party, ActionButton(action));
  }, "handheld party action");
}

// Public, so it checks the party again instead of relying on act. The party is copied and moved on
// by value, which gives the action its own record across its awaits.
QCoro::Task<> ShowShareTable::runAction(int party, ActionButton action) {
  if (party < 0 || party >= int(m_parties.size())) co_return;
  Party p = m_parties[std::size_t(party)];
  switch (action) {
    case ActionButton::clearParty: co_await clearParty(std::move(p)); break;
    case ActionButton::combineParty: co_await combineParty(std::move(p)); break;
    case ActionButton::switchTable: co_await switchTable(std::move(p)); break;
  }
}

// Without a shell or a staff service the answer is no. Combining and switching ask here first;
// clearing does not.
QCoro::Task<bool> ShowShareTable::allowed(int permission) {
  const QPointer<StaffService> staff = m_shell ? m_shell->deps().staff : nullptr;
  if (!staff) co_return false;
  co_return bool(co_await staff->isAllow(StaffPermission(permission)));
}

// The order and the party service point into this sheet and the rest comes from the shell, so the
// result must not be used once the sheet is gone.
TableDialogDeps ShowShareTable::tableDeps() const {
  TableDialogDeps d;
  if (!m_shell) return d;
  const HandheldShellDeps& s = m_shell->deps();
  d.env = s.env;
  d.store = s.store;
  d.currentOrder = &m_tableOrder;
  d.orders = s.orders;
  d.parties = m_partyService.get();
  d.alerts = s.dialogPort;
  d.translator = s.translator;
  return d;
}

QCoro::Task<> ShowShareTable::clearParty(Party party) {
  const QPointer<ShowShareTable> self(this);
  const std::string id = party.id.value_or("");
  if (!clearNeedsConfirmation(party)) {
    const PartyService parties = *m_partyService;
    bool cleared = false;
    try {
      cleared = co_await parties.clearTable(id);
    } catch (const std::exception&) {
      // Reported by the client; the sheet stays.
      co_return;
    }
    if (self && cleared) Q_EMIT closeRequested({});
    co_return;
  }
  // The coroutine owns the question while the dialog is open, as QML has only a plain pointer to
  // it.
  auto question = std::make_unique<ClearPartyQuestion>(*m_partyService, id);
  BodyDialog d;
  d.body = QStringLiteral("Handheld/ClearPartyQuestion.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(question.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  QObject::connect(question.get(), &ClearPartyQuestion::closeRequested, question.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> answer = co_await opened;
  // "No" answers false, so only the question closes and the sheet stays.
  if (self && answer && answer->toBool()) Q_EMIT closeRequested({});
}

QCoro::Task<> ShowShareTable::combineParty(Party party) {
  const QPointer<ShowShareTable> self(this);
  if (!(co_await allowed(int(StaffPermission::combineOrder))) || !self) co_return;
  // A party can span several tables; the first stands for it, and a party without tables passes an
  // empty name.
  const std::string table = !party.tables.empty() ? party.tables.front().value_or("") : std::string();
  const std::optional<QVariant> answer =
      co_await showCombineParty(m_dialogs, tableDeps(), party.id.value_or(""), table, {0, 30});
  if (self && answer && answer->toBool()) Q_EMIT closeRequested({});
}

QCoro::Task<> ShowShareTable::switchTable(Party party) {
  const QPointer<ShowShareTable> self(this);
  if (!(co_await allowed(int(StaffPermission::switchTable))) || !self) co_return;
  SelectNewTableArgs args;
  args.tableName = party.name.value_or("");
  args.partyId = party.id.value_or("");
  args.area = "dinein";
  const std::optional<QVariant> answer = co_await showSelectNewTable(m_dialogs, tableDeps(), std::move(args), {0, 30});
  // The type is checked because toBool also turns most non-empty strings into true; only a real
  // boolean true closes the sheet.
  if (self && answer && answer->typeId() == QMetaType::Bool && answer->toBool()) Q_EMIT closeRequested({});
}

ClearPartyQuestion::ClearPartyQuestion(const PartyService& parties, std::string partyId, QObject* parent)
    : QObject(parent), m_parties(parties), m_partyId(std::move(partyId)) {
  m_yes = new FutureAction([this]() -> QCoro::Task<> { return yes(); }, nullptr, this);
}

void ClearPartyQuestion::no() { Q_EMIT closeRequested(false); }

// Emits only after a clear that answered true. On false or an exception the dialog stays open.
QCoro::Task<> ClearPartyQuestion::yes() {
  const QPointer<ClearPartyQuestion> self(this);
  const PartyService parties = m_parties;
  bool cleared = false;
  try {
    cleared = co_await parties.clearTable(m_partyId);
  } catch (const std::exception&) {
    // Reported by the client; the question stays.
    co_return;
  }
  if (self && cleared) Q_EMIT closeRequested(true);
}

QCoro::Task<std::optional<QVariant>> showShareTable(BodyDialogs& dialogs, HandheldShell& shell,
                                                    std::vector<Party> parties, std::string name) {
  auto sheet = std::make_unique<ShowShareTable>(shell, std::move(parties), std::move(name));
  BodyDialog d;
  d.body = QStringLiteral("Handheld/ShowShareTable.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(sheet.get())}};
  d.horizontalInset = 30;
  OpenedDialog opened = dialogs.open(std::move(d));
  QObject::connect(sheet.get(), &ShowShareTable::closeRequested, sheet.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  // Awaiting here, rather than returning the task, keeps the sheet alive until the dialog has
  // closed.
  co_return co_await opened;
}

}  // namespace kelth::handheld

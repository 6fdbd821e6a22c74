/*
 * Loads one member's loyalty transactions and turns them into rows of text under fixed columns. A
 * header tap or a picked day changes the sort or the day and starts a new load; the cloud does the
 * sorting and filtering, and the rows are kept in the order it returns. Loads can overlap, so each
 * takes a number from m_generation and only the latest may fill the table.
 */
#include "ui/pos/card_order/membership_history.h"

#include <QVariantMap>

#include <exception>
#include <iterator>

#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "records/customer/reward_transaction.h"
#include "services/cloud/cloud_service.h"
#include "ui/controls/money_text.h"
#include "ui/controls/picker_controllers.h"

namespace kelth {

namespace {


CloudService cloudFor(const MembershipHistoryDeps& deps) {
  if (deps.cloudHost.empty()) return CloudService::forFlavour(deps.env);
  return CloudService(deps.env, deps.cloudHost, deps.cloudHost);
}

struct Column {
  const char* title;
  double weight;
  const char* align;
};
// The position is the column's identity: sortCodeOf and headerTapped take this index, and
// generateHistoryDataRow fills its cells in the same order. Moving a column means changing all of
// them. The titles are translation keys.
constexpr Column kColumns[] = {
    {"cardOrderPage.transactionType", 1.1, "left"}, {"cardOrderPage.time", 1.6, "left"},
    {"cardOrderPage.branch", 1.9, "left"},          {"cardOrderPage.creditAdjustment", 1, "right"},
    {"cardOrderPage.creditBalance", 1, "right"},    {"cardOrderPage.pointAdjustment", 1, "right"},
    {"cardOrderPage.pointBalance", 1, "right"},
};

}  // namespace

CardOrderMembershipHistoryController::CardOrderMembershipHistoryController(MembershipHistoryDeps deps,
                                                                           std::string customerId, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_customerId(std::move(customerId)),
      m_picker(new DatePickerController(this)) {
  std::function<QDateTime()> clock = m_deps.clock;
  if (!clock) clock = [] { return QDateTime::currentDateTime(); };
  m_picker->setClock(clock);
  // The picker offers the last 30 days up to now, so on 31 March it starts at 1 March.
  m_picker->setMinDate(clock().addDays(-30));
  m_picker->setMaxDate(clock());
  m_picker->setPlaceholder(QString());
  // The picker has no clear control; an invalid date would only come from one.
  connect(m_picker, &DatePickerController::changed, this, [this](const QDateTime& date) {
    if (date.isValid()) dateChanged(date.date());
  });
}

// The QPointer in loadHistory goes null only in the QObject base destructor, which runs later; the
// raised number already turns away a load that resumes before that.
CardOrderMembershipHistoryController::~CardOrderMembershipHistoryController() { ++m_generation; }

QVariantList CardOrderMembershipHistoryController::columns() const {
  QVariantList out;
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    const Column& c = kColumns[i];
    out.push_back(QVariantMap{{"title", QString::fromLatin1(c.title)},
                              {"weight", c.weight},
                              {"align", QString::fromLatin1(c.align)},
                              {"sortable", sortCodeOf(int(i)).has_value()}});
  }
  return out;
}

QVariantList CardOrderMembershipHistoryController::rows() const {
  QVariantList out;
  // Each row goes in as a single value, which gives the view a list of lists.
  for (const QStringList& row : m_rows) out.push_back(row);
  return out;
}

// Translates a column index to the cloud's sort code, which is not the index: type is 2, time 1
// and branch 3. The amount and point columns have none and so cannot be sorted.
std::optional<std::int64_t> CardOrderMembershipHistoryController::sortCodeOf(int column) {
  switch (column) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 3;
    default: return std::nullopt;
  }
}

// An id outside 1 to 5 is shown as "None" and does not drop the row.
QString CardOrderMembershipHistoryController::typeLabel(std::int64_t activityTypeId) {
  switch (activityTypeId) {
    case 1: return QStringLiteral("Redemption");
    case 2: return QStringLiteral("Earned");
    case 3: return QStringLiteral("Payment");
    case 4: return QStringLiteral("Reload");
    case 5: return QStringLiteral("Adjustment");
    default: return QStringLiteral("None");
  }
}

// Gives the seven cells in the order of kColumns. The parsed time is shown in local time; without
// one the cloud's own date text is shown unchanged.
QStringList CardOrderMembershipHistoryController::generateHistoryDataRow(const RewardTransaction& t) {
  const QString time =
      t.creationDateTime
          ? QString::fromStdString(DateTimeExtension::format(t.creationDateTime->toLocal(), "MM/dd/yyyy hh:mm a"))
          : QString::fromStdString(t.creationDate);
  return {typeLabel(t.activityTypeID),
          time,
          QString::fromStdString(t.branchName),
          currencyText(t.prepaidAmt),
          currencyText(t.prepaidAmtSnapshot),
          QString::number(t.points),
          QString::number(t.pointsSnapshot)};
}

void CardOrderMembershipHistoryController::initState() { startLoad(); }

// Nobody waits for the load, so loadHistory has to catch its own failures and check that it is
// still wanted.
void CardOrderMembershipHistoryController::startLoad() { startDetached(loadHistory(), "membership history load"); }

QCoro::Task<void> CardOrderMembershipHistoryController::loadHistory() {
  const QPointer<CardOrderMembershipHistoryController> alive(this);
  // If load 4 is waiting when a header tap starts load 5, load 4 finds 4 != 5 on its return and is
  // dropped, whichever answers first.
  const std::uint64_t generation = ++m_generation;
  const CloudService cloud = cloudFor(m_deps);
  std::optional<DateTime> day;
  // The day is sent as its local midnight; while none has been picked, no day is sent.
  if (m_day) day = DateTime::fromQDateTime(QDateTime(*m_day, QTime(0, 0)));
  RewardTransactionHistory history;
  try {
    // A sort column without a code falls back to 1, the code of the time column.
    history = co_await cloud.getLoyaltyMemberHistory(m_customerId, sortCodeOf(m_sort.column).value_or(1),
                                                     m_sort.ascending, day);
  } catch (const std::exception&) {
    co_return;  // the client reported it; the table stays as it was
  }
  if (!alive || generation != m_generation) co_return;
  // Cleared only once an answer is in, so the old rows stay visible during a load.
  m_rows.clear();
  for (const auto& t : history.rewardTransactions) {
    if (!t) continue;
    // Null entries are skipped before this test and do not use up the limit.
    if (m_rows.size() == kMaxRows) break;
    m_rows.push_back(generateHistoryDataRow(*t));
  }
  emit rowsChanged();
}

void CardOrderMembershipHistoryController::headerTapped(int column) {
  // Stops a tap on an unsortable column before it can alter the sort.
  if (!sortCodeOf(column)) return;
  const TableSort next = m_sort.tapped(column);
  doSort(next.column, next.ascending);
}

void CardOrderMembershipHistoryController::doSort(int column, bool ascending) {
  if (!sortCodeOf(column)) return;
  // Set before the signal and the load, because both read the sort from here.
  m_sort = {column, ascending};
  emit sortChanged();
  startLoad();
}

void CardOrderMembershipHistoryController::dateChanged(const QDate& day) {
  if (!day.isValid()) return;
  // The day stays in force for later sorts, and the current sort is kept for the new day.
  m_day = day;
  startLoad();
}

}  // namespace kelth

/*
 * Turns a member's choice of rewards into one ledger transaction, and formats the balances shown
 * afterwards. The constructor gives each reward a count of zero, and only increase and decrease
 * move the counts. The rows, the point sum and the transaction are worked out from those counts on
 * each call, so no stored total can fall out of step. The result controller keeps what it was
 * given and turns the balances into text.
 */
#include "ui/pos/card_order/membership_redeem.h"

#include <QVariantMap>

#include <cmath>

#include "core/math_utils.h"

namespace kelth {

namespace {
// Rounds instead of truncating: 4.35 * 100.0 comes out just under 435 in binary, and a plain cast
// would lose a cent.
std::int64_t centsOf(double amount) { return std::llround(amount * 100.0); }
}  // namespace

MembershipRedeemDialogController::MembershipRedeemDialogController(std::int64_t memberPoints, RewardSetting setting,
                                                                   Context context, QObject* parent)
    : QObject(parent), m_points(memberPoints), m_context(std::move(context)) {
  for (RewardSettingCredit& credit : setting.rewardCredits) m_selections.push_back({std::move(credit), 0});
}

std::int64_t MembershipRedeemDialogController::chosenPoints() const {
  std::int64_t sum = 0;
  for (const RewardSelection& s : m_selections) sum += s.credit.points * s.count;
  return sum;
}

// The comparison is strict, so one point stays. With 100 points and a 50-point reward the first
// passes (100 - 0 - 50 = 50), the second fails (100 - 50 - 50 = 0).
bool MembershipRedeemDialogController::canAdd(std::int64_t cost) const { return m_points - chosenPoints() - cost > 0; }

void MembershipRedeemDialogController::increase(int row) {
  if (row < 0 || row >= int(m_selections.size())) return;
  RewardSelection& s = m_selections[std::size_t(row)];
  // The same test gives the row its canIncrease flag, so the button and this change follow one
  // rule.
  if (!canAdd(s.credit.points)) return;
  ++s.count;
  emit selectionChanged();
}

void MembershipRedeemDialogController::decrease(int row) {
  if (row < 0 || row >= int(m_selections.size())) return;
  RewardSelection& s = m_selections[std::size_t(row)];
  if (s.count <= 0) return;
  --s.count;
  emit selectionChanged();
}

QString MembershipRedeemDialogController::rowPointsText(const RewardSelection& selection) {
  QString text = QString::number(selection.credit.points) + " pts";
  if (selection.count > 0) text += " (x" + QString::number(selection.count) + ")";
  return text;
}

QVariantList MembershipRedeemDialogController::rows() const {
  QVariantList out;
  for (const RewardSelection& s : m_selections) {
    out.push_back(QVariantMap{{"title", QString::fromStdString(s.credit.title)},
                              {"pointsText", rowPointsText(s)},
                              {"canIncrease", canAdd(s.credit.points)},
                              {"canDecrease", s.count > 0}});
  }
  return out;
}

RewardTransaction MembershipRedeemDialogController::getRewardsSelectionAsTransaction() const {
  RewardTransaction t;
  t.id = m_context.newId ? m_context.newId() : newUuidV4();
  t.companyID = m_context.terminal.companyId;
  t.branchID = m_context.terminal.branchId;
  t.branchName = m_context.terminal.branchName;
  t.activityTypeID = 1;
  t.deviceTypeID = 1;
  std::int64_t cents = 0;
  // Each credit becomes whole cents before it is multiplied: three of 0.10 make 30 cents and then
  // 0.3, where adding doubles gives 0.30000000000000004.
  for (const RewardSelection& s : m_selections) cents += centsOf(s.credit.amount) * s.count;
  t.points = chosenPoints();
  t.pointsSnapshot = 0;
  t.prepaidAmt = double(cents) / 100.0;
  t.prepaidAmtSnapshot = 0;
  const DateTime now = m_context.clock ? m_context.clock() : DateTime::nowLocal();
  t.creationDate = now.toLocal().toIso();
  return t;
}

MembershipRedeemResultController::MembershipRedeemResultController(bool success,
                                                                   std::optional<CustomerMembership> membership,
                                                                   QObject* parent)
    : QObject(parent), m_success(success), m_membership(std::move(membership)) {}

// No membership gives an empty text, not a zero balance.
QString MembershipRedeemResultController::pointsText() const {
  return m_membership ? QString::number(m_membership->points) : QString();
}

QString MembershipRedeemResultController::creditText() const {
  return m_membership ? QString::fromStdString(MathUtils::currencyFormat(m_membership->prepaidAmt)) : QString();
}

}  // namespace kelth

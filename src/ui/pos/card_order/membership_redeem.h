#pragma once

// The points-redeem dialog and its result dialog of the membership card
// order. The member always keeps at least one point; the sums are taken in
// whole points and whole cents so that a choice of many rewards adds up
// exactly.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "records/customer/customer.h"
#include "records/customer/reward_transaction.h"
#include "records/customer/terminal_identity.h"
#include "records/org/reward_setting.h"
#include "records/wire/reward_selection.h"

namespace kelth {

class MembershipRedeemDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the membership card order")
  Q_PROPERTY(QString pointsText READ pointsText CONSTANT)
  // Each {title, pointsText, canIncrease, canDecrease}; pointsText carries the count.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY selectionChanged)

 public:
  // What the transaction carries beside the choice.
  struct Context {
    TerminalIdentity terminal;
    std::function<DateTime()> clock;           // local time; none: now
    std::function<std::string()> newId;        // none: a version-4 UUID
  };

  MembershipRedeemDialogController(std::int64_t memberPoints, RewardSetting setting, Context context,
                                   QObject* parent = nullptr);

  QString pointsText() const { return QString::number(m_points); }
  QVariantList rows() const;
  const std::vector<RewardSelection>& selections() const { return m_selections; }

  // Whether one more reward of `cost` points leaves the member a point.
  bool canAdd(std::int64_t cost) const;
  Q_INVOKABLE void increase(int row);
  Q_INVOKABLE void decrease(int row);
  // The redemption of the current counts (0 points and 0 credit when none).
  RewardTransaction getRewardsSelectionAsTransaction() const;
  // One row's caption: "<points> pts", then " (x<count>)" while chosen.
  static QString rowPointsText(const RewardSelection& selection);

 Q_SIGNALS:
  void selectionChanged();

 private:
  std::int64_t chosenPoints() const;

  std::int64_t m_points;
  std::vector<RewardSelection> m_selections;
  Context m_context;
};

class MembershipRedeemResultController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the membership card order")
  Q_PROPERTY(bool success READ success CONSTANT)
  Q_PROPERTY(QString pointsText READ pointsText CONSTANT)
  Q_PROPERTY(QString creditText READ creditText CONSTANT)

 public:
  MembershipRedeemResultController(bool success, std::optional<CustomerMembership> membership,
                                   QObject* parent = nullptr);
  // The success layout needs the new balances to show.
  bool success() const { return m_success && m_membership.has_value(); }
  QString pointsText() const;
  QString creditText() const;

 private:
  bool m_success;
  std::optional<CustomerMembership> m_membership;
};

}  // namespace kelth

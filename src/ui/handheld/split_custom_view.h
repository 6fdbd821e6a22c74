#pragma once

// The split by amount: amounts typed in cents on the keypad, each added as a
// check, or what remains of the order's total as the last one; on confirm
// the server splits the order into checks of those amounts. The remaining
// amount is kept in whole cents so that it never drifts; an amount above it
// is refused (the remaining never goes negative), and so is a confirm
// without amounts: either would leave the order wrongly divided. The
// remaining button adds `MathUtils::roundDouble` of the unrounded remaining.

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/number_entry.h"
#include "ui/handheld/split_check_page.h"

namespace kelth::handheld {

class SplitCustomViewController : public SplitViewBase {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSplitCustomController)
  QML_UNCREATABLE("made by the split-check page")
  Q_PROPERTY(QString inputText READ inputText NOTIFY changed)
  Q_PROPERTY(QString balanceText READ balanceText CONSTANT)
  Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
  // Each {title: "Custom # n", amount}.
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)

 public:
  SplitCustomViewController(HandheldShell& shell, std::shared_ptr<const SplitCheckServices> services,
                            SplitConfirmSignal* confirm, std::shared_ptr<const Order> order,
                            QObject* parent = nullptr);

  QString inputText() const;
  QString balanceText() const;
  QString remainingText() const;
  QVariantList tiles() const;

  std::int64_t enteredCents() const { return m_input.units(); }
  std::int64_t remainingCents() const;
  const std::vector<double>& amounts() const { return m_amounts; }

  // A key of the keypad: digits and "00" type, backspace drops the last digit.
  Q_INVOKABLE void numberPadOnClicked(const QVariantMap& key);
  Q_INVOKABLE void addOnClicked();
  Q_INVOKABLE void amountRemainingOnClicked();
  // The tile at `position` (from 0) removed.
  Q_INVOKABLE void customAmountOnClicked(int position);
  QCoro::Task<bool> confirmSplitOnClicked() override;

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<const Order> m_order;
  NumberEntry m_input = NumberEntry::cents();
  std::vector<double> m_amounts;
  // Each amount in cents, beside it.
  std::vector<std::int64_t> m_cents;
};

}  // namespace kelth::handheld

#pragma once

// The split by amount: one keyed amount per check, worked in whole cents so
// that an amount equal to the remaining one shown is always accepted. The
// server makes the checks from the amounts, sent only once they add up to
// the order's total. Its source sits alone in this folder: the shared cent
// entry's NumberType would meet the screens' enumerations of the page's
// source in a shared compile unit.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/pos/split_check/split_views.h"

namespace kelth {

class NumberEntry;

class SplitCustomController : public SplitView {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split-check page")
  // The keyed amount, "$ 12.50"; only the view's keys change it.
  Q_PROPERTY(QString fieldText READ fieldText NOTIFY changed)
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
  // Each {title: "Check # n", amount}.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

 public:
  static constexpr const char* kExceedsText = "The split amount you entered exceeds the amount available";
  static constexpr const char* kNotCoveredKey = "splitAmountsNotCovered";

  explicit SplitCustomController(SplitViewDeps deps, QObject* parent = nullptr);
  ~SplitCustomController() override;

  QString fieldText() const;
  std::int64_t enteredCents() const;
  QString totalText() const;
  QString remainingText() const;
  QVariantList cards() const;

  std::int64_t totalCents() const;
  std::int64_t remainingCents() const;
  const std::vector<std::int64_t>& amountCents() const { return m_amounts; }

  // Digits type into the field, backspace drops the last one.
  Q_INVOKABLE void numberPadOnClicked(const QVariantMap& key);
  // The keyed amount as a check, when it fits in what remains.
  Q_INVOKABLE void addOnClicked();
  // What remains as a check.
  Q_INVOKABLE void amountRemainingOnClicked();
  Q_INVOKABLE void deleteOnClicked(int index);
  // Refused with an alert, nothing sent, unless the amounts cover the total.
  QCoro::Task<bool> confirmSplitOnClicked() override;

 Q_SIGNALS:
  void changed();

 private:
  void appendAmount(std::int64_t cents);

  std::unique_ptr<NumberEntry> m_entry;
  std::vector<std::int64_t> m_amounts;
};

}  // namespace kelth

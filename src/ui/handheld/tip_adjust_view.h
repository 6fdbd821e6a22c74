#pragma once

// The tip of the current order from the order preview: up to four presets
// from the branch's tips setting (fixed amounts while the tip base is at or
// below the threshold, else percentages of it) and an entry by amount or by
// a whole percentage on the number keyboard. It closes with the tip in
// currency units, 0 included; a tap beside its dialog closes it with none.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

#include "printing/print_utils.h"
#include "records/org/tips_setting.h"
#include "ui/controls/number_entry.h"

namespace kelth {
struct Order;
}  // namespace kelth

namespace kelth::handheld {

// The base percentages apply to: subtotal less the order discount, with the
// tax unless the tip is taken before it.
double tipBase(const Order& order, const TipsSetting& tips);
// A preset's percentage as the button reads it: "15.0 %", "12.5 %".
QString tipPercentText(double percent);

class TipAdjustController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldTipAdjustController)
  QML_UNCREATABLE("made by the order preview")
  Q_PROPERTY(QVariantList presets READ presetButtons NOTIFY presetsChanged)
  Q_PROPERTY(bool amountMode READ amountMode NOTIFY entryChanged)
  Q_PROPERTY(QString modeKey READ modeKey NOTIFY entryChanged)
  Q_PROPERTY(QString entryText READ entryText NOTIFY entryChanged)

 public:
  // No tips setting: no presets, the entry alone.
  TipAdjustController(std::shared_ptr<const Order> order, std::optional<TipsSetting> tips, QObject* parent = nullptr);

  // Fills the tip base and the presets; the opener calls it once.
  void populateTips();

  const std::vector<TipSelection>& presets() const { return m_presets; }
  // {percent ("" for a fixed amount), amount (money text)} per preset.
  QVariantList presetButtons() const;
  double base() const { return m_base; }
  bool amountMode() const { return m_amountMode; }
  QString modeKey() const { return m_amountMode ? QStringLiteral("amount") : QStringLiteral("percent"); }
  QString entryText() const;
  // The entry's number: the amount, or the whole percentage.
  double entryValue() const;

  // The other mode, with a fresh entry at 0.
  Q_INVOKABLE void switchMode();
  // A key of the number keyboard: a digit appends (a percentage above 100
  // becomes 100), backspace drops the last digit, other keys do nothing.
  Q_INVOKABLE void press(const QVariantMap& key);
  Q_INVOKABLE void tipButtonOnClicked(int index);
  Q_INVOKABLE void doneOnClicked();

  // What the view closed with; none while it is open.
  const std::optional<double>& result() const { return m_result; }

 Q_SIGNALS:
  void presetsChanged();
  void entryChanged();
  void closed(double amount);

 private:
  void close(double amount);

  std::shared_ptr<const Order> m_order;
  std::optional<TipsSetting> m_tips;
  std::vector<TipSelection> m_presets;
  double m_base = 0;
  bool m_amountMode = false;
  NumberEntry m_entry = NumberEntry::whole();
  std::optional<double> m_result;
};

}  // namespace kelth::handheld

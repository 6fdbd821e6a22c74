#pragma once

// "/tip-input": the guest picks a suggested tip, types one on the page's pad
// or takes none; confirm stores it on the order and goes on to the card or
// QR payment. Nothing reaches the server before confirm.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "payments/notifier/surcharge_discount.h"
#include "ui/controls/future_action.h"
#include "ui/controls/number_entry.h"

namespace kelth {

class KioskShell;
struct Order;

class TipInputPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the tip page's pusher")
  Q_PROPERTY(QString paymentMethod READ paymentMethod CONSTANT)
  // The order's total with the chosen tip and the card surcharge.
  Q_PROPERTY(double total READ total NOTIFY changed)
  // The chosen tip with 2 decimals: the tip line's parameter.
  Q_PROPERTY(QString tipText READ tipText NOTIFY changed)
  // [{index, percent ("15%" or ""), amount ("$3.00"), selected}]
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
  Q_PROPERTY(QString entryText READ entryText NOTIFY changed)
  Q_PROPERTY(bool noTipSelected READ noTipSelected NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  // The selection's index for no tip and for the typed amount.
  static constexpr int kNoTip = -1;
  static constexpr int kTyped = -2;
  static constexpr std::chrono::milliseconds kTypedPause{30};

  // One tip choice of the page (the print layer's TipSelection is another).
  struct Selection {
    std::optional<double> percent;
    double amount = 0.0;
    int index = kTyped;
    bool operator==(const Selection&) const = default;
  };

  TipInputPageController(KioskShell& shell, QString paymentMethod, QObject* parent = nullptr);
  ~TipInputPageController() override;

  QString paymentMethod() const { return m_method; }
  double total() const;
  QString tipText() const;
  QVariantList tiles() const;
  QString entryText() const { return QString::fromStdString(m_entry.text()); }
  bool noTipSelected() const { return m_selection.index == kNoTip; }
  const Selection& selection() const { return m_selection; }
  const std::vector<TipSuggestion>& suggestions() const { return m_suggestions; }
  FutureAction* guard() { return &m_guard; }
  int adjustmentRequests() const { return m_adjustments; }

  // A key of the pad: a digit types, backspace drops, any other does nothing.
  Q_INVOKABLE void numberKey(const QVariantMap& key);
  void numberClick(const QString& digit);
  Q_INVOKABLE void backSpaceClick();
  // The suggestion at that position.
  Q_INVOKABLE void tipClick(int index);
  Q_INVOKABLE void noTipClick();
  Q_INVOKABLE void backClick();
  // Refused while the last confirm still runs.
  Q_INVOKABLE bool confirmClick();
  QCoro::Task<> confirm();

 Q_SIGNALS:
  void changed();

 private:
  void typed();
  void applyTyped(std::uint64_t serial);
  void rebuild();

  QPointer<KioskShell> m_shell;
  QString m_method;
  std::unique_ptr<TipSelect> m_select;
  std::vector<TipSuggestion> m_suggestions;
  Selection m_selection;
  NumberEntry m_entry = NumberEntry::cents();
  // A typed key's wait is void once a tile or no tip reset the field.
  std::uint64_t m_typedSerial = 0;
  int m_adjustments = 0;
  FutureAction m_guard;
};

}  // namespace kelth

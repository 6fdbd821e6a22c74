#pragma once

// The card-order payment page's entry controls: the tender row, the quick
// cash amounts, the keypad's digits, and the coupon entry. They hold no
// amounts of the page: the page hands them the figures and acts on what
// they report.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "records/wire/coupon_payment_response.h"

namespace kelth {

struct PaymentTypeSort;
class Translator;

// A tender button of the row.
struct CardTenderButton {
  QString name;
  int glyph = 0;  // the icon-font code point; 0: none
  QString word;   // the tender word the page runs
};

// The tender word of a payment type id; "cash" for an id without one.
QString cardTenderWord(std::int64_t typeId);
// The payment right a tender word asks; 0 for none.
int cardTenderTypeId(const QString& word);
// The branch's types by `index`, without voucher, certificate, house account
// and EBT.
std::vector<CardTenderButton> cardTenderButtons(const std::vector<std::shared_ptr<PaymentTypeSort>>& types);
// At most five rising amounts of 1, 5, 10, 20, 50 and 100 that cover the
// balance, never below 1 (the payment page's quick cash starts at the due amount).
std::vector<double> cardQuickCashAmounts(double balance);
// The digits a keypad key gives: one per character of its text, each the
// whole text's digits read as a number (0 when there are none).
std::vector<int> keyDigits(const QString& keyText);

// The coupon entry: a percentage or an amount in cents, typed or taken from
// the suggestions, handed on as value × 0.01.
class CardCouponEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the card-order payment page")
  Q_PROPERTY(bool isPercentage READ isPercentage NOTIFY changed)
  Q_PROPERTY(QString entryText READ entryText NOTIFY changed)
  // Each {label, value}.
  Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY changed)

 public:
  static constexpr std::int64_t kMaxEntry = 999'999'999;
  static constexpr std::int64_t kMaxPercent = 99;

  explicit CardCouponEntry(QObject* parent = nullptr) : QObject(parent) {}

  bool isPercentage() const { return m_percentage; }
  std::int64_t value() const { return m_value; }
  QString entryText() const;
  QVariantList suggestions() const;

  Q_INVOKABLE void setPercentage(bool percentage);
  Q_INVOKABLE void suggest(int suggestion);
  Q_INVOKABLE void key(const QString& keyText);
  Q_INVOKABLE void backspace();
  // The result of the entry as it stands; also reported by `entered`.
  Q_INVOKABLE void enter();
  CouponPaymentResponse result() const;
  // Back to a fresh entry, as when it is shown again.
  void reset();

 Q_SIGNALS:
  void changed();
  void entered(bool isPercentage, double value);

 private:
  bool m_percentage = true;
  std::int64_t m_value = 0;
};

}  // namespace kelth

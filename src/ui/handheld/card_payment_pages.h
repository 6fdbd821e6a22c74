#pragma once

// The guest's screens around a handheld card sale: the tip page handed to
// the guest before the sale with its custom tip keypad, the card alert's
// text, the receipt choice after an approval and the text-or-e-mail page.
// None of them talks to the terminal: the payment method view runs the sale
// and opens them.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/translations.h"
#include "payments/notifier/surcharge_discount.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"

namespace kelth {
class PaymentNotifier;
class TimerSource;
}  // namespace kelth

namespace kelth::handheld {

class SystemOverlays;

// A fixed text of the card road in the window's language; English without a translator.
QString cardRoadText(const std::shared_ptr<const Translator>& translator, const char* key, const char* english);

// The custom tip keypad. The value is typed in whole cents from the right;
// backspace drops the last cent digit (1.29 gives 0.12). A percentage tile
// sets the subtotal's share unrounded; there is no upper limit.
class CreditCardTipsController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldCreditCardTipsController)
  QML_UNCREATABLE("made by the tip page")
  Q_PROPERTY(QString valueText READ valueText NOTIFY valueChanged)
  // Each {label: "15%", amount: "$1.50"}.
  Q_PROPERTY(QVariantList percents READ percents CONSTANT)

 public:
  static constexpr int kPercents[] = {10, 15, 18, 20};

  CreditCardTipsController(double subtotal, std::optional<double> start, QObject* parent = nullptr);

  double value() const { return m_value; }
  QString valueText() const;
  QVariantList percents() const;

  Q_INVOKABLE void pickPercent(int index);
  // "0" to "9", "00" or "backspace".
  Q_INVOKABLE void pressKey(const QString& key);
  // Hands the value over; the cancel leaves the page's holder as it was.
  Q_INVOKABLE void add();
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void valueChanged();
  void added(double value);
  void cancelled();

 private:
  double m_subtotal;
  double m_value;
};

// The tip page: the amount, the chosen tip, the suggestion tiles, custom,
// skip and proceed. A confirm waits 500 ms after the last tap of skip or
// proceed under "confirm-tip", then hands the tip held at that moment to the
// opener once; a page that closes first hands nothing.
class CreditCardPaymentPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldCreditCardPaymentController)
  QML_UNCREATABLE("made by the payment method view")
  Q_PROPERTY(QString amountText READ amountText CONSTANT)
  Q_PROPERTY(QString tipText READ tipText NOTIFY changed)
  // Each {label, amount, highlighted}.
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
  Q_PROPERTY(QString customText READ customText NOTIFY changed)
  Q_PROPERTY(bool customSelected READ customSelected NOTIFY changed)
  Q_PROPERTY(bool skipHighlighted READ skipHighlighted NOTIFY changed)
  Q_PROPERTY(bool proceedVisible READ proceedVisible NOTIFY changed)

 public:
  static constexpr const char* kConfirmTag = "confirm-tip";
  static constexpr std::chrono::milliseconds kConfirmQuiet{500};

  struct Deps {
    double amount = 0;
    double subtotal = 0;  // the custom keypad's percentages
    std::vector<TipSuggestion> suggestions;
    std::shared_ptr<const Translator> translator;  // none: the English texts
    std::function<void(double tip)> onConfirm;
    std::function<void()> onBack;  // closes the page
    TimerSource* timers = nullptr;
    BodyDialogs* dialogs = nullptr;  // the custom keypad's host
  };

  explicit CreditCardPaymentPageController(Deps deps, QObject* parent = nullptr);

  QString amountText() const;
  QString tipText() const;
  QVariantList tiles() const;
  QString customText() const;
  bool customSelected() const { return m_customSelected; }
  bool skipHighlighted() const { return m_customTip && *m_customTip == 0; }
  bool proceedVisible() const { return m_tip.has_value(); }
  std::optional<double> tip() const { return m_tip; }
  std::optional<double> customTip() const { return m_customTip; }
  bool confirmWaiting() const { return m_debouncer.isPending(kConfirmTag); }

  Q_INVOKABLE void pickTile(int index);
  Q_INVOKABLE void openCustom();
  Q_INVOKABLE void skip();
  Q_INVOKABLE void proceed();
  Q_INVOKABLE void back();
  // What the custom keypad writes; none changes nothing.
  void setCustomTip(std::optional<double> value);
  // The keypad as it opens now (its start value).
  std::unique_ptr<CreditCardTipsController> makeCustomKeypad() const;

 Q_SIGNALS:
  void changed();

 private:
  void confirm();

  Deps m_deps;
  std::optional<double> m_tip;
  std::optional<double> m_customTip;
  bool m_customSelected = false;
  std::unique_ptr<TimerSource> m_ownTimers;
  Debouncer m_debouncer;
  BodyDialogScope m_scope;
};

// The text-or-e-mail receipt page. The phone field is shaped by the mask
// "000-000-0000" as digits are typed (at most 10); backspace drops the last
// character, so a trailing dash goes by its own backspace. Confirm checks the
// field shown, starts the send without waiting and finishes with "confirm".
class TextOrEmailPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldTextOrEmailController)
  QML_UNCREATABLE("made by the receipt choice")
  Q_PROPERTY(QString receiptChannel READ receiptChannel CONSTANT)
  Q_PROPERTY(QString phone READ phone NOTIFY phoneChanged)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  using Send = std::function<QCoro::Task<>(std::string contact, std::string channel, std::string orderId)>;
  struct Deps {
    Send send;                                // none: nothing is sent
    std::function<std::string()> orderId;     // the current order's, at the tap
    std::shared_ptr<const Translator> translator;  // none: the English texts
    SystemOverlays* overlays = nullptr;
  };

  TextOrEmailPageController(QString receiptChannel, Deps deps, QObject* parent = nullptr);

  QString receiptChannel() const { return m_channel; }
  QString phone() const { return m_phone; }
  QString email() const { return m_email; }
  void setEmail(const QString& email);
  QString error() const { return m_error; }

  Q_INVOKABLE void numberClick(const QString& digit);
  Q_INVOKABLE void backSpaceClick();
  Q_INVOKABLE void confirmClick();
  Q_INVOKABLE void backClick();

  // The check of the field shown: its message, or "" when valid.
  QString check() const;

 Q_SIGNALS:
  void phoneChanged();
  void emailChanged();
  void errorChanged();
  // "confirm" after a send was started; invalid for back.
  void finished(const QVariant& result);

 private:
  QString m_channel;
  Deps m_deps;
  QString m_phone;
  QString m_email;
  QString m_error;
  bool m_finished = false;
};

// The receipt choice after an approved sale: none, print (not awaited),
// text or e-mail (the text-or-e-mail page; its "confirm" ends this page too).
class CreditCardReceiptPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldCreditCardReceiptController)
  QML_UNCREATABLE("made by the payment method view")
  Q_PROPERTY(QString amountText READ amountText CONSTANT)
  // Each {option, label, glyph}.
  Q_PROPERTY(QVariantList options READ options CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  enum class ReceiptOption { noReceipt, print, text, email };
  Q_ENUM(ReceiptOption)

  struct Deps {
    double amount = 0;
    PaymentNotifier* notifier = nullptr;  // the print
    BodyDialogs* dialogs = nullptr;       // the text-or-e-mail page's host
    TextOrEmailPageController::Deps textOrEmail;
  };

  explicit CreditCardReceiptPageController(Deps deps, QObject* parent = nullptr);

  QString amountText() const;
  QVariantList options() const;
  FutureAction* guard() { return &m_guard; }

  Q_INVOKABLE void select(int option);
  QCoro::Task<void> receiptOptionOnSelected(ReceiptOption option);
  // Opens the text-or-e-mail page and waits for it.
  QCoro::Task<void> showTextOrEmail(QString type);

 Q_SIGNALS:
  void finished();

 private:
  Deps m_deps;
  FutureAction m_guard;
  BodyDialogScope m_scope;
};

}  // namespace kelth::handheld

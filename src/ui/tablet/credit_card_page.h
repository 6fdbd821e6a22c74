#pragma once

// "/creditcard": the guest picks a tip and pays at the table. The page holds
// the chosen tip (none until the guest picks one) that the content sets and
// the footer pays with; the footer shows only while no on-screen keyboard
// covers the window and is made anew each time it comes back, so its retry
// count starts again. Two declines warn and leave the guest on the page,
// the third (or a charge that throws) sends the guest to the cashier; an
// approval opens "/signature". The two failure dialogs count down from 15 s.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "payments/notifier/surcharge_discount.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/keyboard_state.h"
#include "ui/tablet/cash_notice.h"

namespace kelth {

struct Order;

namespace tablet {

class TabletShell;

// What one tip tile shows, and whether it is highlighted: only while the
// custom flag is off and the chosen tip equals the tile's amount exactly.
struct TipTileView {
  QString percent;  // "13%"; empty for a fixed amount
  QString amount;   // "$1,234.50"
  bool highlighted = false;
};
TipTileView tipTileView(const TipSuggestion& tile, bool custom, std::optional<double> chosen);

// "kiosk.creditCard.total" of the held order with the card surcharge and
// the tip (none counts as 0), the line the card and signature pages share.
QString cardTotalText(const TabletShell* shell, std::optional<double> tip);

// The custom amount as typed ("$12.50", "12.5", "-3"); none when it reads
// as no number.
std::optional<double> customTipValue(const QString& typed);

// The body of the two failure dialogs: what they show and their count.
class CardFailureDialog : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletCardFailureDialog)
  QML_UNCREATABLE("made by the card page's footer")
  Q_PROPERTY(QString icon READ icon CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString orderNumber READ orderNumber CONSTANT)
  Q_PROPERTY(bool showPrint READ showPrint CONSTANT)
  Q_PROPERTY(kelth::tablet::Countdown* countdown READ countdown CONSTANT)
  Q_PROPERTY(kelth::FutureAction* printGuard READ printGuard CONSTANT)

 public:
  static constexpr const char* kPrintTag = "printCashReceipt";
  static constexpr std::chrono::milliseconds kPrintQuiet{300};

  CardFailureDialog(TabletShell& shell, QString icon, QString message, QString orderNumber, bool showPrint,
                    std::string orderId, QObject* parent = nullptr);

  QString icon() const { return m_icon; }
  QString message() const { return m_message; }
  QString orderNumber() const { return m_orderNumber; }
  bool showPrint() const { return m_showPrint; }
  Countdown* countdown() { return &m_countdown; }
  FutureAction* printGuard() { return &m_printGuard; }

  // The print button: the order held, fetched, printed and unlocked, then
  // the done action; a failed request ends it with the dialog still open.
  Q_INVOKABLE void printTapped();
  QCoro::Task<> printUnpaid();

 Q_SIGNALS:
  // The done action is due (the count, the OK button or a finished print).
  void finished();

 private:
  QPointer<TabletShell> m_shell;
  QString m_icon;
  QString m_message;
  QString m_orderNumber;
  bool m_showPrint = false;
  std::string m_orderId;
  Countdown m_countdown;
  FutureAction m_printGuard;
};

class CreditCardPageController;

// The footer: cancel, pay and the retry count of this footer's life.
class CreditCardPageFooterController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletCreditCardFooterController)
  QML_UNCREATABLE("made by the card page")
  Q_PROPERTY(int retries READ retries NOTIFY retriesChanged)
  Q_PROPERTY(kelth::FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr const char* kPayTag = "payCreditCard";
  static constexpr std::chrono::milliseconds kPayQuiet{300};
  static constexpr int kWarnings = 2;
  static constexpr const char* kVoidReason = "No enough money on credit card";

  CreditCardPageFooterController(TabletShell& shell, CreditCardPageController& page, QObject* parent = nullptr);

  int retries() const { return m_retries; }
  FutureAction* guard() { return &m_guard; }
  bool paying() const { return m_guard.busy(); }

  Q_INVOKABLE void cancel();
  // Schedules `pay` once the taps are quiet for 300 ms.
  Q_INVOKABLE void payTapped();
  QCoro::Task<> pay();

 Q_SIGNALS:
  void retriesChanged();

 private:
  QCoro::Task<> showErrorAlert(QString message);
  QCoro::Task<> showChange2Cash();
  // Opens `body` on its countdown; true once its OK or countdown closed it.
  QCoro::Task<bool> runCountdownDialog(const char* qml, QPointer<CardFailureDialog> body);
  void log(const std::string& line) const;

  QPointer<TabletShell> m_shell;
  QPointer<CreditCardPageController> m_page;
  int m_retries = 0;
  FutureAction m_guard;
};

// The page frame and its content: the tip holder, the custom field, the
// tiles and the total line.
class CreditCardPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletCreditCardController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  // Of TipTileView: {percent, amount, highlighted}.
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
  // Fixed while the page is open, so the tiles are not made again on a change.
  Q_PROPERTY(int tileCount READ tileCount CONSTANT)
  Q_PROPERTY(bool custom READ custom NOTIFY changed)
  Q_PROPERTY(QString customText READ customText NOTIFY changed)
  Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY footerChanged)
  Q_PROPERTY(kelth::tablet::CreditCardPageFooterController* footer READ footer NOTIFY footerChanged)
  Q_PROPERTY(kelth::KeyboardState* keyboard READ keyboard CONSTANT)

 public:
  explicit CreditCardPageController(QObject* parent = nullptr);
  ~CreditCardPageController() override;
  void open(TabletShell& shell);

  std::optional<double> tip() const { return m_tip; }
  bool custom() const { return m_custom; }
  QString customText() const { return m_customText; }
  QString totalText() const;
  QVariantList tiles() const;
  int tileCount() const { return static_cast<int>(m_suggestions.size()); }
  const std::vector<TipSuggestion>& suggestions() const { return m_suggestions; }
  bool footerVisible() const { return !m_keyboard.shown(); }
  CreditCardPageFooterController* footer() const { return m_footer; }
  KeyboardState* keyboard() { return &m_keyboard; }
  BodyDialogScope& dialogs() { return m_dialogs; }

  // A tile's tap: its amount, the custom flag off.
  void onTipSelect(const TipSuggestion& tile);
  Q_INVOKABLE void selectTile(int index);
  // The custom field changed: a value of 0 or more is the tip, custom on.
  Q_INVOKABLE void customChanged(const QString& typed);
  Q_INVOKABLE void noTip();

 Q_SIGNALS:
  void changed();
  void footerChanged();

 private:
  void redraw();
  void keyboardChanged();
  void setCustom(bool on);
  std::shared_ptr<const Order> order() const;

  QPointer<TabletShell> m_shell;
  std::optional<double> m_tip;
  bool m_custom = false;
  QString m_customText;
  std::vector<TipSuggestion> m_suggestions;
  std::unique_ptr<TipSelect> m_tipSelect;
  KeyboardState m_keyboard;
  CreditCardPageFooterController* m_footer = nullptr;  // a child, made anew after the keyboard
  BodyDialogScope m_dialogs;
};

}  // namespace tablet
}  // namespace kelth

#pragma once

// "/vieworder", the kiosk cart: the first seat's lines with their texts and
// controls, the totals, the promotion code panel (once the branch said it
// takes codes) and the check-out road.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/future_action.h"

namespace kelth {

class Debouncer;
class KioskShell;
struct MenuTables;
struct Order;
struct OrderDetail;
struct SelfOrderSetting;

// What a cart line shows.
struct CartLineText {
  std::string name;                    // "Item" or "Item (Variant)"
  std::vector<std::string> promotions; // "Promo: name" each
  std::string modifiers;               // "" without modifiers
  std::vector<std::string> combos;     // "Part" or "Part* 2" each
  std::string note;                    // always there, "" for none
  std::string price;                   // the subtotal in money form
  std::vector<std::string> promotionAmounts;  // "- $1.50" each, only when the first one is above 0
};
CartLineText cartLineText(const OrderDetail& line, const MenuTables* tables, std::int64_t language);

// One row of the totals column: a translation key, or a text of the order's
// own (a promotion's name).
struct CartTotalRow {
  std::string key;
  std::string label;
  std::string value;
  bool error = false;  // the theme's error colour
  bool total = false;  // bold and larger
};
std::vector<CartTotalRow> cartTotals(const Order& order);

// Where check-out goes. Without kiosk settings, or without acceptCashPmt,
// the counter is not offered.
enum class CheckOutRoad { TrackingNumber, Payment, CardTip, Counter };
CheckOutRoad checkOutRoad(const Order& order, const SelfOrderSetting* settings, bool acceptCreditCard);

// The comment of one line, on the dialog with the keyboard: at most 80
// characters; confirm sends it without waiting and closes at once.
class CommentDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the cart")
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(bool keyboardOpen READ keyboardOpen NOTIFY changed)

 public:
  static constexpr int kMaxLength = 80;
  CommentDialogController(KioskShell* shell, std::string detailId, QString note, std::function<void()> close,
                          QObject* parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString& text);
  bool keyboardOpen() const { return m_keyboardOpen; }
  Q_INVOKABLE void fieldTapped();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void confirm();

 Q_SIGNALS:
  void changed();

 private:
  QPointer<KioskShell> m_shell;
  std::string m_detailId;
  QString m_text;
  bool m_keyboardOpen = true;
  std::function<void()> m_close;
};

class ViewOrderPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  // The availability check runs: nothing of the bottom panel shows.
  Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
  Q_PROPERTY(bool promotionAvailable READ promotionAvailable NOTIFY checkingChanged)
  Q_PROPERTY(bool keyboardOpen READ keyboardOpen NOTIFY keyboardChanged)
  // Per line: {id, name, promotions, modifiers, combos, note, price,
  // promotionAmounts, quantity, canReduce, imageUrl}.
  Q_PROPERTY(QVariantList lines READ lines NOTIFY orderChanged)
  Q_PROPERTY(int itemCount READ itemCount NOTIFY orderChanged)
  // Per row: {key, label, value, error, total}.
  Q_PROPERTY(QVariantList totals READ totals NOTIFY orderChanged)
  Q_PROPERTY(bool canCheckOut READ canCheckOut NOTIFY orderChanged)
  Q_PROPERTY(QString promoCode READ promoCode WRITE setPromoCode NOTIFY promotionChanged)
  Q_PROPERTY(bool promoApplied READ promoApplied NOTIFY promotionChanged)
  Q_PROPERTY(QString promoMessage READ promoMessage NOTIFY promotionChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr std::chrono::milliseconds kCheckOutQuiet{200};
  static constexpr std::chrono::milliseconds kKeyboardQuiet{300};
  static constexpr const char* kApplied = "Promotion code applied";

  explicit ViewOrderPageController(QObject* parent = nullptr);
  ~ViewOrderPageController() override;
  // Starts the availability check (once per opening).
  void open(KioskShell& shell);

  bool checking() const { return m_checking; }
  bool promotionAvailable() const { return m_promotionAvailable; }
  bool keyboardOpen() const { return m_keyboardOpen; }
  QVariantList lines() const { return m_lines; }
  int itemCount() const { return m_itemCount; }
  QVariantList totals() const { return m_totals; }
  bool canCheckOut() const { return !m_lines.isEmpty(); }
  QString promoCode() const { return m_promoCode; }
  void setPromoCode(const QString& code);
  bool promoApplied() const { return m_promoApplied; }
  QString promoMessage() const { return m_promoMessage; }
  FutureAction* guard() { return &m_guard; }

  // Line controls, by position in `lines`; each first selects its line.
  Q_INVOKABLE void addQty(int index);
  Q_INVOKABLE void reduceQty(int index);
  Q_INVOKABLE bool deleteClick(int index);
  Q_INVOKABLE bool commentClick(int index);
  Q_INVOKABLE void editClick(int index);
  Q_INVOKABLE void backClick();
  Q_INVOKABLE void checkOutClick();
  // The code field: a tap toggles the keyboard; its focus changes start the
  // keyboard's closing wait.
  Q_INVOKABLE void promoFieldTapped();
  Q_INVOKABLE void promoFocusChanged(bool focused);
  // Remove when a code is applied, else apply the field's text.
  Q_INVOKABLE bool promoAction();

  QCoro::Task<> checkIsPromoCodeAvailable();
  QCoro::Task<> checkOut();
  QCoro::Task<> deleteLine(std::shared_ptr<OrderDetail> line);
  QCoro::Task<> comment(std::shared_ptr<OrderDetail> line);
  QCoro::Task<> applyOrRemove();

 Q_SIGNALS:
  void checkingChanged();
  void keyboardChanged();
  void orderChanged();
  void promotionChanged();

 private:
  void rebuild();
  std::shared_ptr<OrderDetail> lineAt(int index) const;
  void select(const std::shared_ptr<OrderDetail>& line);
  void setKeyboard(bool open);

  QPointer<KioskShell> m_shell;
  std::unique_ptr<Debouncer> m_debouncer;
  std::vector<std::shared_ptr<OrderDetail>> m_details;
  QVariantList m_lines;
  QVariantList m_totals;
  int m_itemCount = 0;
  bool m_checking = true;
  bool m_promotionAvailable = false;
  bool m_keyboardOpen = false;
  bool m_promoFocused = false;
  QString m_promoCode;
  bool m_promoApplied = false;
  QString m_promoMessage;
  FutureAction m_guard;
};

}  // namespace kelth

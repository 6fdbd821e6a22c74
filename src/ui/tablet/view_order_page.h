#pragma once

// "/vieworder", the table-side cart: the header with its two segments (the
// unsent lines of the first seat, and those already sent), the rows with
// their quantity, edit, comment and delete controls, the totals, the
// promotion code once the online-order service said the branch takes codes,
// and the one action button of the working mode with its roads (the guest's
// check-out, the kitchen send with or without a waiter's PIN, the staff's
// payment road, the call for the check-out).
//   shell.navigator().push("/vieworder", QVariant::fromValue(viewOrderPage(shell, "cart")));

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/tablet/tablet_routes.h"

namespace kelth {

class NumberEntryField;
struct MenuItem;
struct MenuMenuItem;
struct MenuTables;
struct Order;
struct OrderDetail;
struct VariantGroup;
struct MenuMenuItemPrice;

namespace tablet {

class TabletShell;

// The cart page with its first segment ("cart" or "order").
TabletPage viewOrderPage(TabletShell& shell, const QString& segment);

// ---- rules -----------------------------------------------------------------

// The quantities of the first seat's lines whose status is `status`, or, with
// no status, whose status differs from `excluded`; 0 without a seat.
int getTotalQuantity(const Order* order, const std::optional<std::string>& status,
                     const std::optional<std::string>& excluded = std::nullopt);
// The first seat's lines, the new ones or (`sent`) every other one, in order.
std::vector<std::shared_ptr<OrderDetail>> firstSeatLines(const Order* order, bool sent);
// Whether the first seat holds a line not yet sent.
bool hasUnsentLine(const Order* order);
// Whether the first seat holds any line.
bool hasFirstSeatLine(const Order* order);

// What `ViewOrderPageItemInfo` shows of a line.
struct ItemInfoText {
  std::string name;                     // "Item" or "Item (Variant)"
  std::vector<std::string> promotions;  // "Promo: name", every entry
  std::string modifiers;                // "Cheese* 2, Sauce hot"; "" without modifiers
  std::string note;                     // "" without one
};
ItemInfoText itemInfoText(const OrderDetail& line, const MenuTables* tables, std::int64_t language);
// The red amounts under a row's money: only when the first promotion is above
// 0, "- $ 2.50" for each one above 0.
std::vector<std::string> rowPromotionAmounts(const OrderDetail& line);
// A sent row's money: "$1234.50", no grouping.
std::string sentRowMoney(double amount);

// One row of the totals panel: a translation key or the order's own name.
struct ViewOrderTotalRow {
  std::string key;
  std::string label;
  std::string value;
  bool total = false;
};
std::vector<ViewOrderTotalRow> viewOrderTotals(const Order& order);

// The action button's key for the mode; "" in "digitalMenu" (no button).
QString actionButtonKey(const std::string& mode, const Order* order);

// Whether the edit opens the options page: several prices, modifier groups or
// combo sections. A line whose menu-book item is not found is not editable.
bool isEditable(const MenuMenuItem* placed, const MenuItem* item);
// The prices the edit hands over: the active ones; none without prices.
std::vector<std::shared_ptr<MenuMenuItemPrice>> editPriceList(const MenuMenuItem& placed);
// With more than one price: the one active group holding the line's variant;
// none when no single group does.
std::shared_ptr<VariantGroup> editVariantGroup(const std::vector<std::shared_ptr<MenuMenuItemPrice>>& prices,
                                               const std::vector<std::shared_ptr<VariantGroup>>& groups,
                                               std::optional<std::int64_t> variantId);

// ---- the sent notice -------------------------------------------------------

// Opens `ViewOrderPageSentNotice` on `dialogs`; it closes itself by its own
// handle `after` it shows, and a notice dismissed before stops its timer.
QCoro::Task<> showSentNotice(QPointer<TabletShell> shell, BodyDialogs& dialogs,
                             std::chrono::milliseconds after = std::chrono::seconds(3));

// ---- the page --------------------------------------------------------------

class ViewOrderPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletViewOrderController)
  QML_UNCREATABLE("made by viewOrderPage")
  Q_PROPERTY(QString segment READ segment NOTIFY segmentChanged)
  // "selfOrder": the title alone, no segments.
  Q_PROPERTY(bool selfOrder READ selfOrder NOTIFY changed)
  Q_PROPERTY(int cartCount READ cartCount NOTIFY changed)
  Q_PROPERTY(int orderCount READ orderCount NOTIFY changed)
  // Per row: {id, name, promotions, modifiers, note, price, promotionAmounts,
  // quantity, editable, imageUrl}; the sent rows carry the plain money.
  Q_PROPERTY(QVariantList cartLines READ cartLines NOTIFY changed)
  Q_PROPERTY(QVariantList sentLines READ sentLines NOTIFY changed)
  // Per row: {key, label, value, total}.
  Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
  // The button's translation key; "" for none.
  Q_PROPERTY(QString actionKey READ actionKey NOTIFY changed)
  Q_PROPERTY(bool promoAvailable READ promoAvailable NOTIFY promoChanged)
  // The code field, kept between the dialog's openings.
  Q_PROPERTY(QString promoCode READ promoCode WRITE setPromoCode NOTIFY promoChanged)
  // The state's "result": the dialog's button removes the code.
  Q_PROPERTY(bool promoApplied READ promoApplied NOTIFY promoChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)
  Q_PROPERTY(FutureAction* promoGuard READ promoGuard CONSTANT)

 public:
  static constexpr const char* kEditTag = "editItem";
  static constexpr std::chrono::milliseconds kEditQuiet{300};
  static constexpr std::chrono::milliseconds kSentNotice{3000};
  static constexpr const char* kConfirmLog = "confirm order pressed";
  static constexpr const char* kCashLog = "cash payment pressed on payment page";
  static constexpr const char* kApplied = "Promotion code applied";

  explicit ViewOrderPageController(QObject* parent = nullptr);
  ~ViewOrderPageController() override;
  // Follows the order and the settings; asks once for the promotion codes.
  void open(TabletShell& shell, const QString& segment);

  QString segment() const { return m_segment; }
  bool selfOrder() const;
  int cartCount() const { return m_cartCount; }
  int orderCount() const { return m_orderCount; }
  QVariantList cartLines() const { return m_cartLines; }
  QVariantList sentLines() const { return m_sentLines; }
  QVariantList totals() const { return m_totals; }
  QString actionKey() const { return m_actionKey; }
  bool promoAvailable() const { return m_promoAvailable; }
  QString promoCode() const { return m_promoCode; }
  void setPromoCode(const QString& code);
  bool promoApplied() const { return m_promoResult; }
  FutureAction* guard() { return &m_guard; }
  FutureAction* promoGuard() { return &m_promoGuard; }

  // The header's segments, and its leading control.
  Q_INVOKABLE void setSegment(const QString& segment);
  Q_INVOKABLE void closeClick();

  // Row controls by position in `cartLines`; each makes its line the only
  // selected one before it calls the service.
  Q_INVOKABLE void onAdd(int row);
  Q_INVOKABLE void onReduce(int row);
  Q_INVOKABLE void onEdit(int row);
  Q_INVOKABLE void commentClick(int row);
  Q_INVOKABLE void onDelete(int row);

  // The action button: false while its road runs (nothing started).
  Q_INVOKABLE bool actionClick();
  QCoro::Task<> confirmClick();
  QCoro::Task<> tableOrderConfirmOnClicked();

  // The promotion code's dialog, and its action (apply, or remove).
  Q_INVOKABLE void promoCodeClick();
  Q_INVOKABLE bool promoAction();
  QCoro::Task<> applyOrRemove();

  QCoro::Task<> checkIsPromoCodeAvailable();
  // The edit after its quiet time.
  void edit(std::shared_ptr<OrderDetail> line);
  // The waiter's PIN on the passcode page: false when it sent nothing.
  bool passcodeEntered(NumberEntryField& field);

 Q_SIGNALS:
  void segmentChanged();
  void changed();
  void promoChanged();

 private:
  void rebuild();
  std::shared_ptr<OrderDetail> cartLineAt(int row) const;
  void select(const std::shared_ptr<OrderDetail>& line);
  std::shared_ptr<const Order> order() const;
  std::string mode() const;
  void toast(const QString& key, bool centre) const;
  void log(std::string line) const;
  QCoro::Task<> deleteLine(std::shared_ptr<OrderDetail> line);
  QCoro::Task<> comment(std::shared_ptr<OrderDetail> line);
  QCoro::Task<> promoDialog();
  QCoro::Task<> counterRoad(std::string orderId);
  QCoro::Task<bool> sendNew();
  QCoro::Task<> checkOutDialog(QString textKey, bool askServer);
  QCoro::Task<> passcodeSend();
  void openPasscode();

  QPointer<TabletShell> m_shell;
  BodyDialogScope m_dialogs;
  QString m_segment = QStringLiteral("cart");
  std::vector<std::shared_ptr<OrderDetail>> m_cart;
  QVariantList m_cartLines;
  QVariantList m_sentLines;
  QVariantList m_totals;
  QString m_actionKey;
  int m_cartCount = 0;
  int m_orderCount = 0;
  bool m_promoAvailable = false;
  bool m_promoStarted = false;
  QString m_promoCode;
  bool m_promoResult = false;
  QString m_promoMessage;
  DialogHandle m_promoHandle;
  bool m_passcodeSending = false;
  FutureAction m_guard;
  FutureAction m_promoGuard;
};

}  // namespace tablet
}  // namespace kelth

#pragma once

// The payment page's action column: print the check, split it, undo a
// split, an order discount or surcharge, a tip, tax exemption and a
// promotion code. Every tile but the promotion code asks its staff right;
// the tests on the check are made on the check as it was when the tile was
// tapped, after the right for most tiles and before any right for undo split
// and the promotion code. No tile is disabled by the check's state; one
// action runs at a time. Each change ends in a reload of the payment state,
// which redraws the page.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/org/staff.h"
#include "records/org/staff_permission.h"
#include "ui/controls/future_action.h"
#include "ui/pos/split_check/split_check_route.h"

namespace kelth {

class BodyDialogs;
class CurrentOrder;
class CustomerFacingDisplayRelay;
class Dialogs;
class DiscountSurchargeController;
class FailureReporter;
class I18n;
class KitchenService;
class OrderService;
class PaymentNotifier;
class PrintService;
class PromoCodeViewController;
class PromotionService;
class RightsGate;
class SplitPrintFlag;
class StaffService;
class StoreData;
class SystemUiMode;
class TaxExemptViewController;
class TipAdjustDialogController;
class Translator;
struct Order;

// Where the panel's dialogs show. Each returns once its dialog has closed;
// the editors keep what was chosen (their `result()`), the two views start
// their own requests.
class PaymentActionDialogs {
 public:
  virtual ~PaymentActionDialogs() = default;
  // Two buttons, `no` false and `yes` true; a tap beside answers none.
  virtual QCoro::Task<std::optional<bool>> notice(QString message, QString no, QString yes) = 0;
  virtual QCoro::Task<void> discountSurcharge(DiscountSurchargeController& editor) = 0;
  virtual QCoro::Task<void> tip(TipAdjustDialogController& dialog) = 0;
  virtual QCoro::Task<void> taxExempt(TaxExemptViewController& view) = 0;
  virtual QCoro::Task<void> promoCode(PromoCodeViewController& view) = 0;
};

// The dialogs on a page's body-dialog host.
class BodyPaymentActionDialogs : public PaymentActionDialogs {
 public:
  static constexpr qreal kTaxExemptWidth = 350;
  static constexpr qreal kPromoCodeWidth = 500;

  explicit BodyPaymentActionDialogs(BodyDialogs* host) : m_host(host) {}

  QCoro::Task<std::optional<bool>> notice(QString message, QString no, QString yes) override;
  QCoro::Task<void> discountSurcharge(DiscountSurchargeController& editor) override;
  QCoro::Task<void> tip(TipAdjustDialogController& dialog) override;
  QCoro::Task<void> taxExempt(TaxExemptViewController& view) override;
  QCoro::Task<void> promoCode(PromoCodeViewController& view) override;

 private:
  BodyDialogs* m_host;
};

struct PaymentActionDeps {
  PaymentNotifier* notifier = nullptr;     // none: the tiles do nothing
  RightsGate* gate = nullptr;              // none: every right is refused
  PaymentActionDialogs* dialogs = nullptr; // none: the roads that ask stop
  std::shared_ptr<Dialogs> alerts;         // "itemsNotSent", "reopenOrderToContinue"
  std::shared_ptr<const StoreData> store;  // suggestions, presets and the tips setting
  std::shared_ptr<const Translator> translator;
  I18n* i18n = nullptr;                    // relabels on a language switch
  KitchenService* kitchen = nullptr;       // print check's send of the unsent lines
  PrintService* print = nullptr;           // print check
  OrderService* orders = nullptr;          // undo split, the tip
  PromotionService* promotions = nullptr;  // the promotion code
  CustomerFacingDisplayRelay* displayRelay = nullptr;  // the order after a tip
  CurrentOrder* currentOrder = nullptr;    // the check as the kitchen send left it
  const StaffService* staff = nullptr;     // the editor's employee discount
  SystemUiMode* systemUi = nullptr;        // put back after the tax and promotion dialogs
  // The window's print request of the split page, for the shell's opener.
  SplitPrintFlag* splitPrint = nullptr;
  // The shell's awaited "/split-check"; none: split opens nothing.
  std::function<QCoro::Task<SplitCheckOutcome>()> openSplitCheck;
  std::shared_ptr<FailureReporter> reporter;  // an unexpected failure of a tap
};

class PaymentActionPanelController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment page")
  // Each {action, label, glyph}, in the column's order.
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  enum class PaymentActionButton { printCheck, split, undoSplit, discount, surcharge, addTip, taxExempt, promoCode };
  using Action = std::function<QCoro::Task<void>(std::optional<Staff> authorisedBy)>;

  explicit PaymentActionPanelController(PaymentActionDeps deps, QObject* parent = nullptr);
  ~PaymentActionPanelController() override;

  // The name of a tile, also its label's key.
  static QString key(PaymentActionButton button);
  // The tiles shown now: undo split only for a group of two checks or more.
  std::vector<PaymentActionButton> buttons() const;
  QVariantList tiles() const;
  FutureAction* guard() { return &m_guard; }

  // A tile's tap; refused while an action runs.
  Q_INVOKABLE void tap(const QString& key);
  // The same, awaitable: false when refused because one runs.
  QCoro::Task<bool> press(PaymentActionButton button);
  // What a tile does, reading the payment state now.
  QCoro::Task<void> actionButtonOnClicked(PaymentActionButton button);
  // Runs `action` with the member who holds every right of `permissions`
  // (the signed-in one, or whoever entered a PIN); nothing when refused.
  QCoro::Task<void> checkPermission(std::vector<StaffPermission> permissions, Action action);

 Q_SIGNALS:
  void tilesChanged();

 private:
  QString text(const char* key) const;
  QCoro::Task<void> printCheck(std::shared_ptr<const Order> check);
  QCoro::Task<void> split(std::shared_ptr<const Order> check);
  QCoro::Task<void> undoSplit();
  QCoro::Task<void> discountOrSurcharge(std::shared_ptr<const Order> check, bool surcharge);
  QCoro::Task<void> addTip(std::shared_ptr<const Order> check);
  QCoro::Task<void> taxExempt(std::shared_ptr<const Order> check);
  QCoro::Task<void> promoCode(std::shared_ptr<const Order> check);
  void reapplySystemUi();

  PaymentActionDeps m_deps;
  FutureAction m_guard;
};

}  // namespace kelth

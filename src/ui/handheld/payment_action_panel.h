#pragma once

// The top of the handheld payment page: the group's invoices in a carousel
// of amount blocks with page dots, and the action buttons (the invoice
// overview, print, discount, surcharge, tax exemption, promotion code).
// Swiping to an invoice makes it the current one of the payment state. The
// guard (a staff right) comes first, then the open test on the invoice as it
// is at the tap, so an authorised change on an invoice that is not open does
// nothing. One action runs at a time.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/org/staff_permission.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"

namespace kelth {
class DiscountSurchargeController;
class FailureReporter;
class OrderLookup;
class OrderService2;
class PaymentNotifier;
class PromoCodeViewController;
class PromotionService;
class RightsGate;
class StaffService;
class StoreData;
class TaxExemptViewController;
class Translator;
struct DiscountSurcharge;
struct Order;
}  // namespace kelth

namespace kelth::handheld {

class AllInvoiceViewController;
class PageCarouselController;

// Where the panel's dialogs show; each returns once its dialog closed.
class PaymentPanelDialogs {
 public:
  virtual ~PaymentPanelDialogs() = default;
  // The editor keeps what was chosen (its `result()`).
  virtual QCoro::Task<void> discountSurcharge(DiscountSurchargeController& editor) = 0;
  virtual QCoro::Task<void> taxExempt(TaxExemptViewController& view) = 0;
  virtual QCoro::Task<void> promoCode(PromoCodeViewController& view) = 0;
  // The tapped invoice's id; "" when closed without one.
  virtual QCoro::Task<QString> allInvoices(AllInvoiceViewController& view) = 0;
};

// The platform's system overlays; the desktop draws none, so the request to
// show only the top one again does nothing there.
class SystemOverlays {
 public:
  virtual ~SystemOverlays() = default;
  virtual void showTopOnly() {}
};

// The dialogs as body dialogs of the panel's scope on the window's host.
class BodyPaymentPanelDialogs : public PaymentPanelDialogs {
 public:
  explicit BodyPaymentPanelDialogs(BodyDialogs* host) : m_scope(host) {}

  QCoro::Task<void> discountSurcharge(DiscountSurchargeController& editor) override;
  QCoro::Task<void> taxExempt(TaxExemptViewController& view) override;
  QCoro::Task<void> promoCode(PromoCodeViewController& view) override;
  QCoro::Task<QString> allInvoices(AllInvoiceViewController& view) override;

 private:
  BodyDialogScope m_scope;
};

// The surcharge to send for `chosen`: a preset the order already carries
// goes with rate 0; a typed "Order Surcharge" always as typed.
DiscountSurcharge surchargeToSend(const DiscountSurcharge& chosen, const Order& order);

struct PaymentPanelDeps {
  PaymentNotifier* notifier = nullptr;   // none: nothing shows and nothing runs
  RightsGate* gate = nullptr;            // none: every right is refused
  PaymentPanelDialogs* dialogs = nullptr;
  std::shared_ptr<const StoreData> store;
  const StaffService* staff = nullptr;   // the editor's employee discount
  PromotionService* promotions = nullptr;
  const OrderService2* reads = nullptr;  // the overview's reads
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const Translator> translator;
  SystemOverlays* overlays = nullptr;    // asked again after the tax and promotion dialogs
  std::shared_ptr<FailureReporter> reporter;
};

class PaymentActionPanelController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldPaymentActionPanelController)
  QML_UNCREATABLE("made by the payment page")
  // Each page's amount cells, in group order.
  Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
  Q_PROPERTY(int invoiceIndex READ invoiceIndex NOTIFY invoiceIndexChanged)
  Q_PROPERTY(bool showsDots READ showsDots NOTIFY pagesChanged)
  // The action keys in order; each is also its label's key.
  Q_PROPERTY(QStringList actions READ actionKeys NOTIFY pagesChanged)
  Q_PROPERTY(kelth::handheld::PageCarouselController* carousel READ carousel CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  enum class ActionType { viewAll, print, discount, surcharge, taxExempt, promoCode };

  // `carousel`: the page's invoice carousel controller, moved by the page too.
  PaymentActionPanelController(PaymentPanelDeps deps, PageCarouselController* carousel, QObject* parent = nullptr);
  ~PaymentActionPanelController() override;

  static QString key(ActionType action);
  std::vector<ActionType> actionTypes() const;
  QStringList actionKeys() const;
  QVariantList pages() const;
  int invoiceIndex() const { return m_index; }
  bool showsDots() const;
  PageCarouselController* carousel() const { return m_carousel; }
  FutureAction* guard() { return &m_guard; }

  // The index of the current order in the group (-1 when none matches);
  // the carousel opens there.
  void syncToCurrentOrder();
  // The invoice at `index` becomes the current one; the dots move at once.
  void invoicePageOnChanged(int index);
  // A button's tap; refused while an action runs.
  Q_INVOKABLE void tap(const QString& action);
  QCoro::Task<bool> press(ActionType action);
  QCoro::Task<void> actionButtonOnClicked(ActionType action);

 Q_SIGNALS:
  void pagesChanged();
  void invoiceIndexChanged();

 private:
  QCoro::Task<bool> allowed(StaffPermission permission);
  QCoro::Task<void> viewAll();
  QCoro::Task<void> discountOrSurcharge(std::shared_ptr<const Order> invoice, bool surcharge);
  void reapplySystemUi();
  void setIndex(int index);

  PaymentPanelDeps m_deps;
  PageCarouselController* m_carousel;
  FutureAction m_guard;
  int m_index = 0;
};

}  // namespace kelth::handheld

#pragma once

// The staff POS payment page: it loads the current order and its split
// group into the payment state once it is built, then draws the order panel
// from that state. It keeps nothing but the pending load: every tender,
// discount, tip or check switch ends in a reload of the state, and the panel
// follows it with no step of its own. Its dialogs open on the window's host and close with the page.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/actions/payment_action_panel.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/split/payment_split_controller.h"
#include "ui/pos/taking_order/order_rows.h"

namespace kelth {

class BodyPaymentCompletionDialogs;
class BodyPaymentMethodDialogs;
class Dialogs;
class FailureReporter;
class I18n;
class OrderLookup;
class PaymentNotifier;
class Translator;
struct Order;

struct PaymentPageDeps {
  PaymentNotifier* notifier = nullptr;  // none: the page stays loading
  std::shared_ptr<const Translator> translator;
  I18n* i18n = nullptr;                 // relabels on a language switch
  const OrderLookup* lookup = nullptr;  // none: no line rows
  bool showSendTime = false;            // the terminal's setting, read when the page opens
  std::shared_ptr<FailureReporter> reporter;  // an unexpected failure of the load
  BodyDialogs* dialogs = nullptr;       // the window's host; none: questions answer none
  std::shared_ptr<Dialogs> alerts;      // the method view's information alerts
  // The method view's services; its payment state, texts and questions are
  // the page's.
  PaymentMethodDeps method;
  // The action column's; the same holds for it.
  PaymentActionDeps actions;
};

class PaymentPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QString orderTypeText READ orderTypeText NOTIFY paymentsChanged)
  Q_PROPERTY(QString customerName READ customerName NOTIFY paymentsChanged)
  Q_PROPERTY(QString orderNumberText READ orderNumberText NOTIFY paymentsChanged)
  Q_PROPERTY(bool hasTable READ hasTable NOTIFY paymentsChanged)
  Q_PROPERTY(QString tableText READ tableText NOTIFY paymentsChanged)
  Q_PROPERTY(QString guestsText READ guestsText NOTIFY paymentsChanged)
  // The state's current check (the order as its JSON form) and the checks
  // of its group (SimpleOrder rows).
  Q_PROPERTY(QVariant currentCheck READ currentCheck NOTIFY paymentsChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY paymentsChanged)
  Q_PROPERTY(bool showSplitStrip READ showSplitStrip NOTIFY paymentsChanged)
  Q_PROPERTY(OrderDetailPreview* lines READ lines CONSTANT)
  Q_PROPERTY(PaymentInfoView* totals READ totals CONSTANT)
  Q_PROPERTY(PaymentMethodController* method READ method CONSTANT)
  Q_PROPERTY(PaymentSplitController* split READ split CONSTANT)
  Q_PROPERTY(PaymentActionPanelController* actions READ actions CONSTANT)

 public:
  explicit PaymentPageController(PaymentPageDeps deps, QObject* parent = nullptr);
  ~PaymentPageController() override;

  bool loading() const { return !m_loaded; }
  QString orderTypeText() const;
  QString customerName() const;
  QString orderNumberText() const;
  bool hasTable() const;
  QString tableText() const;
  QString guestsText() const;
  QVariant currentCheck() const;
  QVariantList checks() const;
  bool showSplitStrip() const;
  OrderDetailPreview* lines() const { return m_lines.get(); }
  PaymentInfoView* totals() const { return m_totals.get(); }
  PaymentMethodController* method() const { return m_method.get(); }
  PaymentSplitController* split() const { return m_split.get(); }
  PaymentActionPanelController* actions() const { return m_actions.get(); }
  // Where the page's dialogs open.
  BodyDialogs& dialogs() { return m_dialogs; }

  // Starts the load unless it ran (the page calls it when built).
  Q_INVOKABLE void open();
  // Whether the load yielded an order; a failure (already shown by the
  // interceptor) or no order keeps the page loading. Runs once: `open`
  // starts nothing after it.
  QCoro::Task<bool> load();

 Q_SIGNALS:
  void loadingChanged();
  void paymentsChanged();

 private:
  std::shared_ptr<const Order> order() const;
  void follow();

  PaymentPageDeps m_deps;
  std::unique_ptr<OrderDetailPreview> m_lines;
  std::unique_ptr<PaymentInfoView> m_totals;
  BodyDialogScope m_dialogs;
  std::unique_ptr<BodyPaymentMethodDialogs> m_methodDialogs;
  std::unique_ptr<BodyPaymentCompletionDialogs> m_completionDialogs;
  std::unique_ptr<PaymentMethodController> m_method;
  std::unique_ptr<PaymentSplitController> m_split;
  std::unique_ptr<BodyPaymentActionDialogs> m_actionDialogs;
  std::unique_ptr<PaymentActionPanelController> m_actions;
  bool m_opened = false;
  bool m_loaded = false;
};

}  // namespace kelth

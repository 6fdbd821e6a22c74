#pragma once

// "/payment": one invoice of the current order's group at a time. Each build
// loads the payment state and shows the spinner until an order arrives (a
// refused load leaves the spinner with the back button working). The title
// and the paid stamp follow the payment state; the page registers no event
// handler, so a change made elsewhere shows after the next reload. The way
// back depends on the route under the page: from "/main" or "/payment" the
// table map replaces it and the order is unlocked without waiting; from any
// other route the page closes and the order stays locked.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/page_carousel.h"
#include "ui/handheld/payment_action_panel.h"
#include "ui/handheld/payment_method_view.h"

namespace kelth {
class LockService;
class PaymentNotifier;
}

namespace kelth::handheld {

class PaymentPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldPaymentController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(QString title READ title NOTIFY paymentsChanged)
  Q_PROPERTY(bool paid READ paid NOTIFY paymentsChanged)
  Q_PROPERTY(kelth::handheld::PaymentActionPanelController* panel READ panel CONSTANT)
  Q_PROPERTY(kelth::handheld::PaymentMethodViewController* methodView READ methodView CONSTANT)

 public:
  static constexpr int kNextPaymentMs = 500;

  explicit PaymentPageController(QObject* parent = nullptr);
  ~PaymentPageController() override;

  void open(HandheldShell& shell);
  // For tests: the panel's dialogs in place of the window's.
  void setPanelDialogs(PaymentPanelDialogs* dialogs);

  bool loaded() const { return m_loaded; }
  QString title() const;
  bool paid() const;
  PaymentActionPanelController* panel() const { return m_panel.get(); }
  PaymentMethodViewController* methodView() const { return m_methodView.get(); }
  PageCarouselController& carousel() { return m_carousel; }
  // The route under the page, as taken when it opened.
  std::optional<std::string> previousRoute();

  // The load of every build; true once an order arrived.
  QCoro::Task<bool> load();
  Q_INVOKABLE void back();
  // The first open invoice of the group, scrolled to in 500 ms; nothing when
  // none is open or it is already shown.
  Q_INVOKABLE void nextPayment();

 Q_SIGNALS:
  void loadedChanged();
  void paymentsChanged();

 private:
  void takePreviousRoute();

  QPointer<HandheldShell> m_shell;
  PaymentNotifier* m_notifier = nullptr;
  std::shared_ptr<LockService> m_locks;
  PageCarouselController m_carousel;
  std::unique_ptr<BodyPaymentPanelDialogs> m_dialogs;
  SystemOverlays m_overlays;
  std::unique_ptr<PaymentActionPanelController> m_panel;
  std::unique_ptr<PaymentMethodViewController> m_methodView;
  std::optional<std::string> m_previousRoute;
  bool m_previousTaken = false;
  bool m_loaded = false;
};

}  // namespace kelth::handheld

#pragma once

// "/split-check": one order split into checks, evenly, by dish or by amount,
// one tab each. Only the tab bar changes the tab; a tab's view exists only
// while it is shown, so coming back starts it afresh. The page owns the two
// confirm buttons: each flips the shown tab's confirm signal, which only that
// view hears; the view refuses what is no split (with a toast, sending
// nothing) and a second confirm while its request runs, and after the
// server split the page is replaced by "/payment". Confirm and print prints
// the new group's invoices once the payment page holds that group. Leaving a
// tab other than by dish asks the merge (the service sends it only when the
// store groups like products); cancel opens the table map, then asks the
// merge and the unlock, none awaited. There is no way to undo a split.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <memory>

#include "ui/controls/future_action.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
class LockService;
class MergeItemService;
class PaymentNotifier;
class SplitOrderService;
struct Order;
}  // namespace kelth

namespace kelth::handheld {

// The requests of the page and its views, kept by whoever still needs one
// after the page went.
struct SplitCheckServices {
  std::shared_ptr<const SplitOrderService> splits;
  std::shared_ptr<const MergeItemService> merge;
  std::shared_ptr<LockService> locks;

  // From the shell's local server and store data; none without a server.
  static std::shared_ptr<const SplitCheckServices> of(const HandheldShell& shell);
};

// A tab's confirm signal: only its change matters, never its value.
class SplitConfirmSignal : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool value() const { return m_value; }
  void flip() {
    m_value = !m_value;
    Q_EMIT flipped();
  }
 Q_SIGNALS:
  void flipped();

 private:
  bool m_value = false;
};

// What the three views share: the listener on their confirm signal, the
// refusal of a second confirm while the split runs, the toast of a refusal.
class SplitViewBase : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split-check page")
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  SplitViewBase(HandheldShell& shell, std::shared_ptr<const SplitCheckServices> services,
                SplitConfirmSignal* confirm, QObject* parent = nullptr);

  bool busy() const { return m_guard.busy(); }
  // The view's split: true once the server split; false when refused (the
  // toast shown, nothing sent) or without a server. A refused request throws.
  virtual QCoro::Task<bool> confirmSplitOnClicked() = 0;

 Q_SIGNALS:
  void busyChanged();
  // The request is going out (emitted before its first wait).
  void splitStarted();
  // The server split.
  void splitDone();

 protected:
  std::string textOf(const char* key) const;
  void refuse(const char* key) const;
  std::int64_t language() const;

  QPointer<HandheldShell> m_shell;
  std::shared_ptr<const SplitCheckServices> m_services;

 private:
  void onConfirm();
  QCoro::Task<> runConfirm();

  FutureAction m_guard;
};

class SplitCheckPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSplitCheckController)
  QML_UNCREATABLE("made by the order preview")
  Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
  Q_PROPERTY(QObject* view READ view NOTIFY tabChanged)

 public:
  enum Tab { evenly = 0, dish = 1, custom = 2 };
  Q_ENUM(Tab)
  // How long printing waits for the payment page to hold the new group.
  static constexpr std::chrono::seconds kPrintWaitsForGroup{30};

  SplitCheckPageController(HandheldShell& shell, std::shared_ptr<const Order> order, QObject* parent = nullptr);
  ~SplitCheckPageController() override;

  int tab() const { return m_tab; }
  QObject* view() const { return m_view; }
  SplitViewBase* shownView() const { return m_view; }
  const std::shared_ptr<const Order>& order() const { return m_order; }
  SplitConfirmSignal& confirmSignal(Tab tab) { return *m_signals[tab]; }

  Q_INVOKABLE void selectTab(int tab);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void confirmAndPrint();
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void tabChanged();

 private:
  void showView();
  void dropView();
  void onSplitDone();

  QPointer<HandheldShell> m_shell;
  std::shared_ptr<const Order> m_order;
  std::shared_ptr<const SplitCheckServices> m_services;
  SplitConfirmSignal* m_signals[3] = {nullptr, nullptr, nullptr};
  SplitViewBase* m_view = nullptr;  // a child
  int m_tab = evenly;
  bool m_printing = false;      // inside a confirm and print
  bool m_printOnSplit = false;  // the running split was asked by confirm and print
  bool m_left = false;
};

// Once the payment state holds a split group (the payment page loaded it),
// prints all its invoices; gives up after `wait` without one.
void printGroupWhenLoaded(PaymentNotifier& notifier, TimerSource& timers, std::chrono::milliseconds wait);

// The page object of "/split-check" for `order`.
HandheldPage splitCheckPage(HandheldShell& shell, std::shared_ptr<const Order> order);

}  // namespace kelth::handheld

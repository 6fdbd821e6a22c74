#pragma once

// The table-side tablet's shell of one window: its navigator over the
// tablet route table, the theme in the branch's tablet colour, the touch
// watch that arms the idle timer, and the two event handlers (the order
// reloaded, the closed-order notice). The window makes it and attaches it to
// its engine; QML reaches it as the singleton TabletShell (an engine without
// one gets an inert shell that navigates nowhere). Code outside the pages
// shows its dialogs through the window's one dialog host (`deps().dialogs`)
// and goes back to the start with `goHome`.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/wire/payment_result.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/start_up_controller.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class CardCompletion;
class CurrentOrder;
class DataService;
class DeviceSettingService;
class DialogService;
class I18n;
class KitchenService;
class LocalStorage;
class Navigator;
class OrderDetailService;
class OrderService;
class PosTerminalSettings;
class PromotionService;
class RoutingObserver;
class StaffService;
class StoreData;
class SurchargeDiscountNotifier;
class TerminalService;
class ThemeService;
class TimerSource;
class TouchWatcher;
class UdpEventManager;
class VariantService;
class Debouncer;
struct Holders;
struct Order;

namespace tablet {

class TabletIdle;
class TabletTheme;
struct TabletMenuLists;

struct TabletShellDeps {
  std::shared_ptr<LocalStorage> storage;
  HttpEnvironmentPtr env;
  I18n* i18n = nullptr;
  DialogService* dialogs = nullptr;
  Holders* holders = nullptr;
  OrderService* orderService = nullptr;
  // Replaces a line with the options page's copy; none: nothing is sent.
  const OrderDetailService* orderDetails = nullptr;
  // The held order; the headers follow it.
  CurrentOrder* currentOrder = nullptr;
  // Writable for the menu page's one publish of the narrowed modifier groups.
  std::shared_ptr<StoreData> store;
  // Sets the variant of the selected line; none: the menu sets no variant.
  VariantService* variants = nullptr;
  // "Now" of the menu schedules; none: the local clock.
  std::function<DateTime()> clock;
  DataService* dataService = nullptr;
  StaffService* staffService = nullptr;
  // Where the branch logos are ("http://host[:port]", no trailing slash);
  // empty: the build flavour's.
  std::string logoBaseUrl;
  // Milliseconds since the epoch for the settings access code's waits; none:
  // the system clock.
  std::function<std::int64_t()> clockMs;
  // The event channel of the window; none: no handlers.
  UdpEventManager* events = nullptr;
  // The branch's theme setting; none: the base theme.
  ThemeService* themeService = nullptr;
  // Completes the card payment that waits for its signature (the payment
  // service's); none: nothing to complete.
  std::function<QCoro::Task<bool>(std::string signature)> completeCardPayment;
  // The card charge of the held order with the guest's tip (none: the
  // order's own); none: it fails.
  std::function<QCoro::Task<PaymentProcessResult>(std::optional<double> tip)> makeCardPayment;
  // The counter payment (sent or held, printed, unlocked): whether the send
  // or hold went through; none: it fails.
  std::function<QCoro::Task<bool>(bool directSend, std::string orderId)> kioskCashPayment;
  // The card surcharge or cash discount of the payment page; none: no amounts.
  SurchargeDiscountNotifier* surchargeDiscount = nullptr;
  RoutingObserver* observer = nullptr;
  // None: the Qt event loop's waits.
  TimerSource* timers = nullptr;
  // The start-up page's steps; none: the page stays inert.
  std::function<StartUpController::Steps()> startUpSteps;
  // Watch the application's touches from start (the window does; controller
  // tests call initializeTimer themselves).
  bool watchTouches = true;
  // What the settings screen edits and saves; none: its sections hold the
  // defaults and store nothing there.
  DeviceSettingService* deviceSettings = nullptr;
  PosTerminalSettings* terminalSettings = nullptr;
  // The store's terminals for the call-service choice; none: never listed.
  TerminalService* terminalService = nullptr;
  // Ends the application process with its code (the settings' exit); none:
  // the exit does nothing.
  std::function<void(int code)> exit;
  // The receipt of a paid order; none: nothing printed.
  std::function<QCoro::Task<>(std::shared_ptr<const Order> order)> printOrder;
  // The receipt link by text message ("text") or e-mail ("email"), the
  // e-receipt sender's; none: nothing sent.
  std::function<QCoro::Task<>(std::string contact, std::string channel, std::string orderId)> sendEReceipt;
  // The cloud of the member requests ("https://host", no trailing slash);
  // empty: the build flavour's back office.
  std::string cloudHost;
  // The cart's kitchen send and promotion code; none: nothing sent.
  KitchenService* kitchen = nullptr;
  PromotionService* promotions = nullptr;
  // The online-order service the cart asks for promotion codes; empty:
  // onlineOrderBaseUrl(), the kiosk's.
  std::string onlineOrderHost;
};

class TabletShell : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/controls/navigator.h")
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kelth::Navigator* navigator READ navigatorObject CONSTANT)
  // The closed-order notice's seconds, counting from 5 to 0.
  Q_PROPERTY(int noticeSeconds READ noticeSeconds NOTIFY noticeSecondsChanged)

 public:
  static constexpr std::chrono::milliseconds kNoticeClose{6000};
  static constexpr int kNoticeCountFrom = 5;

  explicit TabletShell(TabletShellDeps deps, QObject* parent = nullptr);
  ~TabletShell() override;

  // Attaches the shell and its theme before the engine loads QML.
  void attachTo(QQmlEngine& engine);
  static TabletShell* create(QQmlEngine* engine, QJSEngine*);
  static TabletShell* of(QQmlEngine* engine);

  // Opens "/" once, registers the event handlers (stored mode
  // "tablet_order") and starts watching touches; nothing for an inert shell.
  Q_INVOKABLE void start();
  // "/" alone on the stack (every road back to the start).
  Q_INVOKABLE void goHome();

  // The one completion of the approved card charge: a call while one runs
  // (the signature's done and the idle return) waits for its answer
  // instead of recording the transaction a second time.
  QCoro::Task<bool> completeCardPayment(std::string signature);

  // The event handlers (their identity is the shell's and the method's).
  void updateOrder(const std::string& text);
  void showClosedOrder();
  // The closed-order road; ends when the notice is shown or the road stops.
  QCoro::Task<> closedOrder();

  const TabletShellDeps& deps() const { return m_deps; }
  Navigator& navigator() { return *m_navigator; }
  TabletIdle& idle() { return *m_idle; }
  TabletTheme& theme() { return *m_theme; }
  TimerSource& timers() { return *m_deps.timers; }
  // The menu page's lists, kept for the run.
  TabletMenuLists& menuLists() { return *m_menuLists; }
  // The one debouncer of the tablet's tags ("addToCart" ...).
  Debouncer& debouncer() { return *m_debouncer; }
  DateTime now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }
  // The name of the last route the route table built (none before the first);
  // pops and page objects opened without a name leave it.
  const std::optional<std::string>& currentRoute() const { return m_currentRoute; }
  bool handlersRegistered() const { return m_registered; }
  bool noticeOpen() const { return m_notice.isOpen(); }
  int noticeSeconds() const { return m_noticeSeconds; }
  // After the current frame (a zero wait on the shell's timers).
  void afterFrame(std::function<void()> run);

 Q_SIGNALS:
  void noticeSecondsChanged();
  // The closed-order road reached "/" (by its timer or its button).
  void closedOrderEnded();

 private:
  Navigator* navigatorObject() const { return m_navigator.get(); }
  void routeBuilt(const std::string& name) { m_currentRoute = name; }
  QCoro::Task<> awaitNotice(OpenedDialog opened, quint64 serial);
  void noticeTick(quint64 serial);
  void endNotice(quint64 serial);

  TabletShellDeps m_deps;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<Navigator> m_navigator;
  std::unique_ptr<TabletIdle> m_idle;
  std::unique_ptr<TabletTheme> m_theme;
  std::unique_ptr<TouchWatcher> m_touches;
  std::unique_ptr<TabletMenuLists> m_menuLists;
  std::unique_ptr<Debouncer> m_debouncer;
  std::unique_ptr<CardCompletion> m_completion;
  std::optional<std::string> m_currentRoute;
  bool m_started = false;
  bool m_registered = false;
  DialogHandle m_notice;
  quint64 m_noticeSerial = 0;  // a timer or button ends only its own notice
  int m_noticeSeconds = 0;
};

}  // namespace tablet
}  // namespace kelth

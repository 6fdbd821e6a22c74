#pragma once

// The kiosk shell of one window: its navigator over the kiosk route table,
// the idle handling, the touch watch and what the shared bars read (the
// banner pictures). The window makes it and attaches it to its engine; QML
// reaches it as the singleton KioskShell (an engine without one gets an
// inert shell that navigates nowhere).

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "ui/controls/start_up_controller.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class CardCompletion;
class ComboService;
class CurrentOrder;
class DataService;
class DialogService;
class I18n;
class KioskIdle;
class TouchWatcher;
class LocalStorage;
class ModifierService;
class Navigator;
class OrderService;
class PosTerminalSettings;
class PromotionService;
class RoutingObserver;
class StaffService;
class StoreData;
class TerminalService;
class SurchargeDiscountNotifier;
class TimerSource;
class VariantService;
struct Holders;
struct Order;
struct PaymentProcessResult;

struct KioskShellDeps {
  std::shared_ptr<LocalStorage> storage;
  HttpEnvironmentPtr env;
  // The cloud of the member screen's requests; empty: the build flavour's.
  std::string cloudHost;
  // The online-order service of the cart's promotion check; empty: the build's.
  std::string onlineOrderHost;
  std::shared_ptr<StoreData> store;
  I18n* i18n = nullptr;
  DialogService* dialogs = nullptr;
  Holders* holders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  OrderService* orderService = nullptr;
  // Sets the variant of the selected line (the customisation page's default price).
  VariantService* variants = nullptr;
  // The option steps' modifiers and the combo parts of the selected line.
  ModifierService* modifiers = nullptr;
  ComboService* combos = nullptr;
  // The cart's promotion code.
  PromotionService* promotions = nullptr;
  // The counter payment (sent or held, printed, unlocked): whether the send
  // or hold went through; none: never.
  std::function<QCoro::Task<bool>(bool directSend, std::string orderId)> kioskCashPayment;
  // The card surcharge or cash discount of the payment choice.
  SurchargeDiscountNotifier* surchargeDiscount = nullptr;
  // The receipt of an order; none: nothing printed.
  std::function<QCoro::Task<>(std::shared_ptr<const Order> order)> printOrder;
  // The receipt link of an order by text message ("text") or e-mail
  // ("email"), the e-receipt sender's, and its outcome once known (called
  // once: true when it went out); none: nothing sent.
  std::function<QCoro::Task<>(std::string contact, std::string channel, std::string orderId,
                              std::function<void(bool sent)> outcome)>
      sendEReceipt;
  // "Now" of the menu schedules and the settings access code's waits; none: the local clock.
  std::function<DateTime()> clock;
  // The terminal settings record of the settings' Payment tab.
  PosTerminalSettings* terminalSettings = nullptr;
  // The terminal's name on the server (the settings' Set Terminal).
  TerminalService* terminal = nullptr;
  // Completes the card payment that waits for its signature (the payment
  // service's); none: nothing to complete.
  std::function<QCoro::Task<bool>(std::string signature)> completeCardPayment;
  // Charges the current order on the card terminal with its stored tip (the
  // payment service's); none: every charge fails.
  std::function<QCoro::Task<PaymentProcessResult>()> makeCardPayment;
  // The start screen's store load and its self-order staff sign-in.
  DataService* dataService = nullptr;
  StaffService* staffService = nullptr;
  RoutingObserver* observer = nullptr;
  // None: the Qt event loop's waits.
  TimerSource* timers = nullptr;
  // The start-up page's steps (also the settings' server scan: its address
  // source and port); none: the page stays inert and the scan finds nothing.
  std::function<StartUpController::Steps()> startUpSteps;
  // Ends the application process with its code (the settings' exit); none:
  // the exit does nothing.
  std::function<void(int code)> exit;
  // Watch the application's touches from start (the window does; controller
  // tests call initializeTimer themselves).
  bool watchTouches = true;
};

class KioskShell : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/controls/navigator.h")
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(Navigator* navigator READ navigatorObject CONSTANT)
  // 300 design units whenever the kiosk settings hold a banner picture, else 0.
  Q_PROPERTY(int bannerHeight READ bannerHeight NOTIFY bannersChanged)
  Q_PROPERTY(QStringList topBannerImages READ topBannerImages NOTIFY bannersChanged)
  Q_PROPERTY(QStringList bottomBannerImages READ bottomBannerImages NOTIFY bannersChanged)

 public:
  explicit KioskShell(KioskShellDeps deps, QObject* parent = nullptr);
  ~KioskShell() override;

  void attachTo(QQmlEngine& engine);
  static KioskShell* create(QQmlEngine* engine, QJSEngine*);
  // The engine's shell (its own inert one when none is attached).
  static KioskShell* of(QQmlEngine* engine);

  // Opens "/" once and starts watching touches; nothing for an inert shell.
  Q_INVOKABLE void start();
  // "/" alone on the stack (every road back to the start).
  Q_INVOKABLE void goHome();
  // The money text of an amount.
  Q_INVOKABLE QString money(double amount) const;
  // The one completion of the approved card charge: a call while one runs
  // (the signature's confirm and the idle return) waits for its answer
  // instead of recording the transaction a second time.
  QCoro::Task<bool> completeCardPayment(std::string signature);

  const KioskShellDeps& deps() const { return m_deps; }
  Navigator& navigator() { return *m_navigator; }
  KioskIdle& idle() { return *m_idle; }
  TimerSource& timers() { return *m_deps.timers; }
  DateTime now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }
  // After the current frame (a zero wait on the shell's timers).
  void afterFrame(std::function<void()> run);

  int bannerHeight() const { return m_bannerHeight; }
  QStringList topBannerImages() const { return m_top; }
  QStringList bottomBannerImages() const { return m_bottom; }

 Q_SIGNALS:
  void bannersChanged();

 private:
  Navigator* navigatorObject() const { return m_navigator.get(); }
  void readBanners();

  KioskShellDeps m_deps;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<Navigator> m_navigator;
  std::unique_ptr<KioskIdle> m_idle;
  std::unique_ptr<TouchWatcher> m_touches;
  bool m_started = false;
  std::unique_ptr<CardCompletion> m_completion;
  int m_bannerHeight = 0;
  QStringList m_top;
  QStringList m_bottom;
};

}  // namespace kelth

#pragma once

// The waiter's handheld shell of one window: its navigator over the handheld
// route table and what its pages reach (staff, store data, the settings
// store, the dialog host, the subnet scan). The window makes it and attaches
// it to its engine; QML reaches it as the singleton HandheldShell (an engine
// without one gets an inert shell that navigates nowhere). It opens no event
// channel and starts no timer of its own.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/discover_ip_service.h"
#include "core/http/http_environment.h"
#include "core/network/wifi_info.h"
#include "ui/controls/start_up_controller.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class BodyDialogs;
class CurrentOrder;
class DataService;
class DialogService;
class Dialogs;
class I18n;
class KitchenService;
class LocalStorage;
class Navigator;
class OrderLookup;
class OrderService;
class PartyIdHolder;
class PartyService;
class PrintService;
class OrderService2;
class PaymentNotifier;
class PaymentService;
class SurchargeDiscountNotifier;
struct TenderInputs;
class RoutingObserver;
class StaffService;
class StoreData;
class TimerSource;
class Translator;
struct Holders;
struct OrderOptionServices;

namespace handheld {

// What the platform tells of the running application; "Unknown" for what it does not.
struct PackageInfo {
  QString appName = QStringLiteral("Unknown");
  QString packageName = QStringLiteral("Unknown");
  QString version = QStringLiteral("Unknown");
  QString buildNumber = QStringLiteral("Unknown");
  QString buildSignature = QStringLiteral("Unknown");
  QString installerStore = QStringLiteral("Unknown");
};

// The running application's, from the Qt application object.
PackageInfo runningPackageInfo();

struct HandheldShellDeps {
  std::shared_ptr<LocalStorage> storage;
  // The local server, for the reports.
  HttpEnvironmentPtr env;
  OrderService* orders = nullptr;
  // The kitchen sends of the order-taking page and the order preview.
  KitchenService* kitchen = nullptr;
  // The payment page: the payment state and plain reads of orders by id.
  PaymentNotifier* payments = nullptr;
  const OrderService2* orderReads = nullptr;
  // The payment method view: the card answers, the gift card's number and
  // balance, the cash discount and the receipts by text or e-mail.
  PaymentService* cardPayments = nullptr;
  TenderInputs* tenderInputs = nullptr;
  SurchargeDiscountNotifier* surchargeDiscount = nullptr;
  std::function<QCoro::Task<>(std::string contact, std::string channel, std::string orderId)> sendEReceipt;
  // The order-taking views: the current order, the line option services,
  // names of order lines and the host of their dialogs.
  CurrentOrder* currentOrder = nullptr;
  OrderOptionServices* optionServices = nullptr;
  const OrderLookup* lookup = nullptr;
  BodyDialogs* bodyDialogs = nullptr;
  // The order preview's actions: the table's party, the party the terminal
  // works on and the printer.
  const PartyService* parties = nullptr;
  PartyIdHolder* partyId = nullptr;
  PrintService* print = nullptr;
  I18n* i18n = nullptr;
  DialogService* dialogs = nullptr;
  // The port the sign-in's toast goes through, and its texts.
  std::shared_ptr<Dialogs> dialogPort;
  std::shared_ptr<const Translator> translator;
  StaffService* staff = nullptr;
  DataService* data = nullptr;
  std::shared_ptr<const StoreData> store;
  Holders* holders = nullptr;
  RoutingObserver* observer = nullptr;
  // None: the Qt event loop's waits.
  TimerSource* timers = nullptr;
  // The local time the business day is judged by; none: the machine's.
  std::function<QDateTime()> clock;
  // The start-up page's steps; none: the page stays inert.
  std::function<StartUpController::Steps()> startUpSteps;
  // The terminal page's scan for local servers: the address whose subnet is
  // scanned (none or "": no scan), the port probed and each probe's wait.
  AddressSource scanAddress;
  int scanPort = 5000;
  int connectTimeoutMs = 5000;
  WifiSource wifi = noWifiInfo;
  std::function<PackageInfo()> packageInfo = runningPackageInfo;
};

class HandheldShell : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/controls/navigator.h")
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kelth::Navigator* navigator READ navigatorObject CONSTANT)

 public:
  explicit HandheldShell(HandheldShellDeps deps, QObject* parent = nullptr);
  ~HandheldShell() override;

  void attachTo(QQmlEngine& engine);
  static HandheldShell* create(QQmlEngine* engine, QJSEngine*);

  // Opens "/" once; nothing for an inert shell.
  Q_INVOKABLE void start();

  const HandheldShellDeps& deps() const { return m_deps; }
  Navigator& navigator() { return *m_navigator; }
  TimerSource& timers() { return *m_deps.timers; }
  // After the current frame (a zero wait on the shell's timers).
  void afterFrame(std::function<void()> run);

 private:
  Navigator* navigatorObject() const { return m_navigator.get(); }

  HandheldShellDeps m_deps;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<Navigator> m_navigator;
  bool m_started = false;
};

}  // namespace handheld
}  // namespace kelth

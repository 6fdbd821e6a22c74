#pragma once

// The staff POS shell of one window: its navigator with the route table,
// the services its pages' controllers take, and the platform behind
// interfaces. The window makes it and attaches it to its engine; QML reaches
// it as the singleton PosShell (an engine without one gets an inert shell
// that navigates nowhere).

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/http/http_environment.h"
#include "core/settings/local_storage.h"
#include "services/map/map_service.h"
#include "ui/controls/start_up_controller.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class AllOrderProvider;
class StaffPageDialogs;
class BodyDialogScope;
class CurrentOrder;
class CustomerFacingDisplayRelay;
class LastCloseoutReport;
class ReportImages;
class DataService;
class DialogService;
class Dialogs;
class I18n;
class LocalStorage;
class MultiWindowManager;
class OrderService;
class PosNavigator;
class PosStaffGate;
class PosTerminalSettings;
class PosThemeService;
class PrintService;
class ProcessStarter;
class RegistryReader;
class RoutingObserver;
class RoutingSubscribe;
class StaffService;
class StoreData;
struct SummaryFilters;
class SummaryReport;
class TerminalIdsProvider;
struct OrderPreviewDeps;
class TimerSource;
class UdpEventManager;
class WebPage;
class WebPageHost;
struct Holders;
struct StoreRequestServices;
struct OrderTakingServices;
struct DineInServices;
struct PaymentPageDeps;
struct SplitCheckDeps;
struct CardPaymentPageDeps;
struct OnlineOrderPageDeps;
struct OrdersOverviewDeps;
struct OrderHistoryDeps;
struct HouseAccountOrderDeps;
struct MembershipCardOrderDeps;
struct GiftCardPagesDeps;
struct CertificatePageDeps;
struct CcTransactionPageDeps;

// Addresses and texts of the help and back-office pages.
struct PosShellSettings {
  // What the help page shows when the installation stores no number.
  QString supportPhone = LocalStorage::kDefaultSupportPhone;
  QString contactLink = "https://kelthpos.example/contact";
  QUrl helpCentre = QUrl("https://help.kelthpos.example/en/knowledge");
  QUrl backOffice = QUrl("https://backoffice.kelthpos.example/passport/login");
};

// The platform; none: no second screen, no web engine, no registry; the Qt
// event loop's waits and the local clock.
struct PosShellPlatform {
  MultiWindowManager* windows = nullptr;
  WebPageHost* web = nullptr;
  RegistryReader* registry = nullptr;
  ProcessStarter* processes = nullptr;
  TimerSource* timers = nullptr;
  std::function<QDateTime()> clock;
  // Ends the process (the home page's exit button).
  std::function<void(int code)> exit;
};

struct PosShellDeps {
  std::shared_ptr<LocalStorage> storage;
  HttpEnvironmentPtr env;
  std::shared_ptr<StoreData> store;
  DataService* dataService = nullptr;
  PosThemeService* posTheme = nullptr;
  I18n* i18n = nullptr;
  DialogService* dialogs = nullptr;
  std::shared_ptr<Dialogs> dialogPort;
  StaffService* staff = nullptr;
  PosTerminalSettings* terminalSettings = nullptr;
  Holders* holders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  OrderService* orderService = nullptr;
  PrintService* printService = nullptr;
  const StoreRequestServices* requests = nullptr;
  UdpEventManager* events = nullptr;
  SummaryFilters* summaryFilters = nullptr;
  SummaryReport* summaryReport = nullptr;
  TerminalIdsProvider* terminalIds = nullptr;
  // The order preview's services; none: previews open nothing.
  std::function<OrderPreviewDeps()> orderPreview;
  CustomerFacingDisplayRelay* displayRelay = nullptr;
  RoutingObserver* observer = nullptr;
  // The orders overview, the window's last close-out report and the images
  // its engine serves (the close-out page).
  AllOrderProvider* allOrders = nullptr;
  LastCloseoutReport* lastCloseoutReport = nullptr;
  std::shared_ptr<ReportImages> reportImages;
  PosShellPlatform platform;
  // The start-up page's steps; none: the page stays inert.
  std::function<StartUpController::Steps()> startUpSteps;
  // The order-taking screen's services (page, column, line actions), made
  // for each page; none: a screen without services.
  std::function<OrderTakingServices()> takingOrder;
  // The payment page's state and texts, made for each page; none: a page
  // that stays loading.
  std::function<PaymentPageDeps()> payment;
  // The dine-in page's services, made for each page; none: taps lead nowhere.
  std::function<DineInServices()> dineIn;
  // The card-order payment page's services, made for each page; none: a
  // page whose tenders send nothing.
  std::function<CardPaymentPageDeps()> cardOrderPayment;
  // The split-check page's services, made for each page; none: a page that splits nothing.
  std::function<SplitCheckDeps()> splitCheck;
  // The online-order page's services, made for each page; none: an empty queue.
  std::function<OnlineOrderPageDeps()> onlineOrder;
  // The orders overview's and the customer history's services, made for
  // each page; none: an overview that opens nothing, an empty history.
  std::function<OrdersOverviewDeps()> ordersOverview;
  std::function<OrderHistoryDeps()> orderHistory;
  // The house-account card order's services, made for each page; none: a
  // page whose payoff sends nothing.
  std::function<HouseAccountOrderDeps()> houseAccountOrder;
  // The card-order hub's and the gift-card page's services, made for each
  // page; none: pages that send nothing.
  std::function<GiftCardPagesDeps()> giftCardPages;
  // The gift-certificate page's and the card-transaction page's services,
  // made for each page; none: pages that send nothing.
  std::function<CertificatePageDeps()> certificatePage;
  std::function<CcTransactionPageDeps()> ccTransactionPage;
  QString version;
  PosShellSettings settings;
  // The maker's cloud the floor plan publishes to; "" for the build's own.
  std::string cloudHost;
  // The customer panel's map services and its place-suggestion key ("":
  // no suggestions); the back-office cloud of its customers ("": the build's).
  MapHosts map;
  std::string placeSuggestionKey;
  std::string backOfficeHost;
  // The membership card order's services, made for each page; none: a page
  // whose questions answer none.
  std::function<MembershipCardOrderDeps()> membershipCardOrder;
};

class PosShell : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/pos/shell/pos_navigator.h")
  Q_MOC_INCLUDE("ui/pos/shell/pos_staff_passcode.h")
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(PosNavigator* navigator READ navigatorObject CONSTANT)
  Q_PROPERTY(PosStaffGate* gate READ gateObject CONSTANT)
  // The panels' open flags (the window's holders), and the unread count
  // every bell shows.
  Q_PROPERTY(bool moreSettingsOpen READ moreSettingsOpen WRITE setMoreSettingsOpen NOTIFY panelsChanged)
  Q_PROPERTY(bool notificationsOpen READ notificationsOpen WRITE setNotificationsOpen NOTIFY panelsChanged)
  Q_PROPERTY(int notificationCount READ notificationCount NOTIFY notificationCountChanged)

 public:
  explicit PosShell(PosShellDeps deps, QObject* parent = nullptr);
  ~PosShell() override;

  void attachTo(QQmlEngine& engine);
  static PosShell* create(QQmlEngine* engine, QJSEngine*);

  // Opens the start route "/" once; nothing for an inert shell.
  Q_INVOKABLE void start();

  const PosShellDeps& deps() const { return m_deps; }
  PosNavigator& navigator() { return *m_navigator; }
  PosStaffGate& gate() { return *m_gate; }
  // The window's alerts and the shell's body dialogs, as the back-office
  // pages open them: the one place they are reached.
  StaffPageDialogs* staffPageDialogs() const { return m_staffPageDialogs.get(); }
  TimerSource& timers() { return *m_deps.platform.timers; }
  QDateTime now() const { return m_deps.platform.clock(); }
  // After the current frame (a zero wait on the shell's timers).
  void afterFrame(std::function<void()> run);
  // Where the staff POS goes once done with an order.
  void jumpToAfterOrder();
  const RoutingSubscribe& afterOrder() const { return *m_afterOrder; }

  bool moreSettingsOpen() const;
  void setMoreSettingsOpen(bool open);
  bool notificationsOpen() const;
  void setNotificationsOpen(bool open);
  int notificationCount() const { return m_notificationCount; }
  void setNotificationCount(int count);
  // The back office's web page, made and loaded on first use (`fresh`) and
  // kept while the same member stays signed in; none without a web host.
  WebPage* backOfficePage(bool* fresh = nullptr);

  // Whether the first count was loaded (only the first bell loads it).
  bool notificationCountLoaded() const { return m_notificationCountLoaded; }
  void markNotificationCountLoaded() { m_notificationCountLoaded = true; }

 Q_SIGNALS:
  void panelsChanged();
  void notificationCountChanged();

 private:
  PosNavigator* navigatorObject() const { return m_navigator.get(); }
  PosStaffGate* gateObject() const { return m_gate.get(); }

  PosShellDeps m_deps;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<PosNavigator> m_navigator;
  std::unique_ptr<PosStaffGate> m_gate;
  std::unique_ptr<BodyDialogScope> m_dialogScope;  // the staff pages' dialogs, on the window's host
  std::unique_ptr<StaffPageDialogs> m_staffPageDialogs;
  std::unique_ptr<RoutingSubscribe> m_afterOrder;
  bool m_started = false;
  // The back office's page and the member it was opened under.
  std::unique_ptr<WebPage> m_backOffice;
  std::optional<std::int64_t> m_backOfficeMember;
  int m_notificationCount = 0;
  bool m_notificationCountLoaded = false;
  // The panels' flags of an inert shell.
  bool m_moreOpen = false;
  bool m_notificationsOpen = false;
};

}  // namespace kelth

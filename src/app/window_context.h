#pragma once

// What one window of the terminal holds for as long as it runs: its
// translations, its handle on the settings store, its dialogs, its HTTP
// environment, its themes, its store data with the application-wide holders
// and (main window only) the event channel. Made by
// the start-up, which hands its objects to whoever needs them; nothing here
// is process-wide.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "core/connectivity.h"
#include "core/http/endpoint.h"
#include "core/http/http_environment_ptr.h"

class QNetworkAccessManager;
class QQuickWindow;
class QQmlEngine;
class QQmlPropertyMap;

namespace kelth {

// Held behind pointers, so that the many units that include this header do
// not each parse the services'.
struct StartSeams;
class LocalStorage;
class UdpEventManager;
class PosThemeService;
class ThemeService;
class Translations;
class I18n;
class DialogService;
class BodyDialogs;
class Dialogs;
class CurrentOrder;
class CustomerFacingDisplayRelay;
class KitchenService;
class OrderService;
struct OrderOptionServices;
class OrderService2;
class SplitOrderService;
class SplitPrintFlag;
class OrderDetailService;
class DelaySendService;
class PartyService;
class PartyIdHolder;
class OnlineOrderHolder;
struct StoreRequestServices;
class AllOrderProvider;
class LastCloseoutReport;
class ReportImages;
class SummaryReport;
struct SummaryFilters;
class PrintService;
class RoutingObserver;
class TouchKeyboard;
class OtherTenders;
struct CardOrderServices;
class PaymentNotifier;
class PaymentService;
class SurchargeDiscountNotifier;
struct TenderInputs;
struct Order;
class DeviceSettingService;
class PosTerminalSettings;
class SecondaryScreenService;
class OrderCardFormats;
class StaffService;
class StoreData;
class TerminalService;
class DataService;
class OrderLookup;
class StoreOrderLookup;
struct Holders;

class WindowContext : public QObject {
  Q_OBJECT
 public:
  // `endpoint` points the local-server clients and the event channel at the
  // server (or its stand-in).
  explicit WindowContext(Endpoint endpoint = Endpoint::fromEnvironment(), QObject* parent = nullptr);
  ~WindowContext() override;

  // Step 1: the device's language when supported, else en_US.
  void loadTranslations();
  // After step 2; makes the HTTP environment and the theme holders.
  void storeOpened(std::shared_ptr<LocalStorage> storage);
  // Step 3: ICU's date data of every supported language, loaded now rather
  // than at the first date text on screen.
  static void prepareDateFormatting();
  // Step 9: the event channel with the installation's key; ends with the
  // first connection attempt.
  QCoro::Task<void> startEventChannel();
  void exposeToQml(QQmlEngine& engine);
  // The customer-display theme of a colour text (empty: the store data's, or
  // the base theme).
  QVariant posTheme(const QString& color) const;
  void showAlert(AlertKind kind, const QString& text);

  // The start steps bound to this context; it must outlive them.
  StartSeams seams();
  // The terminal name's first value, once deviceId is stored: a start without
  // a stored name registers with the stored server first. Not awaited.
  void startTerminalName();

  const std::shared_ptr<Translations>& translations() const { return m_translations; }
  I18n& i18n() { return *m_i18n; }
  DialogService& dialogs() { return *m_dialogs; }
  // The same host for dialogs with a QML body of their own (body_dialogs.h).
  BodyDialogs& bodyDialogs();
  // The window's dialogs as services see them (also the HTTP failure reporter).
  const std::shared_ptr<Dialogs>& dialogPort() const { return m_dialogPort; }
  const std::shared_ptr<LocalStorage>& storage() const { return m_storage; }
  // Hand this to every ApiService of the window; none before storeOpened().
  HttpEnvironmentPtr httpEnvironment() const { return m_httpEnvironment; }
  // None before startEventChannel().
  UdpEventManager* eventManager() const { return m_events.get(); }
  PosThemeService* posThemeService() const { return m_posTheme.get(); }
  ThemeService* themeService() const { return m_theme.get(); }
  const Endpoint& endpoint() const { return m_endpoint; }

  // The customer-display relay; its bus and display window come with the
  // staff POS start.
  CustomerFacingDisplayRelay& displayRelay() { return *m_displayRelay; }
  // The holders below are none before storeOpened().
  TerminalService* terminalServiceProvider() const { return m_terminalService.get(); }
  PosTerminalSettings* posTerminalSettingsProvider() const { return m_posTerminalSettings.get(); }
  DeviceSettingService* deviceSettingServiceProvider() const { return m_deviceSettingService.get(); }
  StaffService* staffServiceProvider() const { return m_staffService.get(); }
  SecondaryScreenService* secondaryScreenServiceProvider() const { return m_secondaryScreenService.get(); }
  // The store data (none until the first load) and its menu tables.
  const std::shared_ptr<StoreData>& storeData() const { return m_storeData; }
  // The load; none before storeOpened().
  DataService* dataService() const { return m_dataService.get(); }
  // The selection, screen-state and device-settings holders; none before storeOpened().
  Holders* holders() const { return m_holders.get(); }
  // Names and items of order lines from this window's store data; after storeOpened().
  const OrderLookup& orderLookup() const;
  // Drops the logo the handheld receipt renderer keeps; run after each
  // successful load. The print service sets it (tests may replace it).
  void setClearReceiptLogo(std::function<void()> hook) { m_clearReceiptLogo = std::move(hook); }
  // The window's current order and its kitchen sends; none before storeOpened().
  CurrentOrder* currentOrder() const { return m_currentOrder.get(); }
  KitchenService* kitchenServiceProvider() const { return m_kitchenService.get(); }
  OrderService* orderServiceProvider() const { return m_orderService.get(); }
  // Variants, modifiers, combos, special requests, discounts, comps, promotions; none before storeOpened().
  OrderOptionServices* orderOptionServices() const { return m_orderOptionServices.get(); }
  // The order lists' and split pages' requests, and the line services.
  const OrderService2& orderService2() const { return *m_orderService2; }
  const SplitOrderService& splitOrderService() const { return *m_splitOrderService; }
  // Whether the split-check page asked for the new checks to be printed.
  SplitPrintFlag& splitPrintProvider() const { return *m_splitPrint; }
  const OrderDetailService& orderDetailServiceProvider() const { return *m_orderDetailService; }
  const DelaySendService& delaySendServiceProvider() const { return *m_delaySendService; }
  // Parties, floor plan, notifications, reports, the online-order queue.
  const PartyService& partyServiceProvider() const { return *m_partyService; }
  PartyIdHolder& partyIdProvider() const { return *m_partyId; }
  const StoreRequestServices& requestServices() const { return *m_requestServices; }
  OnlineOrderHolder& onlineOrderProvider() const { return *m_onlineOrders; }
  AllOrderProvider& allOrderProviderProvider() const { return *m_allOrders; }
  // The orders overview's card lines by order type, filled on first use.
  OrderCardFormats& orderCardFormats() const { return *m_orderCardFormats; }
  SummaryFilters& summaryFilters() const { return *m_summaryFilters; }
  SummaryReport& summaryReportProvider() const { return *m_summaryReport; }
  // The reply of the latest close-out report request (null before the first).
  LastCloseoutReport& lastCloseoutReport() const { return *m_lastCloseoutReport; }
  // The report images QML shows through the engine's "kelthreport" provider.
  const std::shared_ptr<ReportImages>& reportImages() const { return m_reportImages; }
  // Prints the handheld's own kitchen ticket; the print service sets it (tests may replace it).
  void setPrintKitchenReceipt(std::function<void(std::shared_ptr<const Order>)> hook) {
    m_printKitchenReceipt = std::move(hook);
  }
  // Every print job of the window; none before storeOpened().
  PrintService* printService() const { return m_printService.get(); }
  // The one route observer of the window's navigator; it takes the focus of
  // `window` (once set) on every navigation.
  RoutingObserver& routingObserver() const { return *m_routingObserver; }
  void setFocusWindow(QQuickWindow* window);
  // The order being paid, its tender requests and card sales, the payment
  // adjustment and what the tender views typed; none before storeOpened().
  PaymentNotifier* paymentNotifierProvider() const { return m_paymentNotifier.get(); }
  PaymentService* paymentServiceProvider() const { return m_paymentService.get(); }
  SurchargeDiscountNotifier* surchargeDiscountNotifierProvider() const { return m_surchargeDiscount.get(); }
  TenderInputs* tenderInputs() const { return m_tenderInputs.get(); }
  // The card-order pages' services and the terminal list; none before storeOpened().
  CardOrderServices* cardOrderServices() const { return m_cardOrderServices.get(); }
  // The error-report hook: one developer-log line.
  void reportError(const std::string& text) const;

 private:
  Endpoint m_endpoint;
  std::shared_ptr<Translations> m_translations;
  std::unique_ptr<I18n> m_i18n;
  std::unique_ptr<DialogService> m_dialogs;
  std::shared_ptr<Dialogs> m_dialogPort;
  std::unique_ptr<CustomerFacingDisplayRelay> m_displayRelay;
  std::shared_ptr<LocalStorage> m_storage;
  HttpEnvironmentPtr m_httpEnvironment;
  std::unique_ptr<QNetworkAccessManager> m_network;
  std::unique_ptr<PosThemeService> m_posTheme;
  std::unique_ptr<ThemeService> m_theme;
  std::unique_ptr<UdpEventManager> m_events;
  std::shared_ptr<StoreData> m_storeData;
  std::unique_ptr<TerminalService> m_terminalService;
  std::unique_ptr<PosTerminalSettings> m_posTerminalSettings;
  std::unique_ptr<DeviceSettingService> m_deviceSettingService;
  std::unique_ptr<StaffService> m_staffService;
  std::unique_ptr<SecondaryScreenService> m_secondaryScreenService;
  std::unique_ptr<DataService> m_dataService;
  std::unique_ptr<Holders> m_holders;
  std::unique_ptr<QQmlPropertyMap> m_qmlHolders;
  std::shared_ptr<StoreOrderLookup> m_orderLookup;
  std::function<void()> m_clearReceiptLogo;
  std::unique_ptr<CurrentOrder> m_currentOrder;
  std::unique_ptr<KitchenService> m_kitchenService;
  std::unique_ptr<OrderService> m_orderService;
  std::unique_ptr<OrderOptionServices> m_orderOptionServices;
  std::unique_ptr<OrderService2> m_orderService2;
  std::unique_ptr<SplitOrderService> m_splitOrderService;
  std::unique_ptr<SplitPrintFlag> m_splitPrint;
  std::unique_ptr<OrderDetailService> m_orderDetailService;
  std::unique_ptr<DelaySendService> m_delaySendService;
  std::unique_ptr<PartyService> m_partyService;
  std::unique_ptr<PartyIdHolder> m_partyId;
  std::unique_ptr<StoreRequestServices> m_requestServices;
  std::unique_ptr<OnlineOrderHolder> m_onlineOrders;
  std::unique_ptr<AllOrderProvider> m_allOrders;
  std::unique_ptr<OrderCardFormats> m_orderCardFormats;
  std::unique_ptr<SummaryFilters> m_summaryFilters;
  std::unique_ptr<SummaryReport> m_summaryReport;
  std::unique_ptr<LastCloseoutReport> m_lastCloseoutReport;
  std::shared_ptr<ReportImages> m_reportImages;
  std::function<void(std::shared_ptr<const Order>)> m_printKitchenReceipt;
  std::unique_ptr<PrintService> m_printService;
  std::unique_ptr<TouchKeyboard> m_touchKeyboard;
  std::unique_ptr<RoutingObserver> m_routingObserver;
  QPointer<QQuickWindow> m_focusWindow;
  std::unique_ptr<SurchargeDiscountNotifier> m_surchargeDiscount;
  std::unique_ptr<TenderInputs> m_tenderInputs;
  std::unique_ptr<PaymentService> m_paymentService;
  std::unique_ptr<PaymentNotifier> m_paymentNotifier;
  // The notifier's road of the other tenders.
  std::unique_ptr<OtherTenders> m_otherTenders;
  std::unique_ptr<CardOrderServices> m_cardOrderServices;
};

}  // namespace kelth

/*
 * Builds and owns the services one window runs on, and hands them to the start sequence and to
 * QML. The constructor makes what needs no settings, such as translations, dialogs, the display
 * relay and the store data. storeOpened() then makes the rest from the settings store in
 * dependency order, because many services keep plain pointers to ones made before them. seams()
 * wraps the start steps as callables; exposeToQml() belongs after storeOpened() and before the QML
 * is loaded, so that pages find the names they use.
 */
#include "app/window_context.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/start_seams.h"
#include "core/detached_task.h"
#include "core/event/event_channel_config.h"
#include "core/event/udp_event_manager.h"
#include "core/format/date_time_extension.h"
#include "core/http/http_environment.h"
#include "core/navigation/routing_observer.h"
#include "core/navigation/touch_keyboard.h"
#include "core/theme/theme_config.h"
#include "core/theme/theme_service.h"
#include "core/theme/theme_utils.h"
#include "core/translations.h"
#include "payments/card_order/card_order_services.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/payment_service.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/notifier/tender_inputs.h"
#include "payments/tenders/other_tenders.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_detail_service.h"
#include "services/order/order_list_services.h"
#include "services/order/order_option_services.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/store/store_order_lookup.h"
#include "services/store/terminal_service.h"
#include "services/tables/all_order_provider.h"
#include "services/tables/last_closeout_report.h"
#include "services/tables/online_order_holder.h"
#include "services/tables/summary_report.h"
#include "services/tables/table_services.h"
#include "services/terminal/device_setting_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/pos/closeout/report_image_provider.h"
#include "ui/pos/orders_overview/orders_overview_rules.h"
#include "ui/pos/split_check/split_print_flag.h"

Q_LOGGING_CATEGORY(lcErrorReport, "kelth.error")

namespace kelth {

namespace {

// What the POS theme reads of the window's store data.
std::function<StoreThemeData()> storeThemeSource(std::shared_ptr<const StoreData> store) {
  // The lambda shares ownership of the store data and reads it on each call, so a later load shows
  // up without a new source. Before the first load it returns a default StoreThemeData, and a
  // missing settings record leaves just its own field at the default.
  return [store = std::move(store)] {
    StoreThemeData d;
    const auto& data = store->cachedData();
    if (!data) return d;
    if (data->posOtherSetting) d.themeColor = data->posOtherSetting->themeColor;
    if (data->posDisplaySetting) d.secondLanguage = data->posDisplaySetting->secondLanguage;
    return d;
  };
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// m_translations must therefore be declared before m_i18n and m_dialogs, which take it, and
// m_dialogs before m_dialogPort, which keeps a pointer to it.
WindowContext::WindowContext(Endpoint endpoint, QObject* parent)
    : QObject(parent),
      m_endpoint(std::move(endpoint)),
      m_translations(std::make_shared<Translations>()),
      m_i18n(std::make_unique<I18n>(m_translations)),
      m_dialogs(std::make_unique<DialogService>(nullptr, m_translations)),
      m_dialogPort(std::make_shared<WindowDialogs>(m_dialogs.get())),
      m_displayRelay(std::make_unique<CustomerFacingDisplayRelay>()),
      m_storeData(std::make_shared<StoreData>()),
      m_lastCloseoutReport(std::make_unique<LastCloseoutReport>()),
      m_reportImages(std::make_shared<ReportImages>()),
      m_touchKeyboard(makePlatformTouchKeyboard()) {
  m_splitPrint = std::make_unique<SplitPrintFlag>();
  // The callback takes the focus from the item that has it in the focus window. Until
  // setFocusWindow() has named a window it does nothing.
  m_routingObserver = std::make_unique<RoutingObserver>(*m_touchKeyboard, [this] {
    if (!m_focusWindow) return;
    if (QQuickItem* focused = m_focusWindow->activeFocusItem()) focused->setFocus(false);
  });
}

void WindowContext::setFocusWindow(QQuickWindow* window) {
  m_focusWindow = window;
}

// Defaulted here rather than in the header because destroying the unique_ptr members needs their
// complete types, which this file includes.
WindowContext::~WindowContext() = default;

void WindowContext::loadTranslations() {
  const std::string language = Translations::deviceLanguage();
  // The fallback is tried when the device's language does not load. If that fails too, the
  // language stays empty, which is what the warning below tests; the window still starts.
  if (!m_i18n->load(QString::fromStdString(language))) m_i18n->load(Translations::kFallbackLanguage);
  if (m_translations->language().empty()) qWarning("translations: no translation files found");
}

// Creates the services that depend on settings, and must run before anything that uses them: until
// then their pointers are null, which exposeToQml() and startTerminalName() check. The order of
// the statements matters. A plain pointer taken with get() before its service is made would be
// null and stay null in the service that received it, so a new service goes below all those it
// uses.
void WindowContext::storeOpened(std::shared_ptr<LocalStorage> storage) {
  m_storage = std::move(storage);
  auto env = std::make_shared<HttpEnvironment>();
  env->storage = m_storage;
  env->endpoint = m_endpoint;
  env->reporter = m_dialogPort;
  // The environment is filled completely before it is stored, since the services below share this
  // one object for their requests.
  m_httpEnvironment = env;
  m_network = std::make_unique<QNetworkAccessManager>();
  // The store data's colour and second language join when the store data holder does.
  m_posTheme = std::make_unique<PosThemeService>(
      ThemeUtils(themeInputsFromStorage(*m_storage, storeThemeSource(m_storeData))));
  // The theme service gets a plain pointer to the network manager, so the manager is made first.
  m_theme = std::make_unique<ThemeService>(themeServiceInputsFromStorage(*m_storage), m_network.get());

  m_terminalService = std::make_unique<TerminalService>(m_httpEnvironment);
  m_posTerminalSettings =
      std::make_unique<PosTerminalSettings>(m_httpEnvironment, m_displayRelay.get(), m_terminalService.get());
  m_staffService = std::make_unique<StaffService>(m_storeData, m_storage, m_dialogPort, m_translations);
  m_secondaryScreenService = std::make_unique<SecondaryScreenService>(*m_posTerminalSettings, m_displayRelay.get());
  // A load may bring another colour or second language.
  connect(m_storeData.get(), &StoreData::cachedDataChanged, m_posTheme.get(), &PosThemeService::refreshTheme);

  DataService::Hooks hooks;
  // A load may outlive the window.
  hooks.clearReceiptLogo = [self = QPointer<WindowContext>(this)] {
    // The member is looked up when the hook runs, not when it is made: setClearReceiptLogo() fills
    // it further down, once the print service exists. Until then a call has no effect.
    if (self && self->m_clearReceiptLogo) self->m_clearReceiptLogo();
  };
  m_dataService = std::make_unique<DataService>(m_httpEnvironment, m_storeData, std::move(hooks));
  StaffSeam staff;
  // No signed-in staff member gives no id rather than a zero. The lambda keeps a plain pointer, so
  // the staff service has to outlive the holders.
  staff.signedInStaffId = [s = m_staffService.get()]() -> std::optional<std::int64_t> {
    return s->staff() ? s->staff()->id : std::nullopt;
  };
  staff.setStaff = [s = m_staffService.get()](std::optional<Staff> member) { s->setStaff(std::move(member)); };
  m_holders = std::make_unique<Holders>(HolderDeps{m_storage, m_storeData, std::move(staff), {}});
  // A save reaches the card terminal that the card payment reads and the address every request reads.
  DeviceSettingService::Holders deviceHolders;
  // These callbacks point into the holders, so they can be made only after m_holders, and the
  // holders must stay alive as long as the device setting service can save.
  deviceHolders.setCardTerminalType = [h = m_holders.get()](const std::string& type) {
    h->creditCardTerminalService.setType(type);
  };
  deviceHolders.setCardTerminalIp = [h = m_holders.get()](const std::string& ip) {
    h->creditCardTerminalService.setIp(ip);
  };
  deviceHolders.reloadServerIp = [h = m_holders.get()] { h->serverIp.invalidate(); };
  m_deviceSettingService =
      std::make_unique<DeviceSettingService>(m_storage, m_terminalService.get(), std::move(deviceHolders));
  // Screens built from C++ texts build again once the new language is loaded.
  connect(m_i18n.get(), &I18n::languageChanged, this, [this] { m_holders->languageRefreshKey.renew(); });
  m_orderLookup = std::make_shared<StoreOrderLookup>(m_storeData, m_storage, m_translations);
  m_currentOrder = std::make_unique<CurrentOrder>();
  KitchenDeps kitchen;
  kitchen.env = m_httpEnvironment;
  kitchen.currentOrder = m_currentOrder.get();
  kitchen.holders = m_holders.get();
  kitchen.store = m_storeData;
  // The kitchen service is needed by the payment services and is made before the print service, so
  // printing goes through a member that is read at call time. With no printer function set, or the
  // window gone, the ticket is skipped without an error.
  kitchen.printKitchenReceipt = [self = QPointer<WindowContext>(this)](std::shared_ptr<const Order> order) {
    if (self && self->m_printKitchenReceipt) self->m_printKitchenReceipt(std::move(order));
  };
  // Kitchen errors go to the log through reportError(), not to a dialog.
  kitchen.reportError = [self = QPointer<WindowContext>(this)](const std::string& text) {
    if (self) self->reportError(text);
  };
  m_kitchenService = std::make_unique<KitchenService>(std::move(kitchen));
  OrderServiceDeps order;
  order.env = m_httpEnvironment;
  order.currentOrder = m_currentOrder.get();
  order.holders = m_holders.get();
  order.staff = m_staffService.get();
  order.lookup = m_orderLookup.get();
  order.secondaryScreen = m_secondaryScreenService.get();
  order.displayRelay = m_displayRelay.get();
  // `order` is passed without a move because OrderOptionServices takes the same dependencies
  // further down.
  m_orderService = std::make_unique<OrderService>(order);
  m_orderService2 = std::make_unique<OrderService2>(m_httpEnvironment);
  m_splitOrderService = std::make_unique<SplitOrderService>(m_httpEnvironment);
  m_orderDetailService = std::make_unique<OrderDetailService>(m_httpEnvironment, m_currentOrder.get());
  m_delaySendService = std::make_unique<DelaySendService>(m_httpEnvironment, m_currentOrder.get());
  m_partyService = std::make_unique<PartyService>(m_httpEnvironment, m_currentOrder.get());
  m_partyId = std::make_unique<PartyIdHolder>();
  m_requestServices = std::make_unique<StoreRequestServices>(StoreRequestServices{
      FloorPlanService(m_httpEnvironment), NotificationService(m_httpEnvironment), ReportService(m_httpEnvironment),
      ExternalOrderService(m_httpEnvironment), MergeItemService(m_httpEnvironment, m_storeData)});
  // Uses the external order service inside m_requestServices, so that bundle has to exist first.
  m_onlineOrders = std::make_unique<OnlineOrderHolder>(m_requestServices->externalOrder);
  m_allOrders = std::make_unique<AllOrderProvider>(m_httpEnvironment);
  m_orderCardFormats = std::make_unique<OrderCardFormats>();
  m_summaryFilters = std::make_unique<SummaryFilters>();
  m_summaryReport = std::make_unique<SummaryReport>(m_httpEnvironment, m_summaryFilters.get());
  PrintServiceDeps print;
  print.env = m_httpEnvironment;
  print.store = m_storeData;
  print.lookup = m_orderLookup;
  print.receiptSize = &m_holders->receiptSize;
  // The language is asked for at each call, so a change made while the window runs reaches the
  // print service without rebuilding it.
  print.uiLanguage = [translations = m_translations] { return translations->language(); };
  m_printService = std::make_unique<PrintService>(std::move(print));
  // Fills the hook the kitchen service already refers to. The print runs detached, so the caller
  // neither waits for it nor gets its result.
  setPrintKitchenReceipt([print = m_printService.get()](std::shared_ptr<const Order> order) {
    startDetached(print->printKitchenReceipt(std::move(order)), "kitchen ticket");
  });
  setClearReceiptLogo([print = m_printService.get()] { print->clearReceiptLogo(); });

  // One function serves both the payment service and the payment notifier, each of which gets its
  // own copy. It passes an empty list of card transactions and returns the print task, leaving the
  // caller to await it.
  const auto printOrder = [print = m_printService.get()](std::shared_ptr<const Order> order, bool cashDrawer) {
    return print->printOrder(std::move(order), cashDrawer, std::vector<CcTransactionResponse>{});
  };
  m_surchargeDiscount = std::make_unique<SurchargeDiscountNotifier>(m_storeData);
  m_tenderInputs = std::make_unique<TenderInputs>();
  PaymentServiceDeps payment;
  payment.env = m_httpEnvironment;
  payment.currentOrder = m_currentOrder.get();
  payment.holders = m_holders.get();
  payment.staff = m_staffService.get();
  payment.store = m_storeData;
  payment.orders = m_orderService.get();
  payment.kitchen = m_kitchenService.get();
  payment.parties = m_partyService.get();
  payment.dialogs = m_dialogPort;
  payment.translator = m_translations;
  // The staff service fills two roles here: it is the source of the staff and also the gate.
  payment.gate = m_staffService.get();
  payment.printOrder = printOrder;
  m_paymentService = std::make_unique<PaymentService>(std::move(payment));
  PaymentNotifierDeps notifier;
  notifier.env = m_httpEnvironment;
  notifier.currentOrder = m_currentOrder.get();
  notifier.orders = m_orderService.get();
  notifier.splits = m_splitOrderService.get();
  notifier.kitchen = m_kitchenService.get();
  notifier.payments = m_paymentService.get();
  notifier.surcharge = m_surchargeDiscount.get();
  notifier.staff = m_staffService.get();
  notifier.secondaryScreen = m_secondaryScreenService.get();
  notifier.displayRelay = m_displayRelay.get();
  notifier.printOrder = printOrder;
  m_paymentNotifier = std::make_unique<PaymentNotifier>(std::move(notifier));
  // A promotion changes what is due, so the payment state takes each order it answers.
  m_orderOptionServices = std::make_unique<OrderOptionServices>(order, *m_orderService, m_paymentNotifier.get());
  // The two need each other: the option services take the notifier when they are made, and the
  // notifier needs their discount service. The setter closes the circle once both exist.
  m_paymentNotifier->setDiscountService(&m_orderOptionServices->discounts);
  OtherTendersDeps tenders;
  tenders.env = m_httpEnvironment;
  tenders.inputs = m_tenderInputs.get();
  tenders.currentOrder = m_currentOrder.get();
  tenders.payments = m_paymentService.get();
  tenders.staff = m_staffService.get();
  tenders.dialogs = m_dialogPort;
  tenders.translator = m_translations;
  m_otherTenders = std::make_unique<OtherTenders>(std::move(tenders));
  // The other tenders are built on the payment service after the notifier is made, so the notifier
  // gets them through a setter as well.
  m_paymentNotifier->setOtherTenderRoad(m_otherTenders.get());
  m_cardOrderServices =
      std::make_unique<CardOrderServices>(m_httpEnvironment, m_staffService.get(), m_dialogPort, m_translations);
}

// Call after storeOpened(), otherwise it returns without effect. That call sets m_storage before
// m_terminalService, so testing the service first also covers the read of the storage. The
// registration runs detached and does not hold up the start.
void WindowContext::startTerminalName() {
  // Without a server the start-up page registers once one is chosen.
  if (!m_terminalService || m_storage->serverIp().empty()) return;
  startDetached(m_terminalService->build(), "terminal name");
}

void WindowContext::reportError(const std::string& text) const {
  // noquote() keeps Qt from putting quotation marks around the text and escaping characters in it.
  qCWarning(lcErrorReport).noquote() << QString::fromStdString(text);
}

// Needs storeOpened() to have run, as there is no null check; takingOrderDeps() tests holders()
// before calling it.
const OrderLookup& WindowContext::orderLookup() const {
  return *m_orderLookup;
}

// Formats one sample date in each supported language ahead of use and drops the text. The pattern
// includes the month's name and the day-half marker, parts that depend on the language. It needs
// no store, so it may run at any point of the start.
void WindowContext::prepareDateFormatting() {
  const DateTime sample = DateTime::fromFields(2024, 1, 1, 12, 0);
  for (const std::string& language : Translations::supportedLanguages()) {
    (void)DateTimeExtension::format(sample, "MMMM dd, h:mm a", language);
  }
}

// Completes at once when no store is open. A second call keeps the existing manager and starts it
// again, so the cancel handler is registered once and not once per start.
QCoro::Task<void> WindowContext::startEventChannel() {
  if (!m_storage) co_return;
  if (!m_events) {
    m_events = std::make_unique<UdpEventManager>(
        eventInputsFromStorage(*m_storage, m_endpoint.host, m_endpoint.resolve(kLocalServerPort)),
        eventKeyFromInstallation());
    // A request to cancel the current payment that arrives on the channel is passed to the display
    // relay's cancelPaymentRequested. The relay is made in the constructor, so it is there before
    // the channel starts.
    m_events->AddRequestToCancelCurrentPaymentEventHandler(
        {m_displayRelay.get(), &CustomerFacingDisplayRelay::cancelPaymentRequested});
  }
  co_await m_events->startWebSocket();
}

// Sets the names that QML reads. A service that does not exist yet is left out, and its name is
// then undefined in QML. Context properties do not take ownership, so this context must outlive
// the engine; the main window ensures that by declaring its context before its engine.
void WindowContext::exposeToQml(QQmlEngine& engine) {
  m_dialogs->attachTo(engine);
  // The engine owns the provider; the images stay the window's.
  if (!engine.imageProvider(ReportImages::kProviderId))
    engine.addImageProvider(ReportImages::kProviderId, new ReportImageProvider(m_reportImages));
  m_i18n->attachTo(engine);
  if (m_posTheme) engine.rootContext()->setContextProperty("posThemeService", m_posTheme.get());
  if (m_theme) engine.rootContext()->setContextProperty("themeService", m_theme.get());
  if (m_terminalService) engine.rootContext()->setContextProperty("terminalService", m_terminalService.get());
  if (m_posTerminalSettings)
    engine.rootContext()->setContextProperty("posTerminalSettings", m_posTerminalSettings.get());
  if (m_deviceSettingService)
    engine.rootContext()->setContextProperty("deviceSettingService", m_deviceSettingService.get());
  if (m_staffService) engine.rootContext()->setContextProperty("staffService", m_staffService.get());
  if (m_secondaryScreenService)
    engine.rootContext()->setContextProperty("secondaryScreenService", m_secondaryScreenService.get());
  // Needs no check, unlike the services around it, because the constructor makes the store data.
  engine.rootContext()->setContextProperty("storeData", m_storeData.get());
  if (m_holders) {
    // QML reads a holder as holders.<name>.value.
    if (!m_qmlHolders) {
      m_qmlHolders = std::make_unique<QQmlPropertyMap>();
      // The map is filled once and reused for a further engine. Its key is the holder's
      // objectName, so names must be distinct: inserting a second holder under the same name would
      // replace the first.
      m_holders->forEach([this](Holder& h) { m_qmlHolders->insert(h.objectName(), QVariant::fromValue<QObject*>(&h)); });
    }
    engine.rootContext()->setContextProperty("holders", m_qmlHolders.get());
  }
}

// An empty colour means that none was given and becomes nullopt, not an empty string. Before the
// store is open the theme comes from default inputs; afterwards the inputs are rebuilt on each
// call, so the result follows the current settings and store data.
QVariant WindowContext::posTheme(const QString& color) const {
  const std::optional<std::string> colorText =
      color.isEmpty() ? std::nullopt : std::optional<std::string>(color.toStdString());
  if (!m_storage) return QVariant::fromValue(ThemeUtils::posTheme(colorText, {}));
  return QVariant::fromValue(
      ThemeUtils(themeInputsFromStorage(*m_storage, storeThemeSource(m_storeData))).getPosTheme(colorText));
}

void WindowContext::showAlert(AlertKind kind, const QString& text) {
  m_dialogs->showAlert(kind, text);
}

// The callables hold a plain `this`, so they must not be run after the context is destroyed.
// startEventChannel returns its task, and the caller has to await it to know that the first
// attempt is over. A caller that has already done a step may clear its callable, as the
// presentation display does with loadTranslations.
StartSeams WindowContext::seams() {
  StartSeams s;
  s.loadTranslations = [this] { loadTranslations(); };
  s.storeOpened = [this](std::shared_ptr<LocalStorage> storage) { storeOpened(std::move(storage)); };
  s.prepareDateFormatting = [] { prepareDateFormatting(); };
  s.startEventChannel = [this] { return startEventChannel(); };
  s.exposeToQml = [this](QQmlEngine& engine) { exposeToQml(engine); };
  s.posTheme = [this](const QString& color) { return posTheme(color); };
  s.showAlert = [this](AlertKind kind, const QString& text) { showAlert(kind, text); };
  return s;
}

}  // namespace kelth

namespace kelth {

// Usable from construction on, before any store is open; the reference is valid as long as the
// context lives.
BodyDialogs& WindowContext::bodyDialogs() { return *m_dialogs; }

}  // namespace kelth

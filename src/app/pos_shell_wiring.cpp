/*
 * Collects what the staff shell and its pages need from one window's context, together with the
 * start-up steps. Plain services are read once, when posShellDeps() runs, while each page's
 * services sit behind a function that builds them anew at every call. Those functions hold the
 * context through a QPointer and return an empty struct once it is gone. Start-up steps that wait
 * on a service go through coroutines that take the same kind of pointer.
 */
#include "app/pos_shell_wiring.h"
#include "app/card_transaction_wiring.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

#include "app/card_order_wiring.h"
#include "app/dine_in_wiring.h"
#include "app/house_account_order_wiring.h"
#include "app/membership_wiring.h"
#include "app/payment_wiring.h"
#include "app/split_check_wiring.h"
#include "app/online_order_wiring.h"
#include "app/orders_overview_wiring.h"
#include "app/taking_order_wiring.h"
#include "app/window_context.h"
#include "core/discover_ip_service.h"
#include "core/flavor_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_address.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/store/terminal_service.h"
#include "payments/card_order/card_order_services.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/pos/order_column/order_preview_controller.h"

namespace kelth {

namespace {
Q_LOGGING_CATEGORY(lcShellWiring, "kelth.pos")

// Coroutines of their own, not lambdas: a lambda's captures die with its copy.
QCoro::Task<bool> registerTerminal(QPointer<WindowContext> c) {
  // The context may be gone by the time the step runs, so it is checked before use and not touched
  // again after the wait. A missing service gives the same false as a failed registration.
  TerminalService* terminal = c ? c->terminalServiceProvider() : nullptr;
  if (!terminal) co_return false;
  const bool ok = co_await terminal->registerTerminal();
  co_return ok;
}

// Works as registerTerminal() does: false for a closed window, a missing data service or a failed
// load, which the caller cannot tell apart.
QCoro::Task<bool> loadStoreData(QPointer<WindowContext> c) {
  DataService* data = c ? c->dataService() : nullptr;
  if (!data) co_return false;
  const bool ok = co_await data->getDataFromPos();
  co_return ok;
}

// Ends quietly when the context is gone; with no result to return, the caller sees the same end
// either way.
QCoro::Task<void> startEventChannel(QPointer<WindowContext> c) {
  if (c) co_await c->startEventChannel();
}

// The company's branches as the start-up page reads them: those of the last
// store data, else the branch this terminal was bound to; none on a fresh
// terminal (the cloud sign-in that would list them is not there yet).
Json branchList(const WindowContext& c) {
  // Store data wins over the stored branch, but only when it lists at least one branch; an empty
  // list falls through to the stored one.
  const auto data = c.storeData() ? c.storeData()->cachedData() : nullptr;
  const std::string storedCompany = c.storage() ? c.storage()->companyId() : std::string();
  if (data && !data->branches.empty()) {
    // The stored company stands in when the data has no company or the company has no id.
    const std::string company = data->company ? data->company->id.value_or(storedCompany) : storedCompany;
    return Json{{"companyID", company}, {"availableBranches", toJson(data->branches)}};
  }
  // Reading the stored record may throw. That counts as having no stored branch, so the start-up
  // page gets an empty object and not an exception.
  std::optional<Branch> stored;
  try {
    if (c.storage()) stored = StoredRecords(*c.storage()).branch();
  } catch (const std::exception&) {
    stored.reset();
  }
  if (!stored) return Json::object();
  // value_or("") folds a missing id and an empty one into one case, so the dereference is reached
  // only when there is an id. A branch without one is listed under the stored company.
  const std::string company = stored->companyID.value_or("").empty() ? storedCompany : *stored->companyID;
  return Json{{"companyID", company}, {"availableBranches", Json::array({toJson(*stored)})}};
}
// The build's address of a site, or the installation's from `variable` (the
// demo's and the tests' loopback pages) when that is https or plain http to
// a loopback host.
QUrl siteAddress(const char* variable, std::string_view built, const char* path) {
  // The build's address stays in force unless the variable holds a usable one; a variable of
  // spaces only counts as unset.
  std::string base(built);
  const QString over = qEnvironmentVariable(variable).trimmed();
  if (!over.isEmpty()) {
    // A result here is the reason for refusing the address. It is logged with the variable's name
    // and the build's address is kept, so a mistyped variable does not stop the start.
    if (const auto problem = cloudAddressProblem(over.toStdString())) {
      qCWarning(lcShellWiring).noquote() << variable << "is not used:" << QString::fromStdString(*problem);
    } else {
      base = over.toStdString();
    }
  }
  // The path is joined on as plain text, so it must bring its own leading slash, as both callers'
  // paths do.
  return QUrl(QString::fromStdString(trimBaseUrl(base) + path));
}
}  // namespace

PosShellSettings posShellSettings() {
  PosShellSettings s;
  s.helpCentre = siteAddress("KELTH_HELP_CENTRE_URL", BuildInfo::helpCentreUrl(), "/en/knowledge");
  // The flavour picks only the built address; the one variable replaces it in either flavour.
  s.backOffice = siteAddress("KELTH_BACKOFFICE_WEB_URL",
                             FlavorUtils::isUAT() ? BuildInfo::backOfficeWebUrlUat() : BuildInfo::backOfficeWebUrlProd(),
                             "/passport/login");
  return s;
}

// The preview's services are put together at each call, so the send-time flag is the setting's
// value at that moment.
OrderPreviewDeps orderPreviewDeps(WindowContext& c) {
  OrderPreviewDeps p;
  p.orders = c.orderServiceProvider();
  p.currentOrder = c.currentOrder();
  p.partyId = &c.partyIdProvider();
  p.displayRelay = &c.displayRelay();
  p.alerts = c.dialogPort();
  p.translator = c.translations();
  p.lookup = &c.orderLookup();
  // Without terminal settings the send time stays hidden.
  p.showSendTime = c.posTerminalSettingsProvider() &&
                   c.posTerminalSettingsProvider()->value().generalSetting.order.showSendTime;
  return p;
}

// Fields filled directly are fixed from here on, while the functions look into the context when
// they are called. The tablet's wiring calls this too, with an empty platform, just to take the
// start-up steps.
PosShellDeps posShellDeps(WindowContext& c, const PosShellPlatform& platform) {
  PosShellDeps d;
  d.storage = c.storage();
  d.env = c.httpEnvironment();
  d.store = c.storeData();
  d.dataService = c.dataService();
  d.posTheme = c.posThemeService();
  d.i18n = &c.i18n();
  d.dialogs = &c.dialogs();
  d.dialogPort = c.dialogPort();
  d.staff = c.staffServiceProvider();
  d.terminalSettings = c.posTerminalSettingsProvider();
  d.holders = c.holders();
  d.currentOrder = c.currentOrder();
  d.orderService = c.orderServiceProvider();
  d.printService = c.printService();
  d.requests = &c.requestServices();
  d.events = c.eventManager();
  d.summaryFilters = &c.summaryFilters();
  d.summaryReport = &c.summaryReportProvider();
  // Null tells the shell that this window has no card services; the address points into those
  // services and lives no longer than they do.
  d.terminalIds = c.cardOrderServices() ? &c.cardOrderServices()->terminalIds : nullptr;
  // Inside the lambda c is the guarded pointer and hides the reference of the same name, hence the
  // dereference. The page functions further down follow the same pattern.
  d.orderPreview = [c = QPointer(&c)] { return c ? orderPreviewDeps(*c) : OrderPreviewDeps{}; };
  d.map = MapHosts::fromEnvironment();
  d.placeSuggestionKey = qEnvironmentVariable("KELTH_PLACE_SUGGESTION_KEY").trimmed().toStdString();
  d.displayRelay = &c.displayRelay();
  d.observer = &c.routingObserver();
  d.allOrders = &c.allOrderProviderProvider();
  d.lastCloseoutReport = &c.lastCloseoutReport();
  d.reportImages = c.reportImages();
  d.platform = platform;
  // Only the shell's own copy of the platform gets this default, which ends the Qt event loop with
  // the given code; an exit supplied by the caller is kept.
  if (!d.platform.exit) d.platform.exit = [](int code) { QCoreApplication::exit(code); };
  d.version = QCoreApplication::applicationVersion();
  // The environment is read now, so a variable changed later has no effect on these deps.
  d.settings = posShellSettings();
  d.startUpSteps = [&c] {
    StartUpController::Steps s;
    s.storage = c.storage();
    // A context that is gone gives a default Json, whereas a terminal without any branch gives an
    // empty object.
    s.branchList = [c = QPointer(&c)] { return c ? branchList(*c) : Json(); };
    // The installation's server address when it names one (the demo's and
    // the tests' loopback stand-in), else the terminal's own subnet.
    if (const auto& host = c.endpoint().host) {
      // The host is copied into the lambda, so the scan does not depend on the context's endpoint
      // later on.
      s.scanAddress = [address = QString::fromStdString(*host)] { return address; };
    } else {
      s.scanAddress = firstUpIpv4Address;
    }
    s.scanPort = c.endpoint().resolve(kLocalServerPort);
    s.registerTerminal = [c = QPointer(&c)] { return registerTerminal(c); };
    s.loadStoreData = [c = QPointer(&c)] { return loadStoreData(c); };
    s.startEventChannel = [c = QPointer(&c)] { return startEventChannel(c); };
    return s;
  };
  d.takingOrder = [c = QPointer(&c)] { return c ? orderTakingServices(*c) : OrderTakingServices{}; };
  d.payment = [c = QPointer(&c)] { return c ? paymentPageDeps(*c) : PaymentPageDeps{}; };
  d.dineIn = [c = QPointer(&c)] { return c ? dineInServices(*c) : DineInServices{}; };
  d.splitCheck = [c = QPointer(&c)] { return c ? splitCheckDeps(*c) : SplitCheckDeps{}; };
  d.cardOrderPayment = [c = QPointer(&c)] { return c ? cardPaymentPageDeps(*c) : CardPaymentPageDeps{}; };
  d.onlineOrder = [c = QPointer(&c)] { return c ? onlineOrderPageDeps(*c) : OnlineOrderPageDeps{}; };
  d.ordersOverview = [c = QPointer(&c)] { return c ? ordersOverviewDeps(*c) : OrdersOverviewDeps{}; };
  d.orderHistory = [c = QPointer(&c)] { return c ? orderHistoryDeps(*c) : OrderHistoryDeps{}; };
  d.houseAccountOrder = [c = QPointer(&c)] { return c ? houseAccountOrderDeps(*c) : HouseAccountOrderDeps{}; };
  d.membershipCardOrder = [c = QPointer(&c)] {
    return c ? membershipCardOrderDeps(*c) : MembershipCardOrderDeps{};
  };
  d.giftCardPages = [c = QPointer(&c)] { return c ? giftCardPagesDeps(*c) : GiftCardPagesDeps{}; };
  d.certificatePage = [c = QPointer(&c)] { return c ? certificatePageDeps(*c) : CertificatePageDeps{}; };
  d.ccTransactionPage = [c = QPointer(&c)] { return c ? ccTransactionPageDeps(*c) : CcTransactionPageDeps{}; };
  return d;
}

}  // namespace kelth

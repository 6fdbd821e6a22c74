// A restaurant's day in the real window, tapped as staff tap it, against the
// stand-ins with the sample restaurant: the roads run one after another on
// one window and one server, so what a road leaves behind (a paid check, a
// held order, an accepted online order) is what the next one finds, and at
// the end the reports must agree with what the day took.
//
// The roads are the tests of one suite in the order they are written; the
// program runs them in one process (see tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/api_service.h"
#include "api/cc_transaction_api.h"
#include "api/report_api.h"
#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "records/order/simple_order.h"
#include "records/wire/cc_transaction_response.h"
#include "services/tables/all_order_provider.h"
#include "payments/notifier/payment_notifier.h"
#include "services/order/current_order.h"
#include "services/holders/holders.h"
#include "services/order/order_list_services.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/terminal/pos_terminal_settings.h"
#include "records/stored_records.h"
#include "standin/local_server.h"
#include "standin/card_terminal_http.h"
#include "standin/cloud_standin.h"
#include "standin/dejavoo_terminal.h"
#include "standin/map_standin.h"
#include "standin/pax_terminal.h"
#include "standin/routes/party_store.h"
#include "tests/support/wait_for.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

std::int64_t cents(double amount) { return std::llround(amount * 100); }

// A member of the sample restaurant who signs in with a PIN.
struct Member {
  std::string name;
  std::string pin;
  bool superUser = false;
  bool takesOrders = false;
};

// The PAX card terminal stand-in, listening before the window's terminals
// read their port.
struct PaxStandin {
  PaxStandin() : certificate(standin::makeTerminalCertificate(dir.path())), terminal(certificate.certificate, certificate.key) {
    port = terminal.listen();
    qputenv("KELTH_PAX_PORT", QByteArray::number(port));
  }
  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal terminal;
  quint16 port = 0;
};

// The Dejavoo card terminal stand-in, likewise.
struct DejavooStandin {
  DejavooStandin() : port(terminal.listen()) { qputenv("KELTH_DEJAVOO_PORT", QByteArray::number(port)); }
  standin::DejavooTerminal terminal;
  quint16 port = 0;
};

// The back-office cloud with the sample company's customers, gift card and
// house account, where the window's cloud requests go.
struct CloudOfTheDay {
  CloudOfTheDay() {
    cloud.seedSample();
    port = cloud.listen();
    qputenv("KELTH_BACKOFFICE_BASE_URL", cloud.baseUrl().toUtf8());
    // The customer page's address look-ups stay on this machine too.
    maps.listen();
    qputenv("KELTH_MAP_SERVICE_URL", maps.baseUrl().toUtf8());
    qputenv("KELTH_MAP_SITE_URL", maps.baseUrl().toUtf8());
  }
  standin::CloudStandin cloud;
  standin::MapStandin maps;
  quint16 port = 0;
};

// The card terminals' wait for the cardholder, cut from two minutes so that
// a terminal that stays silent ends its sale within the road.
constexpr int kCardholderWaitMs = 4000;
struct ShortCardholderWait {
  ShortCardholderWait() { qputenv("KELTH_CARD_TERMINAL_TIMEOUT_MS", QByteArray::number(kCardholderWaitMs)); }
};

// The day: one window on one stand-in, and what it took.
struct Day {
  ShortCardholderWait wait;
  PaxStandin pax;
  DejavooStandin dejavoo;
  CloudOfTheDay cloud;
  WindowTestBed bed;
  bool opened = false;
  // Order id -> the total the restaurant kept for it (paid less change).
  std::map<std::string, std::int64_t> taken;
  // Order id -> what its card charges came to.
  std::map<std::string, std::int64_t> charged;
  // What this till's close-out held before the day's roads (the sample's).
  std::int64_t closedBefore = 0;
  // The order the PAX sale paid whole, for the void later in the day.
  std::string cardSale;
};
Day* g_day = nullptr;

class RestaurantDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_day = new Day;
    Json& data = g_day->bed.shell().bed.server.store().table("data");
    // The manager holds every right a road below asks (the sample may name
    // only some of them).
    for (Json& staff : data["staffs"])
      for (Json& entry : staff["permissionsList"])
        if (staff.value("isSuperUser", false))
          for (const char* right : {"closeOutAccess", "payout", "voidOrders", "tipAdjust", "accessSummary",
                                    "splitOrder"})
            entry["staffType"][right] = true;
    // Dine-in lines may be sent later and ordered by seat.
    data["posDisplaySetting"]["delaySend"] = true;
    data["posDisplaySetting"]["orderBySeat"] = true;
    // The start-up page stores the branch's company, which the cloud asks by.
    g_day->bed.shell().bed.storage->setCompanyId("c-1001");
    // This terminal's card terminal: the PAX stand-in.
    PosTerminalSetting terminal = PosTerminalSetting::defaults("Harbor Lantern Downtown", "Till 1", "127.0.0.1");
    terminal.paymentSetting.terminalType = "pax";
    terminal.paymentSetting.ipAddress = "127.0.0.1";
    StoredRecords(*g_day->bed.shell().bed.storage).setPosTerminalSetting(terminal);
    g_day->opened = g_day->bed.open();
    // The sample's seated parties hold their orders from their first listing.
    standin::parties(g_day->bed.shell().bed.server.store());
    if (g_day->opened) g_day->closedBefore = closedOnThisTill();
  }
  // The paid amount of this till's close-out over every day.
  static std::int64_t closedOnThisTill() {
    WindowContext& context = *g_day->bed.shell().context;
    const Json report = testing::waitFor(ApiService(context.httpEnvironment())
                                             .report()
                                             .closeOut(std::string("2000-01-01T00:00:00"),
                                                       std::string("2100-01-01T00:00:00"), "Mia", std::nullopt,
                                                       context.storage()->deviceId()));
    return cents(report.value("paidAmount", 0.0));
  }
  static void TearDownTestSuite() {
    delete g_day;
    g_day = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(g_day && g_day->opened) << "the window never showed its home page";
    home();
  }

  WindowTestBed& bed() { return g_day->bed; }
  standin::LocalServer& server() { return bed().shell().bed.server; }
  WindowContext& context() { return *bed().shell().context; }
  Json& data() { return server().store().table("data"); }
  std::string orderId() {
    const auto order = context().currentOrder()->value();
    return order ? order->id : std::string();
  }
  const Json& storedOrder(const std::string& id) { return server().store().table("orders").at(id); }

  // The members with a PIN, as the store data lists them.
  std::vector<Member> members() {
    std::vector<Member> out;
    for (const Json& staff : data()["staffs"]) {
      const std::string pin = staff.value("posPin", "");
      if (pin.empty() || !staff.value("active", true)) continue;
      Member m{staff.value("nickName", ""), pin, staff.value("isSuperUser", false), false};
      const Json& roles = staff.value("permissionsList", Json::array());
      // Rights are read from the member's first role.
      if (!roles.empty()) m.takesOrders = roles[0]["staffType"].value("takeOrder", false);
      out.push_back(m);
    }
    return out;
  }
  Member manager() {
    for (const Member& m : members())
      if (m.superUser) return m;
    ADD_FAILURE() << "the sample restaurant has no manager";
    return {};
  }
  Member orderTaker() {
    for (const Member& m : members())
      if (m.takesOrders && !m.superUser) return m;
    return manager();
  }

  // Nobody signed in, the home page on top.
  void home() {
    bed().shell().staff().setStaff(std::nullopt);
    if (bed().route() != "/main") bed().shell().nav().popUntil("/main");
    if (!bed().waitForPage("MainPage", 2000)) tapHome();
    ASSERT_TRUE(bed().waitForPage("MainPage")) << bed().route().toStdString() << " " << bed().topPage().toStdString();
    bed().settle();
  }
  void enterPin(const std::string& pin) {
    ASSERT_TRUE(bed().waitFor("PosStaffPasscode"));
    for (char c : pin) ASSERT_TRUE(bed().tap(QString("gateKey_") + c)) << c;
    ASSERT_TRUE(bed().tap("gateEnter"));
    bed().advance(300ms);
  }
  // The home tile of `typeId`, signed in with `pin`: an order to take.
  void startOrder(int typeId, const std::string& pin) {
    ASSERT_TRUE(bed().tap(QString("homeTile_%1").arg(typeId)));
    enterPin(pin);
    ASSERT_TRUE(bed().waitForPage("OrderTakingScreen"));
    ASSERT_TRUE(bed().waitFor("sendButton"));
    ASSERT_TRUE(bed().waitFor([&] { return !orderId().empty(); }));
  }
  void addItem(const QString& category, const QString& item) {
    ASSERT_TRUE(bed().tap("category_" + category)) << category.toStdString();
    ASSERT_TRUE(bed().waitFor("itemTile_" + item)) << item.toStdString();
    const int before = int(bed().findAll("lineRow").size());
    ASSERT_TRUE(bed().tap("itemTile_" + item));
    ASSERT_TRUE(bed().waitFor([&] { return int(bed().findAll("lineRow").size()) > before; })) << item.toStdString();
    ASSERT_TRUE(bed().waitFor([&] { return !context().holders()->selectedDetailItems.value().empty(); }));
    bed().settle();
  }
  void chooseOption(const QString& option) {
    ASSERT_TRUE(bed().waitFor("option_" + option)) << option.toStdString();
    ASSERT_TRUE(bed().tap("option_" + option));
    ASSERT_TRUE(bed().waitFor([&] { return WindowTestBed::texts(bed().find("orderLines")).join(" ").contains(option); }));
  }
  // The confirmation after send or hold, gone after its 1.5 s.
  void confirmationCloses() {
    ASSERT_TRUE(bed().waitFor("OrderSentDialog"));
    bed().advance(1500ms);
    ASSERT_TRUE(bed().waitGone("OrderSentDialog"));
  }
  void openPayment() {
    ASSERT_TRUE(bed().tap("payButton"));
    ASSERT_TRUE(bed().waitFor([&] { return bed().route() == "/payment"; }));
    ASSERT_TRUE(bed().waitForPage("PaymentPage"));
    ASSERT_TRUE(bed().waitFor("tenderButton_1"));
  }
  PaymentNotifier& notifier() { return *context().paymentNotifierProvider(); }
  // The check on the payment page paid with the first quick-cash amount at
  // or above what is due, the change recorded on the check; the completed
  // view closed by `finish` (a table's check offers to clear the table).
  void payQuickCash(const std::string& check, const QString& finish = "completedDone") {
    ASSERT_TRUE(bed().waitFor([&] {
      const auto order = notifier().value().order;
      return order && order->id == check;
    }));
    // Its amounts change with the check (after a split): until their column
    // is laid out again they lie on one another and a tap hits the last.
    // While the page still finishes the last check they are dimmed and a
    // tap is not taken.
    QList<QQuickItem*> quick;
    ASSERT_TRUE(bed().waitFor([&] {
      quick = bed().findAll("quickCash_");
      for (int i = 0; i < quick.size(); ++i) {
        if (quick[i]->opacity() < 1) return false;
        if (i > 0 && WindowTestBed::frameOf(quick[i]).top() < WindowTestBed::frameOf(quick[i - 1]).bottom()) return false;
      }
      return !quick.isEmpty();
    }));
    const double due = notifier().getAmountDue();
    const double tendered = quick.front()->objectName().section('_', 1).toDouble();
    ASSERT_GE(tendered, due);
    ASSERT_TRUE(bed().tap(quick.front()));
    ASSERT_TRUE(bed().waitFor("completedPaymentView", 10000));
    const Json& order = storedOrder(check);
    EXPECT_EQ(order.value("orderStatus", ""), "paid") << order.dump();
    EXPECT_EQ(cents(order.value("changeAmount", 0.0)), cents(tendered - due)) << order.dump();
    g_day->taken[check] = cents(order.value("paidAmount", 0.0) - order.value("changeAmount", 0.0));
    ASSERT_TRUE(bed().waitFor(finish)) << finish.toStdString();
    ASSERT_TRUE(bed().tap(finish));
    ASSERT_TRUE(bed().waitGone("completedPaymentView"));
  }
  // The check on the payment page charged whole at the PAX stand-in: one
  // sale of what was due, the check paid; the completed view closed.
  void payByCard(const std::string& check, const QString& finish = "completedDone") {
    ASSERT_TRUE(bed().waitFor([&] {
      const auto order = notifier().value().order;
      QQuickItem* card = bed().find("tenderButton_3");
      return order && order->id == check && card && card->isEnabled() && card->opacity() >= 1;
    }));
    const double due = notifier().getAmountDue();
    const std::size_t before = g_day->pax.terminal.transactions().size();
    ASSERT_TRUE(bed().tap("tenderButton_3"));
    ASSERT_TRUE(bed().waitFor("completedPaymentView", 20000));
    const auto& sales = g_day->pax.terminal.transactions();
    ASSERT_EQ(sales.size(), before + 1);
    EXPECT_EQ(sales.back().transactionType, "01");
    EXPECT_EQ(sales.back().amountCents, cents(due));
    const Json& order = storedOrder(check);
    EXPECT_EQ(order.value("orderStatus", ""), "paid") << order.dump();
    g_day->taken[check] = cents(order.value("paidAmount", 0.0) - order.value("changeAmount", 0.0));
    g_day->charged[check] += cents(due);
    ASSERT_TRUE(bed().waitFor(finish)) << finish.toStdString();
    ASSERT_TRUE(bed().tap(finish));
    ASSERT_TRUE(bed().waitGone("completedPaymentView"));
  }
  // The card tender of the check on the payment page takes a tap.
  bool cardTenderReady(const std::string& check) {
    return bed().waitFor([&] {
      const auto order = notifier().value().order;
      QQuickItem* card = bed().find("tenderButton_3");
      return order && order->id == check && card && card->isEnabled() && card->opacity() >= 1;
    });
  }
  // The card terminal fails the check's sale once in `mode`: one alert
  // (saying `says`), the check unpaid. Tried again with the terminal
  // answering the sale it made under the check's reference, the card is
  // charged once and the check paid once.
  void cardFailsOnceThenChargedOnce(standin::TerminalMode mode, int alertWithinMs, const QString& says) {
    openPayment();
    const std::string check = orderId();
    const double due = notifier().getAmountDue();
    standin::PaxTerminal& pax = g_day->pax.terminal;
    pax.setMode(mode);
    ASSERT_TRUE(cardTenderReady(check));
    ASSERT_TRUE(bed().tap("tenderButton_3"));
    ASSERT_TRUE(bed().waitFor("alertCard", alertWithinMs));
    bed().settle(300);  // a second alert would show by now
    EXPECT_EQ(int(bed().findAll("alertCard").size()), 1);
    EXPECT_TRUE(bed().textsOf("alertCard").contains(says)) << bed().textsOf("alertCard").toStdString();
    EXPECT_NE(storedOrder(check).value("orderStatus", ""), "paid");
    ASSERT_TRUE(bed().tap("alertOk"));
    ASSERT_TRUE(bed().waitGone("alertCard"));
    pax.setMode(standin::TerminalMode::Approve);
    ASSERT_TRUE(cardTenderReady(check));
    ASSERT_TRUE(bed().tap("tenderButton_3"));
    ASSERT_TRUE(bed().waitFor("completedPaymentView", 20000));
    ASSERT_FALSE(pax.transactions().empty());
    EXPECT_EQ(pax.chargesFor(pax.transactions().back().reference), 1);
    const Json& order = storedOrder(check);
    EXPECT_EQ(order.value("orderStatus", ""), "paid") << order.dump();
    EXPECT_EQ(order.value("paymentList", Json::array()).size(), 1u) << order.dump();
    EXPECT_EQ(cents(order.value("paidAmount", 0.0)), cents(due));
    g_day->taken[check] = cents(order.value("paidAmount", 0.0) - order.value("changeAmount", 0.0));
    g_day->charged[check] = cents(due);
    ASSERT_TRUE(bed().tap("completedDone"));
    ASSERT_TRUE(bed().waitGone("completedPaymentView"));
    tapHome();
  }
  // This terminal's card terminal from now on: "pax" or "dejavoo".
  void useCardTerminal(const std::string& type) {
    // Stored as the terminal settings page saves it, and held by the window.
    StoredRecords records(*context().storage());
    std::optional<PosTerminalSetting> stored = records.posTerminalSetting();
    ASSERT_TRUE(stored);
    stored->paymentSetting.terminalType = type;
    records.setPosTerminalSetting(*stored);
    PosTerminalSettings& settings = *context().posTerminalSettingsProvider();
    PosTerminalPaymentSetting payment = settings.value().paymentSetting;
    payment.terminalType = type;
    settings.setPaymentSetting(payment);
  }
  // The free table at `index` of the floor plan seated with two guests by
  // the member with `pin`: its new order open on the order page.
  void seatTable(int index, const std::string& name, const std::string& pin) {
    ASSERT_TRUE(bed().tap("homeTile_3"));
    if (bed().waitFor("PosStaffPasscode", 1000)) enterPin(pin);
    ASSERT_TRUE(bed().waitForPage("DineInPage"));
    const QString table = QString("floorTable_%1").arg(index);
    ASSERT_TRUE(bed().waitFor(table));
    ASSERT_TRUE(bed().tap(table));
    if (!bed().shell().staff().signedIn()) enterPin(pin);
    ASSERT_TRUE(bed().waitFor("NumberInputPopup"));
    ASSERT_TRUE(bed().tap("numberKey_2"));
    ASSERT_TRUE(bed().tap("numberPopupConfirm"));
    ASSERT_TRUE(bed().waitGone("NumberInputPopup"));
    ASSERT_TRUE(bed().waitForPage("OrderTakingScreen"));
    ASSERT_TRUE(bed().waitFor("sendButton"));
    ASSERT_TRUE(bed().waitFor([&] { return !orderId().empty(); }));
    EXPECT_EQ(context().currentOrder()->value()->tableName, std::optional<std::string>(name));
  }
  // The line `id` of the stored order, none when it has none.
  const Json* lineOf(const std::string& order, const std::string& id) {
    for (const Json& seat : storedOrder(order)["seatList"])
      for (const Json& line : seat["detailsList"])
        if (line.value("id", "") == id) return &line;
    return nullptr;
  }
  // The ids of the stored order's lines, seat by seat.
  std::vector<std::string> lineIds(const std::string& order) {
    std::vector<std::string> ids;
    for (const Json& seat : storedOrder(order)["seatList"])
      for (const Json& line : seat["detailsList"]) ids.push_back(line.value("id", ""));
    return ids;
  }
  // Taps `control` until `shown` holds: the order column's one-action guard
  // refuses a tap while the reply of the action before is on its way.
  bool tapUntil(const QString& control, const std::function<bool()>& shown) {
    for (int tries = 0; tries < 4; ++tries) {
      if (!bed().tap(control)) return false;
      if (bed().waitFor(shown, 1500)) return true;
    }
    return false;
  }
  // A key of the payment method's amount pad by its text.
  bool tapPadKey(const QString& text) {
    for (QQuickItem* key : bed().findAll("pinpadNumber"))
      if (key->property("text").toString() == text) return bed().tap(key);
    return false;
  }
  void enterPinIfAsked(const std::string& pin) {
    if (bed().waitFor("PosStaffPasscode", 1000)) enterPin(pin);
  }
  // The order's checks after a split, as the page shows them.
  std::vector<SimpleOrder> checksAfterSplit(std::size_t count) {
    testing::waitFor(notifier().reloadOrder());
    if (!bed().waitFor("splitTile_1")) ADD_FAILURE() << "no split strip";
    const auto group = notifier().value().orders;
    if (!group || group->size() != count) {
      ADD_FAILURE() << "the split made " << (group ? group->size() : 0) << " checks";
      return {};
    }
    return *group;
  }
  // Leaves whatever page for home by the app bar, as staff would, once the
  // page in front has settled (after a payment the next page may still be
  // sliding in, or a notice be up).
  void tapHome() {
    for (int tries = 0; tries < 5 && bed().topPage() != "MainPage"; ++tries) {
      bed().waitFor([&] { return !bed().pageMoving(); }, 2000);
      while (QQuickItem* ok = bed().find("alertOk")) {
        bed().tap(ok);
        bed().settle();
      }
      if (QQuickItem* button = bed().find("appBarHome")) bed().tap(button);
      bed().waitForPage("MainPage", 2000);
    }
    ASSERT_EQ(bed().topPage(), "MainPage") << bed().route().toStdString();
  }
};

// Each member signs in on the order tile with their PIN; one without the
// right to take orders stays signed in and needs the manager's PIN.
TEST_F(RestaurantDay, EachTierSignsInOnTheOrderTile) {
  const std::vector<Member> all = members();
  ASSERT_GE(all.size(), 3u);
  const QString supervisor = QString::fromStdString(context().translations()->tr("supervisorPin"));
  for (const Member& m : all) {
    SCOPED_TRACE(m.name);
    home();
    ASSERT_TRUE(bed().tap("homeTile_6"));
    enterPin(m.pin);
    if (!m.takesOrders && !m.superUser) {
      ASSERT_TRUE(bed().waitFor([&] {
        const QQuickItem* title = bed().find("gateTitle");
        return title && title->property("text").toString() == supervisor;
      }));
      EXPECT_EQ(bed().shell().staff().staff()->nickName, m.name);
      enterPin(manager().pin);
    }
    ASSERT_TRUE(bed().waitForPage("OrderTakingScreen"));
    ASSERT_TRUE(bed().waitFor("sendButton"));
    tapHome();
  }
}

// A to-go order with a required option, sent, then paid in cash with change.
TEST_F(RestaurantDay, AToGoOrderWithOptionsSentAndPaidInCashWithChange) {
  startOrder(7, orderTaker().pin);
  EXPECT_EQ(context().currentOrder()->value()->getOrderType(), "to go");
  addItem("Noodles", "Dan Dan Noodles");
  chooseOption("Mild");
  addItem("Appetizers", "Spring Rolls");
  openPayment();
  payQuickCash(orderId());
  tapHome();
}

// A free table seated from the floor plan with two guests, its order sent
// to the kitchen and then paid in cash.
TEST_F(RestaurantDay, ADineInTableSeatedSentAndPaidInCash) {
  const Member waiter = orderTaker();
  ASSERT_TRUE(bed().tap("homeTile_3"));
  // The tile asks a PIN only where tables open without one.
  if (bed().waitFor("PosStaffPasscode", 1000)) enterPin(waiter.pin);
  ASSERT_TRUE(bed().waitForPage("DineInPage"));
  ASSERT_TRUE(bed().waitFor("floorTable_1"));
  ASSERT_TRUE(bed().tap("floorTable_1"));
  if (!bed().shell().staff().signedIn()) enterPin(waiter.pin);
  ASSERT_TRUE(bed().waitFor("NumberInputPopup"));
  ASSERT_TRUE(bed().tap("numberKey_2"));
  ASSERT_TRUE(bed().tap("numberPopupConfirm"));
  ASSERT_TRUE(bed().waitGone("NumberInputPopup"));
  ASSERT_TRUE(bed().waitFor([&] { return bed().route() == "/taking-order"; }));
  ASSERT_TRUE(bed().waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed().waitFor("sendButton"));
  ASSERT_TRUE(bed().waitFor([&] { return !orderId().empty(); }));
  const std::string table = orderId();
  EXPECT_EQ(context().currentOrder()->value()->tableName, std::optional<std::string>("T2"));
  // The guests sit at the table: a party of two holds the order.
  const auto partyOf = [&](const std::string& id) -> const Json* {
    for (const Json& party : standin::parties(server().store()))
      for (const Json& o : party.value("orders", Json::array()))
        if (o.value("orderID", "") == id) return &party;
    return nullptr;
  };
  ASSERT_NE(partyOf(table), nullptr);
  EXPECT_EQ(partyOf(table)->value("partySize", 0), 2);
  EXPECT_EQ(partyOf(table)->value("tables", Json()), Json::array({"T2"}));
  addItem("Noodles", "Dan Dan Noodles");
  chooseOption("Mild");
  addItem("Appetizers", "Spring Rolls");
  openPayment();
  payQuickCash(table, "completedClearTable");
  // Paid and sent to the kitchen; the table is free for the next guests.
  for (const Json& seat : storedOrder(table)["seatList"])
    for (const Json& line : seat["detailsList"]) EXPECT_EQ(line.value("sendStatus", ""), "sent") << line.dump();
  EXPECT_EQ(partyOf(table), nullptr);
  tapHome();
}

// Held, then the next order sent from the same page; both stay open for
// later and neither stays locked on this terminal.
TEST_F(RestaurantDay, AStayOrderHeldAndTheNextSent) {
  startOrder(6, orderTaker().pin);
  addItem("Appetizers", "Spring Rolls");
  const std::string held = orderId();
  ASSERT_TRUE(bed().tap("holdButton"));
  confirmationCloses();
  ASSERT_TRUE(bed().waitFor([&] { return !orderId().empty() && orderId() != held; }));
  ASSERT_TRUE(bed().waitFor("sendButton"));
  addItem("Appetizers", "Pork Dumplings");
  const std::string sent = orderId();
  ASSERT_TRUE(bed().tap("sendButton"));
  confirmationCloses();
  ASSERT_TRUE(bed().waitFor([&] { return !orderId().empty() && orderId() != sent; }));
  for (const std::string& id : {held, sent}) {
    const Json& order = storedOrder(id);
    EXPECT_EQ(order.value("orderStatus", ""), "open") << id;
    for (const Json& locked : server().store().table("currentOrders")) EXPECT_NE(locked, id);
  }
  tapHome();
}

// A card sale at the PAX stand-in for the whole check: one charge of what
// was due, the check paid.
TEST_F(RestaurantDay, ACardSaleAtThePaxTerminal) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  openPayment();
  g_day->cardSale = orderId();
  payByCard(g_day->cardSale);
  tapHome();
}

// The card terminal charges the card but its answer is lost on a dropped
// line: one alert, the check still unpaid. Tried again, the terminal answers
// the sale it made under the check's reference: the card is charged once and
// the check paid once.
TEST_F(RestaurantDay, ACardSaleWhoseAnswerWasLostIsChargedOnce) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Pork Dumplings");
  cardFailsOnceThenChargedOnce(standin::TerminalMode::CloseConnection, 15000, "");
}

// An even split of two: each check is half the order, to the cent, and
// each is paid in cash.
TEST_F(RestaurantDay, AnEvenSplitPaysEachHalfInCash) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  openPayment();
  const std::int64_t whole = cents(notifier().value().order->totalAmount);
  ASSERT_TRUE(testing::waitFor(context().splitOrderService().evenlySplit(2)));
  testing::waitFor(notifier().reloadOrder());
  ASSERT_TRUE(bed().waitFor("splitTile_1"));
  const auto group = *notifier().value().orders;
  ASSERT_EQ(group.size(), 2u);
  std::int64_t sum = 0;
  for (const auto& check : group) {
    EXPECT_LE(std::llabs(cents(check.totalAmount) * 2 - whole), 1) << check.id;
    sum += cents(check.totalAmount);
  }
  EXPECT_EQ(sum, whole);
  payQuickCash(group[0].id);
  ASSERT_TRUE(bed().waitFor([&] { return notifier().value().order->id == group[1].id; }));
  payQuickCash(group[1].id);
  tapHome();
}

// A split by amount: $5.00 on the card, the rest in cash with change.
TEST_F(RestaurantDay, ASplitByAmountPaysOneCheckByCardAndOneInCash) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  openPayment();
  const std::int64_t whole = cents(notifier().value().order->totalAmount);
  ASSERT_GT(whole, 500);
  ASSERT_TRUE(testing::waitFor(context().splitOrderService().custom({5.0, double(whole - 500) / 100})));
  const std::vector<SimpleOrder> group = checksAfterSplit(2);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(cents(group[0].totalAmount), 500);
  EXPECT_EQ(cents(group[1].totalAmount), whole - 500);
  payByCard(group[0].id);
  payQuickCash(group[1].id);
  tapHome();
}

// A split by item: each line a check of its own, one paid in cash and one
// on the card; the checks add up to the order.
TEST_F(RestaurantDay, ASplitByItemPaysOneCheckInCashAndOneByCard) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  openPayment();
  const std::int64_t whole = cents(notifier().value().order->totalAmount);
  std::vector<std::vector<std::string>> splits;
  for (const Json& seat : storedOrder(orderId())["seatList"])
    for (const Json& line : seat["detailsList"]) splits.push_back({line.value("id", "")});
  ASSERT_EQ(splits.size(), 2u);
  ASSERT_TRUE(testing::waitFor(context().splitOrderService().itemSplit(splits)));
  const std::vector<SimpleOrder> group = checksAfterSplit(2);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(cents(group[0].totalAmount) + cents(group[1].totalAmount), whole);
  payQuickCash(group[0].id);
  payByCard(group[1].id);
  tapHome();
}

// An online order from the restaurant's own platform accepted with its
// preparation time: in progress, its lines sent.
TEST_F(RestaurantDay, AnOnlineOrderIsAccepted) {
  bed().shell().signIn(manager().pin.c_str());
  const auto status = [&](const char* id) {
    for (const Json& row : standin::onlineOrders(server().store()))
      if (row["id"] == id) return row.value("originStatus", "");
    return std::string("?");
  };
  ASSERT_TRUE(bed().tap("homeTile_8"));
  ASSERT_TRUE(bed().waitForPage("OnlineOrderPage"));
  // The sections are laid out anew after each reload: the preview opened
  // must be oo-1's, as the server was asked for it.
  ASSERT_TRUE(bed().waitStill("onlineCardArea_oo-1"));
  const std::size_t asked = server().requestsTo("GET", "/api/order/oo-1").size();
  ASSERT_TRUE(bed().tap("onlineCardArea_oo-1"));
  ASSERT_TRUE(bed().waitFor([&] { return server().requestsTo("GET", "/api/order/oo-1").size() > asked; }));
  ASSERT_TRUE(bed().waitFor("onlinePreview_accept"));
  // The preview slides in: a tap before it stands still lands on what then
  // lies under the point (its reject button).
  ASSERT_TRUE(bed().waitStill("onlinePreview_accept"));
  ASSERT_TRUE(bed().tap("onlinePreview_accept"));
  ASSERT_TRUE(bed().waitFor("OnlineOrderPrepTimeDialog"));
  ASSERT_TRUE(bed().tap("prepTimeConfirm"));
  ASSERT_TRUE(bed().waitGone("OnlineOrderPrepTimeDialog"));
  ASSERT_TRUE(bed().waitFor([&] { return status("oo-1") == "inprogress"; }));
  ASSERT_TRUE(bed().waitGone("OnlineOrderPreview"));
  tapHome();
}

// A delivery for a customer of the cloud found by phone: the order takes
// the customer with their address, and is paid in cash with change.
TEST_F(RestaurantDay, ADeliveryOrderForACustomerAtTheirAddressPaidInCash) {
  const auto inputOf = [&](const QString& name) -> QQuickItem* {
    QQuickItem* field = bed().find(name);
    return field ? field->findChild<QQuickItem*>("inputTextFieldInput") : nullptr;
  };
  const auto fieldText = [&](const QString& name) {
    QQuickItem* input = inputOf(name);
    return input ? input->property("text").toString() : QString();
  };
  ASSERT_TRUE(bed().tap("homeTile_2"));
  enterPinIfAsked(orderTaker().pin);
  ASSERT_TRUE(bed().waitForPage("CustomerInfo"));
  ASSERT_TRUE(bed().waitFor("customerField_phone"));
  ASSERT_TRUE(bed().typeInto(inputOf("customerField_phone"), "5551230003"));
  ASSERT_TRUE(bed().waitFor([&] { return fieldText("customerField_phone") == "555-123-0003"; }))
      << fieldText("customerField_phone").toStdString();
  bed().advance(1000ms);
  ASSERT_TRUE(bed().waitFor("customerTile_0"));
  EXPECT_TRUE(bed().textsOf("customerTile_0").contains("Maya Ortiz")) << bed().textsOf("customerTile_0").toStdString();
  ASSERT_TRUE(bed().tap("customerTile_0"));
  ASSERT_TRUE(bed().waitFor([&] { return fieldText("customerField_firstName") == "Maya"; }));
  ASSERT_TRUE(bed().waitFor([&] { return !fieldText("customerField_street").isEmpty(); }));
  const QString street = fieldText("customerField_street").trimmed();
  ASSERT_TRUE(bed().tap("customerOrder"));
  ASSERT_TRUE(bed().waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed().waitFor("sendButton"));
  ASSERT_TRUE(bed().waitFor([&] { return !orderId().empty(); }));
  const std::string delivery = orderId();
  const Json& order = storedOrder(delivery);
  EXPECT_EQ(order.value("orderType", ""), "delivery") << order.dump();
  EXPECT_EQ(order.value("customerID", Json()), Json("cu-sample-3")) << order.dump();
  EXPECT_EQ(order.value("customerName", Json()), Json("Maya Ortiz")) << order.dump();
  EXPECT_NE(order.value("customerAddress", Json()).dump().find(street.toStdString()), std::string::npos)
      << street.toStdString() << " " << order.dump();
  addItem("Noodles", "Dan Dan Noodles");
  chooseOption("Mild");
  openPayment();
  payQuickCash(delivery);
  tapHome();
}

// A dine-in table's second line held back ten minutes in the send-later
// dialog: the send sends the first line to the kitchen and leaves the second
// to its time, which the order keeps.
TEST_F(RestaurantDay, ADineInLineSentLaterKeepsItsSendTime) {
  seatTable(2, "T3", orderTaker().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  const std::string table = orderId();
  const std::vector<std::string> lines = lineIds(table);
  ASSERT_EQ(lines.size(), 2u);
  const std::string later = lines[1];
  const std::size_t delays = server().requestsTo("POST", "/v2/details/delay-send").size();
  ASSERT_TRUE(tapUntil("action_delaySend", [&] { return bed().find("DineInPageDelaySendPopup") != nullptr; }));
  ASSERT_TRUE(bed().waitFor(QString::fromStdString("delayLine_" + later)));
  ASSERT_TRUE(bed().tap(QString::fromStdString("delayLine_" + later)));
  ASSERT_TRUE(bed().tap("delayMinutes_10"));
  ASSERT_TRUE(bed().waitFor([&] {
    QQuickItem* text = bed().find(QString::fromStdString("delaySendText_" + later));
    return text && text->property("text").toString() == "in 10 mins";
  }));
  ASSERT_TRUE(bed().tap("delaySendConfirm"));
  ASSERT_TRUE(bed().waitGone("DineInPageDelaySendPopup"));
  ASSERT_TRUE(bed().waitFor([&] { return server().requestsTo("POST", "/v2/details/delay-send").size() == delays + 1; }));
  ASSERT_TRUE(bed().waitFor([&] { return lineOf(table, later) && lineOf(table, later)->value("sendTime", Json()).is_string(); }));
  const Json sendTime = (*lineOf(table, later))["sendTime"];
  ASSERT_TRUE(bed().tap("sendButton"));
  confirmationCloses();
  ASSERT_TRUE(bed().waitFor([&] { return lineOf(table, lines[0])->value("sendStatus", "") == "sent"; }))
      << storedOrder(table).dump();
  EXPECT_NE(lineOf(table, later)->value("sendStatus", ""), "sent") << storedOrder(table).dump();
  EXPECT_EQ((*lineOf(table, later))["sendTime"], sendTime) << storedOrder(table).dump();
  EXPECT_EQ(storedOrder(table).value("orderStatus", ""), "open");
  tapHome();
}

// A table ordered by seat, each guest's dish on their seat, sent; later its
// check is split by seat from the floor plan, and each seat's check paid,
// one in cash and one by card.
TEST_F(RestaurantDay, ASplitBySeatPaysEachSeatsCheck) {
  seatTable(5, "T6", manager().pin);
  const std::string table = orderId();
  ASSERT_TRUE(tapUntil("action_assignSeat", [&] { return bed().find("seatButton2") != nullptr; }));
  ASSERT_TRUE(bed().waitStill("seatButton1"));
  ASSERT_TRUE(bed().tap("seatButton1"));
  ASSERT_TRUE(bed().waitFor([&] { return context().holders()->seatNumber.value() == 1; }));
  addItem("Appetizers", "Spring Rolls");
  ASSERT_TRUE(bed().waitStill("seatButton2"));
  ASSERT_TRUE(bed().tap("seatButton2"));
  ASSERT_TRUE(bed().waitFor([&] { return context().holders()->seatNumber.value() == 2; }));
  addItem("Appetizers", "Pork Dumplings");
  std::map<std::int64_t, std::size_t> bySeat;
  for (const Json& seat : storedOrder(table)["seatList"])
    bySeat[seat.value("seat", std::int64_t(0))] = seat.value("detailsList", Json::array()).size();
  EXPECT_EQ(bySeat[1], 1u) << storedOrder(table).dump();
  EXPECT_EQ(bySeat[2], 1u) << storedOrder(table).dump();
  const std::int64_t whole = cents(storedOrder(table).value("totalAmount", 0.0));
  ASSERT_TRUE(bed().tap("sendButton"));
  confirmationCloses();
  tapHome();

  // The guests ask for their checks: the table's preview pays, the page splits by seat.
  ASSERT_TRUE(bed().tap("homeTile_3"));
  enterPinIfAsked(manager().pin);
  ASSERT_TRUE(bed().waitForPage("DineInPage"));
  ASSERT_TRUE(bed().waitStill("floorTable_5"));
  ASSERT_TRUE(bed().tap("floorTable_5"));
  enterPinIfAsked(manager().pin);
  ASSERT_TRUE(bed().waitFor("OrderPreview"));
  ASSERT_TRUE(bed().waitFor("previewAction_pay"));
  ASSERT_TRUE(bed().waitStill("previewAction_pay"));
  ASSERT_TRUE(bed().tap("previewAction_pay"));
  enterPinIfAsked(manager().pin);
  ASSERT_TRUE(bed().waitFor([&] { return bed().route() == "/payment"; }));
  ASSERT_TRUE(bed().waitForPage("PaymentPage"));
  ASSERT_TRUE(bed().waitFor([&] {
    const auto order = notifier().value().order;
    return order && order->id == table;
  }));
  ASSERT_TRUE(bed().waitFor("paymentAction_split"));
  ASSERT_TRUE(tapUntil("paymentAction_split", [&] { return bed().route() == "/split-check"; }));
  ASSERT_TRUE(bed().waitForPage("SplitCheckPage"));
  ASSERT_TRUE(bed().waitFor("splitTab_seat"));
  ASSERT_TRUE(bed().tap("splitTab_seat"));
  ASSERT_TRUE(bed().waitFor("SplitSeatView"));
  ASSERT_TRUE(bed().tap("confirmSplit"));
  ASSERT_TRUE(bed().waitFor([&] { return bed().route() == "/payment"; }));
  const std::vector<SimpleOrder> group = checksAfterSplit(2);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(cents(group[0].totalAmount) + cents(group[1].totalAmount), whole);
  payQuickCash(group[0].id);
  payByCard(group[1].id, "completedClearTable");
  tapHome();
}

// A card sale at the Dejavoo terminal with a tip added on the payment page:
// one sale of what was due, the tip its part, the check paid.
TEST_F(RestaurantDay, ACardSaleAtTheDejavooTerminalWithATip) {
  useCardTerminal("dejavoo");
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  openPayment();
  const std::string check = orderId();
  const std::size_t tips = server().requestsTo("POST", "/api/order/tips").size();
  ASSERT_TRUE(tapUntil("paymentAction_addTip", [&] { return bed().find("tipAdjustDialog") != nullptr; }));
  ASSERT_TRUE(bed().tap("keypadKey_2"));
  ASSERT_TRUE(bed().tap("tipConfirm"));
  ASSERT_TRUE(bed().waitGone("tipAdjustDialog"));
  ASSERT_TRUE(bed().waitFor([&] { return server().requestsTo("POST", "/api/order/tips").size() == tips + 1; }));
  ASSERT_TRUE(bed().waitFor([&] {
    const auto order = notifier().value().order;
    return order && order->id == check && cents(order->tipsAmount) > 0;
  }));
  const std::int64_t tip = cents(notifier().value().order->tipsAmount);
  ASSERT_TRUE(cardTenderReady(check));
  const double due = notifier().getAmountDue();
  standin::DejavooTerminal& dejavoo = g_day->dejavoo.terminal;
  const std::size_t before = dejavoo.transactions().size();
  ASSERT_TRUE(bed().tap("tenderButton_3"));
  ASSERT_TRUE(bed().waitFor("completedPaymentView", 20000));
  ASSERT_EQ(dejavoo.transactions().size(), before + 1);
  const standin::DejavooTerminal::Transaction& sale = dejavoo.transactions().back();
  EXPECT_EQ(sale.transType, "Sale");
  EXPECT_EQ(cents(std::stod(sale.amount)), cents(due));
  EXPECT_EQ(cents(std::stod(sale.tip)), tip);
  EXPECT_EQ(dejavoo.chargesFor(sale.reference), 1);
  const Json& order = storedOrder(check);
  EXPECT_EQ(order.value("orderStatus", ""), "paid") << order.dump();
  g_day->taken[check] = cents(order.value("paidAmount", 0.0) - order.value("changeAmount", 0.0));
  g_day->charged[check] = cents(due);
  ASSERT_TRUE(bed().tap("completedDone"));
  ASSERT_TRUE(bed().waitGone("completedPaymentView"));
  useCardTerminal("pax");
  tapHome();
}

// One check paid by two of the cloud's accounts: $5.00 of it from the
// sample gift card, the rest on the sample customer's house account.
TEST_F(RestaurantDay, AGiftCardAndAHouseAccountPayOneCheck) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  openPayment();
  const std::string check = orderId();
  const std::int64_t due = cents(notifier().getAmountDue());
  ASSERT_GT(due, 500);
  const auto card = g_day->cloud.cloud.giftCard("c-1001", "6000111122223333");
  ASSERT_TRUE(card);
  ASSERT_GE(cents(card->value("balance", 0.0)), 500);
  for (const char* key : {"5", "0", "0"}) ASSERT_TRUE(tapPadKey(key)) << key;
  ASSERT_TRUE(bed().tap("tenderButton_5"));
  ASSERT_TRUE(bed().waitFor("NumberInputPopup"));
  for (char digit : std::string("6000111122223333")) ASSERT_TRUE(bed().tap(QString("numberKey_") + digit)) << digit;
  ASSERT_TRUE(bed().tap("numberPopupConfirm"));
  ASSERT_TRUE(bed().waitGone("NumberInputPopup"));
  ASSERT_TRUE(bed().waitFor([&] {
    const auto order = notifier().value().order;
    return order && order->id == check && cents(order->paidAmount) == 500;
  })) << storedOrder(check).dump();

  ASSERT_TRUE(bed().waitFor([&] {
    QQuickItem* account = bed().find("tenderButton_10");
    return account && account->isEnabled() && account->opacity() >= 1;
  }));
  ASSERT_TRUE(bed().tap("tenderButton_10"));
  ASSERT_TRUE(bed().waitFor("textInputDialog"));
  bed().type("HA-0001");
  ASSERT_TRUE(bed().tap("textInputConfirm"));
  ASSERT_TRUE(bed().waitFor("completedPaymentView", 10000));
  const Json& order = storedOrder(check);
  EXPECT_EQ(order.value("orderStatus", ""), "paid") << order.dump();
  std::map<std::string, std::int64_t> byTender;
  for (const Json& payment : order.value("paymentList", Json::array()))
    byTender[payment.value("paymentType", "")] += cents(payment.value("paidAmount", 0.0));
  EXPECT_EQ(byTender["gift card"], 500) << order.dump();
  EXPECT_EQ(byTender["house account"], due - 500) << order.dump();
  g_day->taken[check] = cents(order.value("paidAmount", 0.0) - order.value("changeAmount", 0.0));
  ASSERT_TRUE(bed().tap("completedDone"));
  ASSERT_TRUE(bed().waitGone("completedPaymentView"));
  tapHome();
}

// The card terminal takes the sale and never answers: after its wait for
// the cardholder one alert, the check unpaid. Tried again, the terminal
// answers the sale it made under the check's reference: charged once.
TEST_F(RestaurantDay, ACardSaleTheTerminalNeverAnsweredIsChargedOnce) {
  startOrder(6, manager().pin);
  addItem("Appetizers", "Spring Rolls");
  cardFailsOnceThenChargedOnce(standin::TerminalMode::TimeOut, kCardholderWaitMs + 15000, "did not answer");
}

// The order the PAX sale paid is voided from the orders overview: the sale
// is voided at the terminal, the card's money back, and the order reads
// "void"; the day no longer counts what it took.
TEST_F(RestaurantDay, ACardPaidOrderVoidedIsRefundedAtTheTerminal) {
  const std::string sale = g_day->cardSale;
  ASSERT_FALSE(sale.empty()) << "the PAX sale road paid nothing";
  std::string reference;
  for (const Json& t : server().store().table("ccTransactions"))
    if (t.value("orderID", "") == sale) reference = t.value("POSReferenceNumber", "");
  ASSERT_FALSE(reference.empty());
  standin::PaxTerminal& pax = g_day->pax.terminal;
  bed().shell().signIn(manager().pin.c_str());
  ASSERT_TRUE(bed().shell().nav().push("/dtw"));
  ASSERT_TRUE(bed().waitForPage("OrdersOverviewPage"));
  const QString card = QString::fromStdString("overviewCard_" + sale);
  ASSERT_TRUE(bed().waitFor(card));
  ASSERT_TRUE(bed().waitStill(card));
  ASSERT_TRUE(bed().tap(card));
  ASSERT_TRUE(bed().waitFor("OrderPreview"));
  ASSERT_TRUE(bed().waitFor("previewAction_void_order"));
  ASSERT_TRUE(bed().waitStill("previewAction_void_order"));
  ASSERT_TRUE(bed().tap("previewAction_void_order"));
  enterPinIfAsked(manager().pin);
  ASSERT_TRUE(bed().waitFor("confirmDialog"));
  ASSERT_TRUE(bed().tap("confirmDialogYes"));
  ASSERT_TRUE(bed().waitFor("DeleteReasonView"));
  ASSERT_TRUE(bed().tap("reasonOk"));
  ASSERT_TRUE(bed().waitGone("DeleteReasonView"));
  ASSERT_TRUE(bed().waitFor([&] { return storedOrder(sale).value("orderStatus", "") == "void"; }, 20000))
      << storedOrder(sale).dump();
  bool voided = false;
  for (const auto& t : pax.transactions())
    if (t.reference == reference && t.transactionType == "01") voided = t.voided;
  EXPECT_TRUE(voided) << "the sale " << reference << " was not voided at the terminal";
  for (const Json& t : server().store().table("ccTransactions"))
    if (t.value("orderID", "") == sale) EXPECT_NE(t.value("status", ""), "Approved") << t.dump();
  EXPECT_TRUE(bed().waitFor([&] { return server().store().table("currentOrders").empty(); }))
      << server().store().table("currentOrders").dump();
  g_day->taken.erase(sale);
  g_day->charged.erase(sale);
  tapHome();
}

// A payout of $20.00 from the payout page, confirmed: one payout recorded.
TEST_F(RestaurantDay, APayoutIsConfirmedAndRecorded) {
  bed().shell().signIn(manager().pin.c_str());
  const std::size_t before = server().requestsTo("POST", "/api/payout").size();
  ASSERT_TRUE(bed().shell().nav().push("/payout"));
  ASSERT_TRUE(bed().waitForPage("PayoutPage"));
  ASSERT_TRUE(bed().waitFor("payoutAmountBox"));
  bed().settle(200);
  ASSERT_TRUE(bed().tap("payoutAmountBox"));
  ASSERT_TRUE(bed().waitFor("PayoutAmountPopup"));
  for (const char* key : {"2", "0", "0", "0"}) ASSERT_TRUE(bed().tap(QString("numberKey_") + key)) << key;
  ASSERT_TRUE(bed().tap("numberPopupConfirm"));
  ASSERT_TRUE(bed().waitGone("PayoutAmountPopup"));
  ASSERT_TRUE(bed().waitFor([&] {
    QQuickItem* text = bed().find("payoutAmountText");
    return text && text->property("text").toString() == "$20.00";
  }));
  ASSERT_TRUE(bed().tap("payoutButton"));
  bed().advance(300ms);
  ASSERT_TRUE(bed().waitFor("confirmAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed().find("confirmAlert")).join(" ").contains("$20.00"))
      << WindowTestBed::texts(bed().find("confirmAlert")).join("|").toStdString();
  ASSERT_TRUE(bed().tap("confirmAlertYes"));
  bed().advance(500ms);
  ASSERT_TRUE(bed().waitFor([&] { return server().requestsTo("POST", "/api/payout").size() == before + 1; }));
  EXPECT_EQ(cents(server().requestsTo("POST", "/api/payout").back().json().value("amount", 0.0)), 2000);
  ASSERT_TRUE(bed().waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed().find("statusAlert")).contains("Payout Complete"));
  ASSERT_TRUE(bed().tap("alertOk"));
  ASSERT_TRUE(bed().waitGone("statusAlert"));
  tapHome();
}

// The manager closes out the day: the confirmation, then "Close Out Complete".
TEST_F(RestaurantDay, TheManagerClosesOut) {
  bed().shell().signIn(manager().pin.c_str());
  ASSERT_TRUE(bed().shell().nav().push("/closeout"));
  ASSERT_TRUE(bed().waitForPage("CloseoutPage"));
  ASSERT_TRUE(bed().waitFor("closeoutImage"));
  ASSERT_TRUE(bed().waitFor([&] { return bed().find("closeoutImage")->height() > 100; }));
  ASSERT_TRUE(bed().waitFor([&] { return bed().find("closeoutButton")->isEnabled(); }));
  ASSERT_TRUE(bed().tap("closeoutButton"));
  ASSERT_TRUE(bed().waitFor("confirmDialog"));
  ASSERT_TRUE(bed().tap("confirmDialogYes"));
  ASSERT_TRUE(bed().waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed().find("statusAlert")).join("|").contains("Close Out Complete"));
  ASSERT_TRUE(bed().tap("alertOk"));
  ASSERT_TRUE(bed().waitGone("statusAlert"));
  tapHome();
}

// At the end of the day the orders overview, the sales summary, the card
// transactions and the close-out of this till agree with what the roads
// took, to the cent.
TEST_F(RestaurantDay, TheReportsAgreeWithWhatWasTaken) {
  ASSERT_FALSE(g_day->taken.empty());
  std::int64_t taken = 0;
  for (const auto& [id, amount] : g_day->taken) taken += amount;
  const ApiService api(context().httpEnvironment());

  AllOrderProvider overview(context().httpEnvironment());
  testing::waitFor(overview.loadOrdersByDate(DateTime::fromFields(2000, 1, 1), DateTime::fromFields(2100, 1, 1)));
  std::int64_t listed = 0;
  std::size_t paid = 0;
  for (const SimpleOrder& row : overview.value().orders) {
    if (!g_day->taken.count(row.id)) continue;
    listed += cents(row.totalAmount);
    paid += row.orderStatus == "paid";
  }
  EXPECT_EQ(listed, taken);
  EXPECT_EQ(paid, g_day->taken.size());

  const std::vector<SummaryOrder> rows =
      testing::waitFor(api.report().summaryOrders("2000-01-01 00:00:00", "2100-01-01 00:00:00"));
  std::int64_t summary = 0;
  for (const SummaryOrder& row : rows)
    if (row.id && g_day->taken.count(*row.id)) summary += cents(row.total.value_or(0));
  EXPECT_EQ(summary, taken);

  std::int64_t charged = 0;
  for (const auto& [id, amount] : g_day->charged) charged += amount;
  std::int64_t approved = 0;
  for (const CcTransactionResponse& t : testing::waitFor(api.ccTransaction().getUnbatched()))
    if (t.orderID && g_day->charged.count(*t.orderID) && t.status == "Approved") approved += cents(t.totalAmount);
  EXPECT_EQ(approved, charged);

  // Every order of the day was made on this till: its close-out grew by
  // what the day took, its tenders likewise.
  const std::string till = context().storage()->deviceId();
  ASSERT_EQ(storedOrder(g_day->taken.begin()->first).value("terminal", ""), till);
  const Json closeout = testing::waitFor(api.report().closeOut(std::string("2000-01-01T00:00:00"),
                                                               std::string("2100-01-01T00:00:00"), manager().name,
                                                               std::nullopt, till));
  EXPECT_EQ(cents(closeout.value("paidAmount", 0.0)) - g_day->closedBefore, taken) << closeout.dump();
  std::int64_t byTender = 0;
  for (const Json& t : closeout.value("payments", Json::array())) byTender += cents(t.value("amount", 0.0));
  EXPECT_EQ(byTender, cents(closeout.value("paidAmount", 0.0))) << closeout.dump();
}

// Home tapped while the order page opens and the server, under load, has
// not yet made the order: once it has, the order nobody works on is left
// again (voided, as it holds nothing), so none stays locked.
TEST_F(RestaurantDay, AHomeTapWhileTheOrderPageOpensLeavesNoOrderLocked) {
  const std::size_t made = server().requestsTo("POST", "/api/order").size();
  const std::size_t voids = server().requestsTo("POST", "/api/order/void").size();
  const Json before = server().store().table("orders");
  server().holdRequestsTo("POST", "/api/order");
  ASSERT_TRUE(bed().tap("homeTile_7"));
  enterPin(orderTaker().pin);
  ASSERT_TRUE(bed().waitFor([&] { return server().requestsTo("POST", "/api/order").size() > made; }));
  ASSERT_TRUE(bed().waitForPage("OrderTakingScreen"));
  tapHome();
  ASSERT_EQ(server().heldRequests(), 1u);
  server().releaseHeldRequests();
  ASSERT_TRUE(bed().waitFor([&] { return server().requestsTo("POST", "/api/order/void").size() > voids; }));
  ASSERT_TRUE(bed().waitFor([&] { return server().store().table("currentOrders").empty(); }))
      << server().store().table("currentOrders").dump();
  std::vector<std::string> fresh;
  for (const auto& [id, order] : server().store().table("orders").items())
    if (!before.contains(id)) fresh.push_back(id);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(storedOrder(fresh[0]).value("orderStatus", ""), "void");
  EXPECT_EQ(bed().topPage(), "MainPage");
}

// At the end of the day, on the home page, no order is locked by any terminal.
TEST_F(RestaurantDay, NoOrderIsLeftLocked) {
  bed().settle(200);
  EXPECT_TRUE(server().store().table("currentOrders").empty()) << server().store().table("currentOrders").dump();
  EXPECT_TRUE(bed().warnings().isEmpty()) << bed().warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

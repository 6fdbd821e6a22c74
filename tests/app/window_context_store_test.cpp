// The window's store data and holders, loaded against the stand-in local
// server and read by QML through the context.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <memory>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/tender_inputs.h"
#include "core/settings/local_storage.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/order/order_lookup.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/order_option_services.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/store/terminal_service.h"
#include "services/terminal/device_setting_service.h"
#include "standin/local_server.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

class WindowContextStoreTest : public ::testing::Test {
 protected:
  WindowContextStoreTest() {
    // The server runs before its port is copied into the endpoint, and the context is built from
    // the finished endpoint.
    m_server.start();
    Endpoint endpoint;
    endpoint.host = "127.0.0.1";
    endpoint.port = m_server.port();
    endpoint.printPort = standin::unusedLoopbackPort();
    m_context = std::make_unique<WindowContext>(endpoint);
    m_storage = std::make_shared<LocalStorage>(SpUtil::open(m_dir.filePath("settings.json")));
    m_storage->setServerIp("127.0.0.1");
    m_storage->setBranchId("b-2001");
    Branch branch;
    // The same id as the separately stored branch id, so both ways of reading the branch agree.
    branch.id = "b-2001";
    branch.companyID = "c-1001";
    m_storage->putObject<Branch>(LocalStorage::kBranch, branch);
    // The settings are filled before this call, so the context finds the server address and the
    // branch as soon as it has the store.
    m_context->storeOpened(m_storage);
    m_context->setClearReceiptLogo([this] { ++m_logoClears; });
    // A reference, so the assignments below change the server's own table. The sample data
    // replaces the whole table, which is why the theme colour is set after it.
    Json& data = m_server.store().table("data");
    data = standin::sampleStoreData();
    data["posOtherSetting"] = {{"themeColor", "#2E4371"}};
  }

  // Waits for one whole load and returns whether it succeeded. The constructor does not load, so
  // each test decides when the store data arrives.
  bool load() { return ::kelth::testing::waitFor(m_context->dataService()->getDataFromPos()); }

  QTemporaryDir m_dir;
  // Members are destroyed in reverse order, so the context goes before the storage and the server
  // that it uses.
  standin::LocalServer m_server;
  std::shared_ptr<LocalStorage> m_storage;
  std::unique_ptr<WindowContext> m_context;
  int m_logoClears = 0;
};

TEST_F(WindowContextStoreTest, QmlSeesTheLoadedStoreDataHoldersAndThemeColour) {
  QQmlEngine engine;
  // The probe reads storeData, posThemeService and holders by name, so they have to be exposed
  // before it is created.
  m_context->exposeToQml(engine);
  QQmlComponent component(&engine);
  // These are bindings, not single reads: one probe made before the load shows whether QML hears
  // of each later change.
  component.setData(R"(import QtQml
      QtObject {
        property bool loaded: storeData.loaded
        property string primary: posThemeService.theme.primaryColor
        property var language: holders.languageCode.value
        property var view: holders.menuView.value
        property var paper: holders.receiptSize.value
      })",
                    QUrl("qrc:/test/StoreProbe.qml"));
  std::unique_ptr<QObject> probe(component.create());
  ASSERT_TRUE(probe) << component.errorString().toStdString();
  EXPECT_FALSE(probe->property("loaded").toBool());
  // Kept so that the check after the load proves a change and not just a value that was there from
  // the start.
  const QString before = probe->property("primary").toString();

  ASSERT_TRUE(load());
  EXPECT_TRUE(probe->property("loaded").toBool());
  EXPECT_NE(probe->property("primary").toString(), before);
  // QML writes the colour's hex digits in lower case, so the text is raised before it is compared
  // with the stored form.
  EXPECT_EQ(probe->property("primary").toString().toUpper(), "#2E4371");
  EXPECT_EQ(probe->property("language").toLongLong(), 1);
  EXPECT_EQ(probe->property("view").toString(), "menuBook");
  EXPECT_EQ(probe->property("paper").toString(), "80mm");

  // Values set from C++ after the load have to reach the same bindings, with no second load in
  // between.
  m_context->holders()->languageCode.setLanguageCode(2);
  m_context->holders()->menuView.set(EMenuView::comboSections);
  EXPECT_EQ(probe->property("language").toLongLong(), 2);
  EXPECT_EQ(probe->property("view").toString(), "comboSections");
}

TEST_F(WindowContextStoreTest, LogoHookRunsOncePerSuccessfulLoad) {
  ASSERT_TRUE(load());
  EXPECT_EQ(m_logoClears, 1);
  // Taken before the failing load: the comparison further down shows that a failure leaves the
  // loaded tables in place.
  const auto tables = m_context->storeData()->menuTables();
  // Holds for one request only, so the second load fails with status 500 and the third gets the
  // data again. The hook count goes 1, 1, 2.
  m_server.replyOnce("GET", "/api/data", standin::StandinReply::text("down", 500));
  EXPECT_FALSE(load());
  EXPECT_EQ(m_logoClears, 1);
  EXPECT_EQ(m_context->storeData()->menuTables(), tables);
  ASSERT_TRUE(load());
  EXPECT_EQ(m_logoClears, 2);
}

// The holders were read before the save, as a payment page would have.
TEST_F(WindowContextStoreTest, ADeviceSettingsSaveReachesTheCardTerminalAndServerAddressHolders) {
  Holders& holders = *m_context->holders();
  // The holder starts with values that differ from those saved below, so an old type or address
  // left behind would show.
  holders.creditCardTerminalService.setType("pax");
  holders.creditCardTerminalService.setIp("127.0.0.5");
  EXPECT_EQ(holders.serverIp.value(), "127.0.0.1");
  // Set up after the first read and before the save, so it counts just the signals that the save
  // causes.
  QSignalSpy addressChanged(&holders.serverIp, &Holder::changed);

  DeviceSettingService& devices = *m_context->deviceSettingServiceProvider();
  // A copy: the edits below touch nothing until the whole setting is handed to setDeviceSetting,
  // and the fields left alone keep their current values.
  DeviceSetting setting = devices.value();
  setting.localServerIp = "127.0.0.2";
  setting.creditCardTerminal.ccTerminalType = "dejavoo";
  setting.creditCardTerminal.terminalIp = "127.0.0.9";
  ::kelth::testing::waitFor(devices.setDeviceSetting(setting));

  ASSERT_TRUE(holders.creditCardTerminalService.value());
  EXPECT_EQ(holders.creditCardTerminalService.value()->type, "dejavoo");
  EXPECT_EQ(holders.creditCardTerminalService.value()->ip, "127.0.0.9");
  // One save gives one signal, although it changes the card terminal as well as the address.
  EXPECT_EQ(addressChanged.count(), 1);
  EXPECT_EQ(holders.serverIp.value(), "127.0.0.2");
  EXPECT_EQ(m_storage->serverIp(), "127.0.0.2");
}

TEST_F(WindowContextStoreTest, AStartWithoutAStoredTerminalNameRegistersFirst) {
  // The device id is what the terminal registers with: it comes back as computer_name in the
  // request checked below.
  m_storage->setDeviceId("till-7");
  ASSERT_TRUE(m_storage->terminalName().empty());
  TerminalService& terminal = *m_context->terminalServiceProvider();
  EXPECT_FALSE(terminal.terminalName());
  m_context->startTerminalName();
  // The name arrives later through the event loop, so the test polls for up to 5 seconds instead
  // of reading it straight after the call.
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.terminalName().has_value(); }, 5000));
  const auto asked = m_server.requestsTo("GET", "/api/data/terminal");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("computer_name"), "till-7");
  EXPECT_FALSE(terminal.terminalName()->empty());
  // The name is also written to the settings, which is what spares the next start its request.
  EXPECT_EQ(m_storage->terminalName(), *terminal.terminalName());

  // A later start takes the stored name without asking.
  WindowContext again(m_context->endpoint());
  // The second context shares the storage but has services of its own, so the name can reach it
  // only through the settings. The request count is a total and therefore stays at 1.
  again.storeOpened(m_storage);
  again.startTerminalName();
  ASSERT_TRUE(QTest::qWaitFor([&] { return again.terminalServiceProvider()->terminalName().has_value(); }, 5000));
  EXPECT_EQ(again.terminalServiceProvider()->terminalName(), terminal.terminalName());
  EXPECT_EQ(m_server.requestsTo("GET", "/api/data/terminal").size(), 1u);
}

TEST_F(WindowContextStoreTest, OrderLinesNameTheirItemsFromTheWindowsStoreData) {
  // Taken before the load and used to the end: the lookup goes to the window's data on each call
  // and needs no renewal after a load or a change of language.
  const OrderLookup& lookup = m_context->orderLookup();
  auto line = fromJson<std::shared_ptr<OrderDetail>>(Json::parse(R"({"id":"d-1","menuItemID":1003,"variantID":312})"));
  // Item and variant are looked up apart, and each falls back to the same text when it is not
  // found.
  EXPECT_EQ(line->getName(lookup), "Not found Item (Not found Item)");  // nothing loaded yet
  EXPECT_FALSE(lookup.storeMenuItems());
  ASSERT_TRUE(load());
  EXPECT_EQ(lookup.currentLanguage(), 1);
  // A language passed in wins over the current one, which is still 1 here. Once the stored
  // language is 2, the call without an argument gives the same name.
  EXPECT_EQ(line->getName(lookup, 2), "牛肉面 (大)");
  m_storage->setCurrentLanguage(2);
  EXPECT_EQ(lookup.currentLanguage(), 2);
  EXPECT_EQ(line->getName(lookup), "牛肉面 (大)");
  EXPECT_EQ(lookup.getPrefixName("No", 2), "不要");
  ASSERT_TRUE(lookup.menuItem(1003));
  // The lookup hands out the entry of the loaded map itself, not another item with equal content.
  EXPECT_EQ(lookup.menuItem(1003), m_context->storeData()->menuTables()->menuItemMap.at(1003));
  EXPECT_FALSE(lookup.menuItem(1008));  // not placed
  ASSERT_TRUE(lookup.storeMenuItems());
  // The size is compared with the cached item list and not with the map, which lacks items that
  // are not placed.
  EXPECT_EQ(lookup.storeMenuItems()->size(), m_context->storeData()->cachedData()->menuItems.size());
}

TEST_F(WindowContextStoreTest, OrderServiceKeepsTheWindowsCurrentOrder) {
  OrderService* orders = m_context->orderServiceProvider();
  ASSERT_NE(orders, nullptr);
  CreateOrderRequest request;
  request.orderType = "to go";
  // Waits for the server's answer; the returned order, not the request, carries the id.
  const auto created = ::kelth::testing::waitFor(orders->createOrder(request));
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->id.empty());
  // The caller, the current order and the service have to hold the same order, so a change made
  // through one is seen through the others.
  EXPECT_EQ(m_context->currentOrder()->value(), created);
  EXPECT_EQ(orders->order(), created);
}

TEST_F(WindowContextStoreTest, APromotionCodeReachesThePaymentState) {
  CreateOrderRequest request;
  request.orderType = "to go";
  // A promotion code belongs to an order, so one has to be current before the code is set.
  ASSERT_TRUE(::kelth::testing::waitFor(m_context->orderServiceProvider()->createOrder(request)));
  ::kelth::testing::waitFor(m_context->orderOptionServices()->promotions.setPromoCode("SAVE5"));
  // No loadOrder is called in this test: the payment state has to follow the window's current
  // order by itself.
  const auto paid = m_context->paymentNotifierProvider()->value().order;
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->promotionCode, "SAVE5");
}

TEST_F(WindowContextStoreTest, AnOtherTenderTakesTheWindowsTenderRoad) {
  // The order of steps matters: store data first, then a current order, then the payment state
  // that loads that order, and only then the tender.
  ASSERT_TRUE(load());
  CreateOrderRequest request;
  request.orderType = "to go";
  ASSERT_TRUE(::kelth::testing::waitFor(m_context->orderServiceProvider()->createOrder(request)));
  PaymentNotifier& payment = *m_context->paymentNotifierProvider();
  ASSERT_TRUE(::kelth::testing::waitFor(payment.loadOrder()));
  // The voucher is not an argument of completePayment. It is typed into the window's shared
  // inputs, and the payment picks it up from there.
  m_context->tenderInputs()->voucher.set("V-1");
  EXPECT_TRUE(::kelth::testing::waitFor(payment.completePayment(2, std::nullopt, 0)));
  ASSERT_EQ(m_server.requestsTo("POST", "/v2/payment/voucher").size(), 1u);
  // The code travels in the query: the input V-1 becomes voucher=V-1.
  EXPECT_EQ(m_server.requestsTo("POST", "/v2/payment/voucher")[0].query, "voucher=V-1");
  // A completed payment empties the input, so the next tender does not start with a voucher
  // already spent.
  EXPECT_TRUE(m_context->tenderInputs()->voucher.value().empty());
}

}  // namespace
}  // namespace kelth

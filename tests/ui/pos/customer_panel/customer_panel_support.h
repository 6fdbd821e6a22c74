#pragma once

// The customer panel against the stand-ins: the local server with the sample
// store (a default delivery fee of 5.00, a dummy map key), the cloud and the
// map services on 127.0.0.1; scripted alerts, body dialogs and timers.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/window_context.h"
#include "core/http_test_support.h"
#include "records/catalog/data.h"
#include "records/customer/customer.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "standin/cloud_standin.h"
#include "standin/map_standin.h"
#include "standin/sample_store_data.h"
#include "support/scripted_dialogs.h"
#include "support/wait_for.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/customer_panel/customer_info_controller.h"
#include "ui/pos/taking_order/taking_order_params.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth::testing {

// The last name is always "Lane" and the id is repeated as the phone's customerID, so tests tell
// customers apart by id, first name and phone.
inline Json panelCustomer(const std::string& id, const std::string& first, const std::string& phone,
                          Json addresses = Json::array()) {
  return Json{{"id", id},
              {"fName", first},
              {"lName", "Lane"},
              {"notes", "gate code 12"},
              {"phoneNumbers", Json::array({Json{{"id", 1}, {"customerID", id}, {"phone", phone}, {"extension", ""}}})},
              {"addresses", addresses}};
}

class PanelBed {
 public:
  PanelBed() {
    // A reference into the server's own table, so the assignments below change what the server
    // holds; they must come before getDataFromPos() loads it.
    Json& data = bench.bed().server.store().table("data");
    data = standin::sampleStoreData();
    data["posDeliverySetting"] = Json{{"defaultDeliveryFee", 5.0}};
    StoredRecords(*bench.bed().storage).setBranch(fromJson<Branch>(data["branches"][0]));
    bench.bed().storage->setCompanyId("c-1001");
    bench.bed().storage->setBranchId("b-2001");
    // EXPECT is used because gtest's ASSERT macros return from the function and can't be used in a
    // constructor; a failure here is recorded but the test body still runs.
    EXPECT_TRUE(testing::waitFor(context().dataService()->getDataFromPos()));
    EXPECT_NE(cloud.listen(), 0);
    EXPECT_NE(maps.listen(), 0);
  }

  WindowContext& context() { return bench.context(); }
  Holders& holders() { return *context().holders(); }

  // Dialogs and timers go in as bare pointers and the callbacks capture this bed, so a controller
  // must be destroyed before it. Hosts and placeKey are copied at the call: change placeKey before
  // open().
  CustomerInfoDeps deps() {
    CustomerInfoDeps d;
    d.env = context().httpEnvironment();
    d.cloudHost = cloud.baseUrl().toStdString();
    d.map.webService = maps.baseUrl().toStdString();
    d.map.site = maps.baseUrl().toStdString();
    d.placeSuggestionKey = placeKey;
    d.storage = bench.bed().storage;
    d.store = context().storeData();
    d.holders = &holders();
    d.orders = context().orderServiceProvider();
    d.currentOrder = context().currentOrder();
    d.alerts = alerts;
    d.dialogs = &dialogs;
    d.timers = &timers;
    // Read at each call, so a test can move now while a controller is open.
    d.clock = [this] { return now; };
    d.openTakingOrder = [this](const TakingOrderParams& p) { opened.push_back(p); };
    d.close = [this](std::shared_ptr<Customer> c) { closed.push_back(c); };
    d.openOrderHistory = [this](std::shared_ptr<Customer> c) { histories.push_back(c); };
    return d;
  }

  // Runs init() before handing the controller over, so tests start from a set-up panel. The caller
  // owns it.
  std::unique_ptr<CustomerInfoController> open(CustomerInfoEntree entree, bool newOrder,
                                               std::shared_ptr<const Customer> initial = nullptr) {
    auto c = std::make_unique<CustomerInfoController>(deps(), entree, newOrder, std::move(initial));
    runTask(c->init());
    return c;
  }

  // Fires every wait that is due, then lets the requests they started end.
  void fireTimers() {
    timers.fireAll();
    settle();
  }
  // At most 20 rounds of up to 10 ms, about 200 ms, and less when no events are pending. A slow
  // reply can still be on its way, so wait on a condition where the result matters.
  void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Counts exact path matches whatever the HTTP method.
  std::size_t cloudRequestsTo(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : cloud.requests()) n += r.path == path ? 1 : 0;
    return n;
  }
  bool waitRequests(const std::function<bool()>& condition) { return waitUntil(condition); }

  ScreenshotBench bench;
  standin::CloudStandin cloud;
  standin::MapStandin maps;
  std::string placeKey = "place-key-0123456789012345678901234567";
  std::shared_ptr<ScriptedDialogs> alerts = std::make_shared<ScriptedDialogs>();
  ScriptedBodyDialogs dialogs;
  ManualTimers timers;
  QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(11, 20));
  // The callbacks only append here, in call order; no page is opened or closed.
  std::vector<TakingOrderParams> opened;
  std::vector<std::shared_ptr<Customer>> closed;
  std::vector<std::shared_ptr<Customer>> histories;
};

}  // namespace kelth::testing

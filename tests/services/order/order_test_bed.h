#pragma once

// A window's order side against the stand-in local server: the holders, the
// current order and the kitchen service, with the hooks recorded.

#include <memory>
#include <string>
#include <vector>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/order_detail_api.h"
#include "core/http_test_support.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "core/translations.h"
#include "records/org/staff.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "support/recording_window_bus.h"
#include "support/scripted_dialogs.h"

namespace kelth::testing {

struct OrderTestBed {
  explicit OrderTestBed(std::string mode = "pos") : bed(std::move(mode)) {}

  KitchenDeps kitchenDeps() {
    KitchenDeps d;
    d.env = bed.env();
    d.currentOrder = &order;
    d.holders = &holders;
    d.store = store;
    d.printKitchenReceipt = [this](std::shared_ptr<const Order> o) { tickets.push_back(std::move(o)); };
    d.reportError = [this](const std::string& text) { errors.push_back(text); };
    return d;
  }

  // A new order of that type on the stand-in with one unsent line per item,
  // held as the current order.
  std::shared_ptr<const Order> openOrder(const std::string& orderType, int lines) {
    const ApiService api(bed.env());
    CreateOrderRequest create;
    create.orderType = orderType;
    std::shared_ptr<const Order> held = runTask(api.order().createOrder(create));
    for (int i = 0; i < lines; ++i) {
      AddItemRequest add;
      add.menuId = "1";
      add.itemId = 100 + i;
      add.seat = 0;
      held = runTask(api.orderDetail().addItem(add));
    }
    order.set(held);
    bed.server.clearRequests();
    return held;
  }

  // That order JSON on the stand-in as the terminal's current order, held too.
  std::shared_ptr<const Order> holdOrder(const Json& json) {
    const std::string id = json.at("id").get<std::string>();
    bed.server.store().table("orders")[id] = json;
    bed.server.store().table("currentOrders")["till-7"] = id;
    std::shared_ptr<const Order> held = fromJson<std::shared_ptr<Order>>(json);
    order.set(held);
    return held;
  }

  std::vector<std::string> linesOf(const Order& o) const {
    std::vector<std::string> ids;
    for (const auto& seat : o.seatList)
      for (const auto& line : seat->detailsList) ids.push_back(line->id.value_or(""));
    return ids;
  }

  std::string lockedOrder() {
    const Json& current = bed.server.store().table("currentOrders");
    return current.contains("till-7") ? current["till-7"].get<std::string>() : std::string();
  }

  // "METHOD path?query" of every request since the last clear but the remote log's.
  std::vector<std::string> requestLines() const {
    std::vector<std::string> out;
    for (const auto& r : bed.server.drivenRequests())
      out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    return out;
  }

  HttpTestBed bed;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  Holders holders{HolderDeps{bed.storage, store, {}, {}}};
  CurrentOrder order;
  std::vector<std::shared_ptr<const Order>> tickets;
  std::vector<std::string> errors;
};

// The same with the order service's display and staff: the
// customer display window is open, nobody is signed in until `signIn`.
struct OrderServiceBed : OrderTestBed {
  explicit OrderServiceBed(std::string mode) : OrderTestBed(std::move(mode)) {
    relay.setDisplayWindow(3);
    // The stand-in keeps the first seat of a new order at position 0.
    holders.seatNumber.set(0);
  }
  OrderServiceDeps deps() {
    OrderServiceDeps d;
    d.env = bed.env();
    d.currentOrder = &order;
    d.holders = &holders;
    d.staff = &staff;
    d.displayRelay = &relay;
    return d;
  }
  void signIn(const std::string& nickName) {
    Staff member;
    member.nickName = nickName;
    staff.setStaff(member);
  }
  std::vector<std::string> displayMethods() {
    QCoreApplication::processEvents();
    return bus.methods();
  }

  struct KeyTranslator : Translator {
    std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
  };
  RecordingWindowBus bus;
  CustomerFacingDisplayRelay relay{&bus};
  StaffService staff{store, bed.storage, std::make_shared<ScriptedDialogs>(), std::make_shared<KeyTranslator>()};
};

}  // namespace kelth::testing

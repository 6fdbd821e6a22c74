#pragma once

// The payment side of a window against the stand-in local server and the
// card-terminal stand-ins: the order services, the payment service and the
// payment state, with prints and dialogs recorded and pauses on virtual time.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/order_detail_api.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/payment_service.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/payment_terminal_test_support.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/staff.h"
#include "records/org/tips_setting.h"
#include "records/wire/add_item_request.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_list_services.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_rights_gate.h"

namespace kelth::testing {

struct KeyTranslator : Translator {
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

// Terminal time-outs on virtual time: each call's deadline waits until the
// test lets the latest one elapse.
class ManualDeadlines : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds, std::function<void()> fire) override { m_fires.push_back(std::move(fire)); }
  std::size_t count() const { return m_fires.size(); }
  void elapseLatest() {
    auto fire = std::move(m_fires.back());
    m_fires.pop_back();
    fire();
  }

 private:
  std::vector<std::function<void()>> m_fires;
};

struct Printed {
  std::string orderId;
  bool cashDrawer = false;
  std::size_t pausesBefore = 0;  // waits recorded on the timers when it printed
};

class PaymentBed {
 public:
  // `texts`: the payment service's translations; none: the English texts.
  explicit PaymentBed(std::shared_ptr<const Translator> texts = nullptr) : translator(std::move(texts)) {
    auto data = std::make_shared<Data>();
    data->tipsSetting = TipsSetting{};
    data->tipsSetting->paymentAdjustmentType = 2;  // no adjustment unless a test sets one
    store->setCachedData(data);
    cards.storeTerminal("pax");
  }

  HttpTestBed& http() { return cards.http; }
  standin::LocalServer& server() { return cards.http.server; }
  LocalStorage& storage() { return *cards.http.storage; }

  void setTips(const std::function<void(TipsSetting&)>& change) {
    auto data = std::make_shared<Data>(*store->cachedData());
    change(*data->tipsSetting);
    store->setCachedData(data);
  }

  void signIn(std::int64_t id, const std::string& nickName) {
    Staff member;
    member.id = id;
    member.nickName = nickName;
    staff.setStaff(member);
  }

  // A new order with one unsent line on the stand-in, locked to this
  // terminal, with these money fields, held as the current order.
  std::string openOrder(double total, const std::string& orderType = "stay") {
    const ApiService api(cards.http.env());
    CreateOrderRequest create;
    create.orderType = orderType;
    const auto created = runTask(api.order().createOrder(create));
    // One unsent line, so the kitchen send after payment has work to do.
    AddItemRequest add;
    add.menuId = "1";
    add.itemId = 100;
    add.seat = 0;
    runTask(api.orderDetail().addItem(add));
    Json& stored = server().store().table("orders")[created->id];
    stored["totalAmount"] = total;
    stored["subtotalAmount"] = total;
    stored["balanceAmount"] = total;
    stored["sequenceNumber"] = 1;
    order.set(fromJson<std::shared_ptr<Order>>(stored));
    server().clearRequests();
    return created->id;
  }

  Json& storedOrder(const std::string& id) { return server().store().table("orders")[id]; }

  // "METHOD path?query" of every request but the remote log's, since the last clear.
  std::vector<std::string> requestLines() const {
    std::vector<std::string> out;
    for (const auto& r : cards.http.server.drivenRequests())
      out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    return out;
  }

  std::shared_ptr<const Translator> translator;
  CardTerminalBed cards;
  ManualDeadlines deadlines;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  Holders holders{HolderDeps{cards.http.storage, store, {}, {}}};
  CurrentOrder order;
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  StaffService staff{store, cards.http.storage, dialogs, std::make_shared<KeyTranslator>()};
  KitchenService kitchen{KitchenDeps{cards.http.env(), &order, &holders, store, {}, {}}};
  OrderService orders{orderDeps()};
  SplitOrderService splits{cards.http.env()};
  PartyService parties{cards.http.env(), &order};
  SurchargeDiscountNotifier surcharge{store};
  std::vector<Printed> printed;
  ScriptedRightsGate gate;
  PaymentService payments{paymentDeps()};
  PaymentNotifier notifier{notifierDeps()};

 private:
  OrderServiceDeps orderDeps() {
    OrderServiceDeps d;
    d.env = cards.http.env();
    d.currentOrder = &order;
    d.holders = &holders;
    d.staff = &staff;
    return d;
  }
  std::function<QCoro::Task<>(std::shared_ptr<const Order>, bool)> printHook() {
    return [this](std::shared_ptr<const Order> o, bool drawer) -> QCoro::Task<> {
      printed.push_back({o->id, drawer, cards.timers.delays.size()});
      co_return;
    };
  }
  PaymentServiceDeps paymentDeps() {
    PaymentServiceDeps d;
    d.env = cards.http.env();
    d.currentOrder = &order;
    d.holders = &holders;
    d.staff = &staff;
    d.store = store;
    d.orders = &orders;
    d.kitchen = &kitchen;
    d.parties = &parties;
    d.dialogs = dialogs;
    d.translator = translator;
    d.gate = &gate;
    d.terminals = cards.context();
    d.terminals.deadlines = &deadlines;
    d.printOrder = printHook();
    return d;
  }
  PaymentNotifierDeps notifierDeps() {
    PaymentNotifierDeps d;
    d.env = cards.http.env();
    d.currentOrder = &order;
    d.orders = &orders;
    d.splits = &splits;
    d.kitchen = &kitchen;
    d.payments = &payments;
    d.surcharge = &surcharge;
    d.staff = &staff;
    d.printOrder = printHook();
    d.timers = &cards.timers;
    return d;
  }
};

}  // namespace kelth::testing

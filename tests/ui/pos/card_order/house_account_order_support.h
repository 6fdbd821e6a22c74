#pragma once

// The house-account card order against the cloud stand-in and the stand-in
// local server (the sample store), on virtual time with a fixed clock and
// its dialogs scripted.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window_context.h"
#include "core/date_time.h"
#include "payments/card_order/card_order_services.h"
#include "records/payment/card_order.h"
#include "standin/local_server.h"
#include "standin/standin_reply.h"
#include "tests/ui/pos/customer_panel/customer_panel_support.h"
#include "ui/pos/card_order/house_account_order_page.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

class ScriptedHouseAccountOrderDialogs : public HouseAccountOrderDialogs {
 public:
  // The question is recorded and onAsk runs before the queue is read, so a hook can still push the
  // answer to the very question being asked.
  QCoro::Task<std::optional<QString>> askAccount(QString title, QString message) override {
    lookups.push_back({title, message});
    if (onAsk) onAsk();
    if (numbers.empty()) co_return std::nullopt;
    std::optional<QString> v = numbers.front();
    numbers.pop_front();
    co_return v;
  }
  QCoro::Task<std::optional<double>> askAmount(QString title) override {
    amountTitles.push_back(title);
    if (amounts.empty()) co_return std::nullopt;
    std::optional<double> v = amounts.front();
    amounts.pop_front();
    co_return v;
  }
  QCoro::Task<void> notFound(QString text) override {
    notFounds.push_back(text);
    co_return;
  }
  // busy holds the present state while busyShown only counts up, so a test can tell an overlay
  // that was shown and hidden from one that never appeared.
  void showBusy() override {
    busy = true;
    ++busyShown;
  }
  void hideBusy() override { busy = false; }

  std::deque<std::optional<QString>> numbers;  // empty: "Cancel"
  std::deque<std::optional<double>> amounts;
  std::vector<std::pair<QString, QString>> lookups;
  std::vector<QString> amountTitles;
  std::vector<QString> notFounds;
  std::function<void()> onAsk;
  bool busy = false;
  int busyShown = 0;
};

// Entries in fields are written last and replace the defaults, so passing only phones keeps the
// limit of 500, the balance of 120 and the available credit of 380.
inline Json houseAccount(const std::string& customerId, const std::string& number, Json fields = Json::object()) {
  Json a{{"customerId", customerId},  {"houseAccountNumber", number}, {"customerName", "Ana Ruiz"},
         {"email", "ana@example.invalid"}, {"phones", Json::array({"6035550100"})}, {"creditLimit", 500.0},
         {"currentBalance", 120.0},     {"currentAvailableCredit", 380.0}};
  for (auto& [k, v] : fields.items()) a[k] = v;
  return a;
}

class HouseAccountOrderBed {
 public:
  // The callbacks capture this bed, and cards and timers go in as raw pointers, so the bed must
  // outlive a controller built from the result.
  HouseAccountOrderDeps deps() {
    HouseAccountOrderDeps d;
    d.env = panel.context().httpEnvironment();
    d.cloudHost = panel.cloud.baseUrl().toStdString();
    d.cards = &panel.context().cardOrderServices()->cardOrders;
    d.staffName = "Manager";
    d.dialogs = dialogs;
    d.translator = panel.context().translations();
    d.timers = &timers;
    d.clock = [this] { return now; };
    d.leave = [this] { ++leaves; };
    d.openPayment = [this](std::shared_ptr<CardOrder> order) { payments.push_back(std::move(order)); };
    return d;
  }
  // The page opened and its first frame past.
  std::unique_ptr<CardOrderPageHouseAccountController> open() {
    auto page = std::make_unique<CardOrderPageHouseAccountController>(deps());
    page->open();
    timers.advance(std::chrono::milliseconds(0));
    settle();
    return page;
  }
  void settle() {
    QTest::qWait(40);
    panel.settle();
  }
  std::vector<standin::CloudStandin::Request> cloudRequests(const std::string& path) const {
    std::vector<standin::CloudStandin::Request> out;
    for (const auto& r : panel.cloud.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::vector<standin::RecordedRequest> server(const std::string& method, const std::string& path) {
    return panel.bench.bed().server.requestsTo(method, path);
  }

  PanelBed panel;
  VirtualTimers timers;
  std::shared_ptr<ScriptedHouseAccountOrderDialogs> dialogs = std::make_shared<ScriptedHouseAccountOrderDialogs>();
  DateTime now = DateTime::fromFields(2026, 12, 17, 10, 0);
  int leaves = 0;
  std::vector<std::shared_ptr<CardOrder>> payments;
};

}  // namespace kelth::testing

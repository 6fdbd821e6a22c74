#pragma once

// The split-check page against the stand-in local server with the sample
// store: a signed-in shell on "/main", an order of the test's making locked
// as this terminal's current order, and an opener that awaits the route as
// the payment and dine-in pages do.

#include <optional>
#include <string>

#include "app/window_context.h"
#include "core/record.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/split_check/split_check_page_controller.h"
#include "ui/pos/split_check/split_check_route.h"
#include "ui/pos/split_check/split_print_flag.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

// A line of one item at `amount`.
inline Json splitLine(const std::string& id, std::int64_t menuItemId, double amount) {
  return {{"id", id},          {"menuItemID", menuItemId}, {"quantity", 1},      {"price", amount},
          {"subtotalAmount", amount}, {"sendStatus", "sent"},   {"breakLine", false}, {"modifierList", Json::array()},
          {"specialRequestList", Json::array()}, {"comboDetailsList", Json::array()}};
}

inline Json splitSeat(std::int64_t seat, Json lines) { return {{"seat", seat}, {"detailsList", std::move(lines)}}; }

// The sample order with these seats instead of its own.
inline Json splitOrder(Json seats, const std::function<void(Json&)>& edit = {}) {
  Json order = sampleOrderJson("order-900", "900");
  order["sequenceNumber"] = 1;
  order["createdTimeForDisplay"] = order["created"];
  if (!seats.is_null()) order["seatList"] = std::move(seats);
  if (edit) edit(order);
  return order;
}

// Seat 0: one soup, two dumplings (one line), a divider and a deleted line;
// seat 1: a coke.
inline Json splitDishOrder() {
  Json two = splitLine("l-b", 1002, 18.0);
  two["quantity"] = 2;
  two["price"] = 9.0;
  Json divider = splitLine("l-break", 0, 0.0);
  divider["breakLine"] = true;
  Json gone = splitLine("l-gone", 1004, 11.0);
  gone["deletedBy"] = "Mia";
  return splitOrder(Json::array({splitSeat(0, Json::array({splitLine("l-a", 1003, 16.5), two, divider, gone})),
                                 splitSeat(1, Json::array({splitLine("l-c", 1005, 2.5)}))}));
}

inline QCoro::Task<> awaitSplitCheck(Navigator* nav, SplitPrintFlag* flag, std::optional<SplitCheckOutcome>* out) {
  *out = co_await openSplitCheck(*nav, flag);
}

struct SplitBed : ShellBed {
  // `script`: the page's dialogs are answered by `scripted`.
  explicit SplitBed(bool script = false) {
    loadStore();
    signIn("2222");
    if (script) {
      auto base = deps.splitCheck;
      deps.splitCheck = [this, base] {
        SplitCheckDeps d = base();
        d.dialogs = &scripted;
        return d;
      };
    }
    make();
    nav().push("/main");
  }
  ~SplitBed() {
    // The opener hears of the route before its frame goes.
    shell.reset();
    settle();
  }
  // Locks `order` (the sample one by default) as the current order.
  void lock(Json order = splitOrder(Json())) {
    bed.server.store().table("orders")[order["id"].get<std::string>()] = order;
    ASSERT_TRUE(::kelth::testing::waitFor(context->orderServiceProvider()->getOrderById(order["id"].get<std::string>())));
    bed.server.clearRequests();
  }
  // The opener's await of "/split-check"; the page on top.
  SplitCheckPageController* open() {
    outcome.reset();
    opener.emplace(awaitSplitCheck(&nav(), &flag(), &outcome));
    return page();
  }
  SplitCheckPageController* page() { return nav().top<SplitCheckPageController>(); }
  SplitPrintFlag& flag() { return context->splitPrintProvider(); }
  std::size_t splitRequests(const char* kind) {
    return bed.server.requestsTo("POST", std::string("/v2/order/split/") + kind).size();
  }

  ScriptedBodyDialogs scripted;
  std::optional<SplitCheckOutcome> outcome;
  std::optional<QCoro::Task<>> opener;
};

}  // namespace kelth::testing

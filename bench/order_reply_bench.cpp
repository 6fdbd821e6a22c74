// What a tap on a menu item costs once the server has answered: the reply of
// an order of 100 lines (each with two modifiers) is read, replaces the held
// order, the new last line of the seat is selected and the order is written
// out for the customer display. A frame is 16 ms; this should be a small
// part of one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/order/order_modifier_detail.h"
#include "records/order/order_seat.h"
#include "services/holders/selection_holders.h"
#include "services/order/current_order.h"

namespace kelth {
namespace {

std::string replyText(int lines) {
  Order order;
  order.id = "o-1";
  order.orderStatus = "open";
  order.orderType = "stay";
  auto seat = std::make_shared<OrderSeat>();
  seat->seat = 0;
  for (int i = 0; i < lines; ++i) {
    auto line = std::make_shared<OrderDetail>();
    line->id = "d-" + std::to_string(i);
    line->menuID = 1;
    line->menuItemID = 1000 + i;
    line->menuItemName = "Menu item number " + std::to_string(i);
    line->quantity = 1;
    line->price = 12.5;
    line->totalAmount = 12.5;
    line->sendStatus = "new";
    for (int m = 0; m < 2; ++m) {
      OrderModifierDetail modifier;
      modifier.id = line->id.value() + "-m" + std::to_string(m);
      modifier.name = "Modifier " + std::to_string(m);
      modifier.menuItemQty = 1;
      line->modifierList.push_back(modifier);
    }
    seat->detailsList.push_back(line);
  }
  order.seatList.push_back(seat);
  return toJsonText(order);
}

void BM_AddItemReplyPath(benchmark::State& state) {
  const std::string body = replyText(static_cast<int>(state.range(0)));
  CurrentOrder held;
  SelectedOrderDetails selection;
  for (auto _ : state) {
    auto reply = fromJsonText<std::shared_ptr<Order>>(body);
    held.set(reply);
    const auto& lines = reply->seatList.front()->detailsList;
    selection.set({lines.back()});
    benchmark::DoNotOptimize(toJsonText(*held.value()));
  }
}
BENCHMARK(BM_AddItemReplyPath)->Arg(100)->Unit(benchmark::kMicrosecond);

// Its parts: the JSON parse alone, the parse with the record read, the write.

void BM_ReplyRead(benchmark::State& state) {
  const std::string body = replyText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(fromJsonText<std::shared_ptr<Order>>(body));
}
BENCHMARK(BM_ReplyRead)->Arg(100)->Unit(benchmark::kMicrosecond);
void BM_ReplyParseOnly(benchmark::State& state) {
  const std::string body = replyText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(body));
}
BENCHMARK(BM_ReplyParseOnly)->Arg(100)->Unit(benchmark::kMicrosecond);
void BM_DisplayWrite(benchmark::State& state) {
  auto order = fromJsonText<std::shared_ptr<Order>>(replyText(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(toJsonText(*order));
}
BENCHMARK(BM_DisplayWrite)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelth

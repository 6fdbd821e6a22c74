// The staff POS's batch changes, before and after the request: the four
// batch lists for 50 selected parts of a 100-line order (each line with two
// modifiers, a special request and a combo part), and the selection rebuilt
// from the reply after a quantity and a note change. Target: tens of
// microseconds each.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "records/wire/update_detail_request.h"
#include "services/order/selection_parts.h"

namespace kelth {
namespace {

std::shared_ptr<Order> bigOrder() {
  auto order = std::make_shared<Order>();
  order->id = "o-1";
  for (int s = 0; s < 4; ++s) {
    auto seat = std::make_shared<OrderSeat>();
    seat->seat = s;
    for (int i = 0; i < 25; ++i) {
      const std::string id = "d-" + std::to_string(s * 25 + i);
      auto line = std::make_shared<OrderDetail>();
      line->id = id;
      line->menuItemID = 1000 + i;
      line->quantity = 2;
      for (int m = 0; m < 2; ++m) {
        OrderModifierDetail modifier;
        modifier.id = id + "-m" + std::to_string(m);
        modifier.modifierItemID = 200 + m;
        modifier.quantity = 1;
        line->modifierList.push_back(modifier);
      }
      OrderSpecialRequest request;
      request.id = id + "-s";
      line->specialRequestList.push_back(request);
      OrderComboDetail combo;
      combo.id = id + "-c";
      combo.menuItemID = 70;
      combo.quantity = 1;
      line->comboDetailsList.push_back(combo);
      seat->detailsList.push_back(line);
    }
    order->seatList.push_back(seat);
  }
  return order;
}

// 50 parts over every other line, of the kinds in turn; the first a line.
std::vector<SelectedDetailItem> selection(const Order& order) {
  static const char* kinds[] = {"detail", "modifier", "special_request", "combo_detail", "combo_modifier"};
  std::vector<SelectedDetailItem> parts;
  const OrderLines lines = allLines(order);
  for (int i = 0; i < 50; ++i) {
    const auto& line = lines[std::size_t(i * 2)];
    SelectedDetailItem part;
    part.type = kinds[i % 5];
    part.detailId = *line->id;
    if (part.type == "detail") part.detail = line;
    part.modifierDetailId = *line->id + "-m0";
    part.specialRequestId = *line->id + "-s";
    part.comboDetailId = *line->id + "-c";
    parts.push_back(part);
  }
  return parts;
}

void BM_FourBatchLists(benchmark::State& state) {
  const auto order = bigOrder();
  const auto parts = selection(*order);
  for (auto _ : state) {
    const OrderLines all = allLines(*order);
    const OrderLines seat = seatLines(*order, 0);
    benchmark::DoNotOptimize(quantityUpdates(all, parts, std::nullopt, true));
    benchmark::DoNotOptimize(priceUpdates(seat, parts, 2.5));
    benchmark::DoNotOptimize(noteUpdates(seat, parts, "no salt", 0.5));
    benchmark::DoNotOptimize(deleteUpdates(all, parts, std::string("amy"), std::nullopt));
  }
}
BENCHMARK(BM_FourBatchLists)->Unit(benchmark::kMicrosecond);

void BM_SelectionRebuild(benchmark::State& state) {
  const auto order = bigOrder();
  const auto parts = selection(*order);
  for (auto _ : state) {
    benchmark::DoNotOptimize(selection_parts::afterQuantity(*order, parts));
    benchmark::DoNotOptimize(selection_parts::refreshedLines(*order, parts));
  }
}
BENCHMARK(BM_SelectionRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelth

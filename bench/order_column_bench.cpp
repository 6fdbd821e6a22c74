// What the order line list costs after a reply: the rows of an order of 100
// lines (each with two modifiers and a special request) over the sample
// store, built again when the held order is replaced, with one line
// selected. A frame is 16 ms; this should be a small part of one.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/store/store_order_lookup.h"
#include "standin/sample_store_data.h"
#include "ui/pos/order_column/order_detail_list_model.h"

namespace kelth {
namespace {

struct Keys : Translator {
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

std::shared_ptr<Order> bigOrder(int lines) {
  auto order = std::make_shared<Order>();
  order->id = "o-1";
  order->orderType = "stay";
  order->tableName = "T4";
  for (int s = 0; s < 2; ++s) {
    auto seat = std::make_shared<OrderSeat>();
    seat->seat = s;
    for (int i = 0; i < lines / 2; ++i) {
      auto line = std::make_shared<OrderDetail>();
      line->id = "d-" + std::to_string(s) + "-" + std::to_string(i);
      line->menuID = 1;
      line->menuItemID = 1003;
      line->quantity = 1 + i % 3;
      line->subtotalAmount = 16.5;
      line->sendStatus = i % 2 ? "sent" : "new";
      for (int m = 0; m < 2; ++m) {
        OrderModifierDetail modifier;
        modifier.id = *line->id + "-m" + std::to_string(m);
        modifier.modifierItemID = m ? 212 : 222;
        modifier.quantity = 1;
        modifier.subtotalAmount = m ? 3.0 : 0.0;
        line->modifierList.push_back(modifier);
      }
      OrderSpecialRequest request;
      request.id = *line->id + "-r";
      request.prefix = "No";
      request.requestID = 232;
      line->specialRequestList.push_back(request);
      seat->detailsList.push_back(line);
    }
    order->seatList.push_back(seat);
  }
  return order;
}

void BM_LineListRebuildAfterReply(benchmark::State& state) {
  QTemporaryDir dir;
  auto storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  auto store = std::make_shared<StoreData>();
  DataPtr data = fromJson<DataPtr>(standin::sampleStoreData());
  store->setMenuTables(DataService::buildMenuTables(data));
  store->setCachedData(data);
  StoreOrderLookup lookup(store, storage, std::make_shared<Keys>());
  Holders holders(HolderDeps{storage, store, {}, {}});
  CurrentOrder current;
  OrderColumnDeps deps;
  deps.currentOrder = &current;
  deps.holders = &holders;
  deps.lookup = &lookup;
  deps.store = store;
  deps.storage = storage;
  OrderDetailListModel model(deps);
  const auto reply = bigOrder(int(state.range(0)));
  SelectedDetailItem selected;
  selected.type = item_type::kDetail;
  selected.detailId = "d-1-7";
  holders.selectedDetailItems.set({selected});
  for (auto _ : state) {
    current.set(reply->copyWith());  // a new order object, as every reply is
    benchmark::DoNotOptimize(model.count());
  }
  state.counters["rows"] = double(model.count());
}
BENCHMARK(BM_LineListRebuildAfterReply)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelth

#pragma once

// The order-taking page's parts against the stand-in local server with the
// sample store loaded: a screenshot bench (window context, engine) whose
// branch is stored and whose store data is loaded, and the page's services.

#include <QUrl>

#include <memory>
#include <string>

#include "app/taking_order_wiring.h"
#include "app/window_context.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/options/option_controllers.h"
#include "ui/pos/taking_order/taking_order_controller.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth::testing {

inline QUrl takingOrderQml(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/taking_order/%1.qml").arg(name)); }

struct TakingOrderBed {
  ScreenshotBench bench;
  WindowContext& ctx;

  explicit TakingOrderBed(std::string mode = "pos") : bench(std::move(mode)), ctx(bench.context()) {
    const Json data = standin::sampleStoreData();
    StoredRecords(*bench.bed().storage).setBranch(fromJson<Branch>(data["branches"][0]));
    bench.bed().storage->setCompanyId(data["company"]["id"].get<std::string>());
    bench.bed().storage->setBranchId(data["branches"][0]["id"].get<std::string>());
    loaded = runTask(ctx.dataService()->getDataFromPos());
  }

  // The window's own wiring; tests replace what they script.
  TakingOrderDeps deps() { return takingOrderDeps(ctx); }

  // The menu side's context over this window, with scripted dialogs and actions.
  OptionsContext optionsContext(std::shared_ptr<TakingOrderDialogs> dialogs, std::shared_ptr<OptionActions> actions) {
    OptionsContext c;
    c.holders = ctx.holders();
    c.currentOrder = ctx.currentOrder();
    c.store = ctx.storeData();
    c.storage = ctx.storage();
    c.actions = std::move(actions);
    c.dialogs = std::move(dialogs);
    c.lookup = &ctx.orderLookup();
    c.translator = ctx.translations();
    return c;
  }

  std::vector<std::string> paths(const std::string& method, const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : bench.bed().server.requestsTo(method, path)) out.push_back(r.path);
    return out;
  }

  bool loaded = false;
};

}  // namespace kelth::testing

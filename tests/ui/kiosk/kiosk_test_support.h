#pragma once

// A kiosk shell against the stand-in local server with the sample store (its
// kiosk settings hold start and banner pictures): the window's context,
// virtual time, and the window's DialogService answered from the test.

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/kiosk_shell_wiring.h"
#include "app/window_context.h"
#include "core/http_test_support.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/start_order_controller.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

class KioskBed {
 public:
  explicit KioskBed(bool storeBranch = true) : bed("kiosk") {
    context = sampleWindowContext(bed, storeBranch);
    deps = kioskShellDeps(*context, &timers);
    deps.watchTouches = false;
    // Nothing beyond loopback: a closed port unless a test names its cloud.
    deps.onlineOrderHost = "http://127.0.0.1:1";
  }

  KioskShell& make() {
    shell = std::make_unique<KioskShell>(deps);
    return *shell;
  }
  // Made, started and settled on its first screen, the start screen's store
  // load ended: a test's change of the cached store data would otherwise be
  // replaced when that load lands (late on a slow machine).
  KioskShell& start() {
    make().start();
    settle();
    settleStartLoad();
    return *shell;
  }
  // Settles while the start screen on top still loads the store.
  void settleStartLoad() {
    settleUntil([&] {
      auto* start = nav().top<StartOrderController>();
      return !start || !start->loading();
    });
  }
  Navigator& nav() { return shell->navigator(); }
  KioskIdle& idle() { return shell->idle(); }
  DialogService& dialogs() { return context->dialogs(); }

  void loadStore() { ASSERT_TRUE(testing::waitFor(context->dataService()->getDataFromPos())); }
  // A new order of that type, the current one.
  std::string createOrder(const char* type = "to go") {
    CreateOrderRequest r;
    r.orderType = type;
    const auto order = runTask(context->orderServiceProvider()->createOrder(r));
    return order ? order->id : std::string();
  }
  Json* storedOrder(const std::string& id) {
    for (Json& o : bed.server.store().table("orders")) {
      if (o.value("id", "") == id) return &o;
    }
    return nullptr;
  }
  // The remote log's lines, in order.
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    const Json& log = bed.server.store().table("log");
    if (!log.is_array()) return out;
    for (const Json& l : log) {
      const Json& line = l["line"];
      out.push_back(line.is_string() ? line.get<std::string>() : line.value("message", line.dump()));
    }
    return out;
  }
  // Whether the remote log holds `message` (each line is prefixed by the terminal).
  bool logged(const std::string& message) {
    for (const std::string& line : logLines()) {
      if (line.size() >= message.size() + 2 && line.compare(line.size() - message.size(), message.size(), message) == 0)
        return true;
    }
    return false;
  }
  std::size_t requestCount(const char* method, const std::string& path) {
    return bed.server.requestsTo(method, path).size();
  }
  // The body url of the top dialog ("" for none).
  QString topDialog() {
    const QVariantList all = dialogs().dialogs();
    return all.isEmpty() ? QString() : all.back().toMap().value("url").toString();
  }

  void settle(std::chrono::milliseconds by = std::chrono::milliseconds(0)) { settleOn(timers, by); }
  bool settleUntil(const std::function<bool()>& done, int ms = 5000) { return settleUntilOn(timers, done, ms); }

  HttpTestBed bed;
  std::unique_ptr<WindowContext> context;
  VirtualTimers timers;
  KioskShellDeps deps;
  std::unique_ptr<KioskShell> shell;
};

}  // namespace kelth::testing

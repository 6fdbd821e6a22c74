#pragma once

// A tablet shell against the stand-in local server with the sample store:
// the window's context in the stored mode "tablet_order" with a local server
// chosen, virtual time, the window's DialogService answered from the test,
// an event channel to the stand-in's event socket for this terminal and the
// picture stand-in for the branch logos.

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tablet_shell_wiring.h"
#include "app/window_context.h"
#include "core/event/udp_event_manager.h"
#include "core/http_test_support.h"
#include "core/settings/local_storage.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"
#include "standin/standin_reply.h"
#include "support/image_server.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/tablet_idle.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

// The bed's device id.
inline constexpr const char* kTabletDevice = "till-7";

class TabletBed {
 public:
  explicit TabletBed(bool storeBranch = true, const char* mode = "tablet_order")
      : bed(mode), events(standin::randomEventKey()) {
    context = sampleWindowContext(bed, storeBranch);
    bed.server.replyWith("POST", "/api/log/error", standin::StandinReply::empty(200));
    events.attachTo(bed.server);
    EventChannelInputs in{QStringLiteral("127.0.0.1"), bed.server.port(), QString::fromLatin1(kTabletDevice),
                          QStringLiteral("c-1001"), QStringLiteral("b-2001")};
    manager = std::make_unique<UdpEventManager>([in] { return in; }, events.key());
    deps = tabletShellDeps(*context, &timers);
    deps.events = manager.get();
    deps.watchTouches = false;
    // The branch logos from the picture stand-in; the access code's clock virtual.
    deps.logoBaseUrl = "http://127.0.0.1:" + std::to_string(images.port);
    deps.clockMs = [this] { return nowMs; };
    // Nothing beyond loopback: a closed port unless a test names the cloud stand-in.
    deps.onlineOrderHost = "http://127.0.0.1:1";
    bed.storage->setEnableLocalServer(true);
  }
  ~TabletBed() {
    shell.reset();
    manager.reset();
  }

  tablet::TabletShell& make() {
    shell = std::make_unique<tablet::TabletShell>(deps);
    return *shell;
  }
  // Made, started and settled past Home.
  tablet::TabletShell& start() {
    make().start();
    settle();
    return *shell;
  }
  // Made, started and on the start page with the store data loaded.
  tablet::TabletShell& startLoaded() {
    start();
    EXPECT_TRUE(settleUntil([&] { return context->storeData()->cachedData() != nullptr; }));
    settle();
    return *shell;
  }
  void connectEvents() {
    testing::waitFor(manager->startWebSocket());
    ASSERT_TRUE(manager->isOpen());
    ASSERT_TRUE(settleUntil([&] { return events.clientCount() == 1; }));
  }
  // An event for this terminal.
  void push(const char* kind, const std::string& text = "") { events.pushEvent(kind, "c-1001", {kTabletDevice}, text); }

  Navigator& nav() { return shell->navigator(); }
  tablet::TabletIdle& idle() { return shell->idle(); }
  DialogService& dialogs() { return context->dialogs(); }
  Holders& holders() { return *context->holders(); }
  OrderService& orders() { return *context->orderServiceProvider(); }
  // The working mode of the tablet settings.
  void setMode(const char* mode) {
    TabletOrderSetting s = holders().tabletOrderMode.value();
    s.mode = mode;
    holders().tabletOrderMode.set(s);
  }

  // A new order, the current one.
  std::string createOrder(const char* type = "to go") {
    CreateOrderRequest r;
    r.orderType = type;
    const auto order = runTask(orders().createOrder(r));
    return order ? order->id : std::string();
  }
  Json* storedOrder(const std::string& id) {
    for (Json& o : bed.server.store().table("orders")) {
      if (o.value("id", "") == id) return &o;
    }
    return nullptr;
  }
  bool logged(const std::string& message) {
    const Json& log = bed.server.store().table("log");
    if (!log.is_array()) return false;
    for (const Json& l : log) {
      const Json& line = l["line"];
      const std::string text = line.is_string() ? line.get<std::string>() : line.value("message", line.dump());
      if (text.size() >= message.size() && text.compare(text.size() - message.size(), message.size(), message) == 0)
        return true;
    }
    return false;
  }
  std::size_t requestCount(const char* method, const std::string& path) {
    return bed.server.requestsTo(method, path).size();
  }
  // The body url of the top dialog ("" for none), and every open one's.
  QString topDialog() {
    const QVariantList all = dialogs().dialogs();
    return all.isEmpty() ? QString() : all.back().toMap().value("url").toString();
  }
  QStringList openDialogs() {
    QStringList out;
    for (const QVariant& d : dialogs().dialogs()) out << d.toMap().value("url").toString();
    return out;
  }

  void settle(std::chrono::milliseconds by = std::chrono::milliseconds(0)) { settleOn(timers, by); }
  bool settleUntil(const std::function<bool()>& done, int ms = 5000) { return settleUntilOn(timers, done, ms); }

  HttpTestBed bed;
  ImageServer images;
  std::int64_t nowMs = 1'800'000'000'000;
  standin::EventStandin events;
  std::unique_ptr<UdpEventManager> manager;
  std::unique_ptr<WindowContext> context;
  VirtualTimers timers;
  tablet::TabletShellDeps deps;
  std::unique_ptr<tablet::TabletShell> shell;
};

}  // namespace kelth::testing

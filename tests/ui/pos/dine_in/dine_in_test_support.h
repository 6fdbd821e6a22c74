#pragma once

// The dine-in page against the stand-ins: a window context on the stand-in
// local server with the sample store (the order column's bed), the card
// terminal stand-ins and the cloud on 127.0.0.1; the passcode, the yes/no
// questions, the body dialogs, the tip dialog and the routes are scripted
// and recorded.

#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dine_in_wiring.h"
#include "services/staff/staff_service.h"
#include "payments/card_order/payment_terminal_service.h"
#include "standin/cloud_standin.h"
#include "standin/dejavoo_terminal.h"
#include "standin/pax_terminal.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/dine_in/dine_in_page_controller.h"
#include "ui/pos/taking_order/taking_order_params.h"
#include "tests/ui/support/terminal_standin_support.h"

namespace kelth::testing {

class NoWaitTimers : public TimerSource {
 public:
  // Drops the delay but still goes through Qt's event loop: the callback runs on a later turn, not
  // inside this call, and needs a running loop.
  void singleShot(std::chrono::milliseconds, std::function<void()> fire) override { QTimer::singleShot(0, std::move(fire)); }
};

struct DineInBed {
  struct Asked {
    std::vector<StaffPermission> rights;
    bool checkCurrentStaff = false;
  };
  struct Pushed {
    std::string how;  // "push", "replace", "result"
    std::string route;
    QVariant argument;
  };

  DineInBed()
      : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {
    pax.listen();
    dejavoo.listen();
    cloud.listen();
    const TerminalContext t = standInTerminals(column.bench.bed().env(), pax.port(), &terminalTimers, dejavoo.port());
    terminals = std::make_unique<PaymentTerminalService>(t);
    Staff mia;
    mia.id = 7;
    mia.nickName = "Mia";
    signIn(mia);
  }

  HttpTestBed& http() { return column.bench.bed(); }
  WindowContext& context() { return column.context(); }
  standin::LocalStore& store() { return http().server.store(); }
  void signIn(const Staff& member) { context().staffServiceProvider()->setStaff(member); }

  // Each call returns a fresh struct, but all of them share this bed's queues and records, so two
  // pages on one bed take answers from the same queues.
  DineInPageDeps deps(const std::string& area = "dinein") {
    DineInPageDeps d;
    d.floor.areaType = area;
    d.floor.env = http().env();
    d.floor.store = context().storeData();
    d.floor.storage = http().storage;
    d.floor.holders = context().holders();
    d.floor.dialogs = column.alerts;
    d.floor.bodyDialogs = &column.dialogs;
    // Recorded like a plain push, so the order of `pushed` also covers orders opened from the
    // floor.
    d.floor.openOrder = [this](const TakingOrderParams& p) { pushed.push_back({"push", "/taking-order", QVariant::fromValue(p)}); };
    // Assigns the whole struct, so it has to come before the single overrides below or it would
    // undo them.
    d.services = dineInServices(context());
    d.services.dialogs = column.alerts;
    d.services.terminals = terminals.get();
    d.services.cloudHost = cloud.baseUrl().toStdString();
    d.services.print = nullptr;
    // Nothing in the body suspends, so the question is recorded and its answer taken before the
    // caller gets the task back.
    d.services.confirmDialog = [this](std::string title, std::string text) -> QCoro::Task<std::optional<bool>> {
      questions.push_back(title + "|" + text);
      co_return next(confirms);
    };
    d.services.confirmAlert = [this](std::string text) -> QCoro::Task<std::optional<bool>> {
      questions.push_back("alert|" + text);
      co_return next(confirms);
    };
    d.services.tipDialog = [this](TipAdjustRequest r) -> QCoro::Task<std::optional<TipAdjustDialogResult>> {
      tipRequests.push_back(r);
      std::optional<TipAdjustDialogResult> out;
      if (!tips.empty()) {
        out = tips.front();
        tips.pop_front();
      }
      co_return out;
    };
    d.timers = &timers;
    d.askStaff = [this](std::vector<StaffPermission> rights, bool check) -> QCoro::Task<std::optional<Staff>> {
      asked.push_back({rights, check});
      std::optional<Staff> out;
      if (!members.empty()) {
        out = members.front();
        members.pop_front();
      }
      co_return out;
    };
    d.push = [this](const std::string& r, const QVariant& a) { pushed.push_back({"push", r, a}); };
    d.replace = [this](const std::string& r, const QVariant& a) { pushed.push_back({"replace", r, a}); };
    // Unlike the queued answers, routeResult is not used up: every call returns it until the test
    // changes it.
    d.pushForResult = [this](const std::string& r, const QVariant& a) -> QCoro::Task<std::optional<QVariant>> {
      pushed.push_back({"result", r, a});
      co_return routeResult;
    };
    return d;
  }
  std::unique_ptr<DineInPageController> page(const std::string& area = "dinein") {
    return std::make_unique<DineInPageController>(deps(area));
  }

  // An order put into the stand-in, loaded as the preview loads it (not locked).
  std::shared_ptr<const Order> preview(Json order) {
    // Copied out first, because the order is moved from on the next line.
    const std::string id = order["id"].get<std::string>();
    store().table("orders")[id] = std::move(order);
    auto loaded = ::kelth::testing::waitFor(context().orderServiceProvider()->getOrderById(id, false));
    // Forgets the loading traffic, so later checks see just what the test itself causes.
    http().server.clearRequests();
    return loaded;
  }
  // The requests to the local server, log lines left out.
  std::vector<std::string> requests() { return column.requestLines(); }
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (const auto& r : http().server.drivenRequests()) out.push_back(r.method + " " + r.path);
    return out;
  }
  std::string lockedOrder() { return column.lockedOrder(); }
  Staff member(const char* nick, std::int64_t id = 8) {
    Staff s;
    s.id = id;
    s.nickName = nick;
    return s;
  }
  // An empty queue reads like a queued nullopt: {true, nullopt} gives true, then nullopt from
  // there on.
  static std::optional<bool> next(std::deque<std::optional<bool>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }

  ColumnBed column;
  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  standin::DejavooTerminal dejavoo;
  standin::CloudStandin cloud;
  NoWaitTimers terminalTimers;
  std::unique_ptr<PaymentTerminalService> terminals;
  ManualTimers timers;
  std::deque<std::optional<Staff>> members;
  std::vector<Asked> asked;
  std::deque<std::optional<bool>> confirms;
  std::vector<std::string> questions;
  std::deque<std::optional<TipAdjustDialogResult>> tips;
  std::vector<TipAdjustRequest> tipRequests;
  std::vector<Pushed> pushed;
  std::optional<QVariant> routeResult;
};

}  // namespace kelth::testing

#pragma once

// The order column against the stand-in local server: a window context with
// the sample store (plus void reasons and the branch's delay-send and
// order-by-seat settings), a sample order, scripted dialogs, a scripted
// rights gate and timers the test fires.

#include <QCoreApplication>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window_context.h"
#include "core/event/timer_source.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "services/store/store_order_lookup.h"
#include "services/tables/after_order_navigation.h"
#include "services/tables/table_services.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/sample_store_data.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_rights_gate.h"
#include "support/wait_for.h"
#include "ui/pos/order_column/action_panel_controller.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/order_column/order_column_deps.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth::testing {

// Body dialogs for tests: each open is recorded and answered by the next
// scripted answer (none once the script runs out), which may first drive
// the controller the dialog was opened with.
class ScriptedBodyDialogs : public BodyDialogs {
 public:
  using Answer = std::function<std::optional<QVariant>(const BodyDialog&)>;

  // An answer that works the dialog's controller through its own awaited
  // steps (a request under "done") before answering; taken before `answers`.
  using Driven = std::function<QCoro::Task<std::optional<QVariant>>(const BodyDialog&)>;

  OpenedDialog open(BodyDialog dialog) override { return {DialogHandle{}, answerOf(std::move(dialog))}; }
  QCoro::Task<std::optional<QVariant>> answerOf(BodyDialog dialog) {
    opened.push_back(dialog);
    if (!driven.empty()) {
      Driven next = std::move(driven.front());
      driven.pop_front();
      co_return co_await next(dialog);
    }
    if (answers.empty()) co_return std::nullopt;
    Answer next = std::move(answers.front());
    answers.pop_front();
    co_return next(dialog);
  }
  void answer(std::optional<QVariant> value) {
    answers.push_back([value](const BodyDialog&) { return value; });
  }
  template <class Controller>
  static Controller* controllerOf(const BodyDialog& d) {
    return qobject_cast<Controller*>(d.properties.value("controller").value<QObject*>());
  }
  std::vector<QString> bodies() const {
    std::vector<QString> out;
    for (const auto& d : opened) out.push_back(d.body);
    return out;
  }

  std::deque<Answer> answers;
  std::deque<Driven> driven;
  std::vector<BodyDialog> opened;
};

class ManualTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    pending.push_back({delay, std::move(fire)});
  }
  void fireAll() {
    auto due = std::move(pending);
    pending.clear();
    for (auto& p : due) p.second();
  }
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> pending;
};

class RecordingNavigator : public AfterOrderNavigator {
 public:
  void pop() override { moves.push_back("pop"); }
  void replaceWith(const AfterOrderPage& page) override { moves.push_back("replace " + page.route); }
  void pushAlone(const std::string& route) override { moves.push_back("alone " + route); }
  std::vector<std::string> moves;
};

// What the action panel's batch and discount roads were asked.
struct RecordedLineActions {
  std::vector<std::string> calls;
  LineActions actions() {
    LineActions a;
    a.updatePosQuantity = [this](std::string type) -> QCoro::Task<> {
      calls.push_back("quantity " + type);
      co_return;
    };
    a.updatePosPrice = [this](double price) -> QCoro::Task<> {
      calls.push_back("price " + std::to_string(price));
      co_return;
    };
    a.deletePosItems = [this](std::optional<std::string> reason) -> QCoro::Task<> {
      calls.push_back(reason ? "delete reason=" + *reason : "delete");
      co_return;
    };
    a.setItemComp = [this]() -> QCoro::Task<> {
      calls.push_back("itemComp");
      co_return;
    };
    a.setOrderComp = [this]() -> QCoro::Task<> {
      calls.push_back("orderComp");
      co_return;
    };
    a.updatePosDiscounts = [this](DiscountSurcharge d) -> QCoro::Task<> {
      calls.push_back("posDiscount " + d.type);
      co_return;
    };
    a.discount = [this](DiscountSurcharge d) -> QCoro::Task<> {
      calls.push_back("discount " + d.type);
      co_return;
    };
    return a;
  }
};

// A dine-in order at T4 for two guests: the shared seat with a noodle soup
// (two modifiers, a special request on one, a note) and a lunch combo (a
// main with a modifier and a special request, a priced drink); seat 1 with sent
// dumplings (a special request, a discount) and a deleted line; seat 2 with
// a coke. Seats arrive unsorted.
Json sampleOrderJson(const std::string& id = "order-500", const std::string& number = "500");

// Store data extras the column reads: void reasons, delay send, order by seat.
void addColumnStoreExtras(Json& data);

struct ColumnBed {
  explicit ColumnBed(std::string mode = "pos");

  OrderColumnDeps deps();
  // Puts the order into the stand-in and opens it (locked) as the current order.
  std::shared_ptr<const Order> openOrder(const Json& order);
  std::shared_ptr<const Order> openSample() { return openOrder(sampleOrderJson()); }
  // An order of the stand-in as it now stands.
  Json storedOrder(const std::string& id);
  std::string lockedOrder();
  std::vector<std::string> requestLines();
  // Selects one part as a tap on the list would.
  SelectedDetailItem lineItem(const std::string& lineId);

  WindowContext& context() { return bench.context(); }
  Holders& holders() { return *context().holders(); }
  OrderService& orders() { return *context().orderServiceProvider(); }

  ScreenshotBench bench;
  std::shared_ptr<ScriptedDialogs> alerts = std::make_shared<ScriptedDialogs>();
  ScriptedBodyDialogs dialogs;
  ScriptedRightsGate gate;
  ManualTimers timers;
  RecordingNavigator navigator;
  std::vector<std::string> pushedRoutes;
  std::vector<std::pair<QString, QString>> asked;  // number popups: title, type
  std::deque<std::optional<double>> numbers;
  std::vector<std::string> noteTitles;  // note dialogs: the title key
  std::deque<std::optional<NoteEntry>> notes;
  std::unique_ptr<RoutingSubscribe> routing;
};

}  // namespace kelth::testing

#pragma once

// What the order column's controllers work with: the window's order
// service and holders, the store data, the dialogs and the rights gate.
// The composition root fills it from the window context; tests fill it from
// a stand-in bed with scripted dialogs and a scripted gate.

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "ui/controls/order/action_panel_deps.h"
#include "ui/pos/shell/pos_route_args.h"  // CustomerInfoEntree, shared with the route

namespace kelth {

class BodyDialogs;
class FutureAction;
class CurrentOrder;
class DelaySendService;
class Dialogs;
class LocalStorage;
class OrderLookup;
class OrderService;
class PosTerminalSettings;
class RightsGate;
class StaffService;
class StoreData;
class TimerSource;
class PartyService;
class KitchenService;
class RoutingSubscribe;
class AfterOrderNavigator;
struct Customer;
struct Holders;

struct CustomerInfoRequest {
  std::optional<CustomerInfoEntree> entree;  // delivery or pickup
  bool createNewOrder = false;
  std::shared_ptr<Customer> customer;  // fills the form at first; none: empty
};

// AskNumber, NoteEntry and AskNote are the shared order-taking asks.

struct OrderColumnDeps {
  OrderService* orders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<const LocalStorage> storage;
  const PosTerminalSettings* terminalSettings = nullptr;  // none: showSendTime off
  std::shared_ptr<Dialogs> alerts;                        // failure alerts
  BodyDialogs* dialogs = nullptr;
  RightsGate* gate = nullptr;
  const StaffService* staff = nullptr;  // the signed-in member (the employee discount)
  TimerSource* timers = nullptr;  // the Qt event loop when none
  AskNumber askNumber;            // nothing is asked while unset
  AskNote askNote;                // nothing is asked while unset
  HttpEnvironmentPtr env;  // for requests of a fresh API handle (the other order of a transfer)
  const PartyService* parties = nullptr;
  KitchenService* kitchen = nullptr;
  const DelaySendService* delaySend = nullptr;  // none: the delayed-send dialog sends nothing
  std::function<DateTime()> clock;               // none: the local clock
  const RoutingSubscribe* routing = nullptr;
  AfterOrderNavigator* navigator = nullptr;
  // Pushes a route of the shell ("/payment").
  std::function<void(std::string route)> pushRoute;
  // The maker's cloud customer; none when absent or the look-up failed.
  std::function<QCoro::Task<std::shared_ptr<Customer>>(std::string customerId)> customerById;
  // The customer page pushed as a route; the customer confirmed, none when left.
  std::function<QCoro::Task<std::shared_ptr<Customer>>(CustomerInfoRequest)> openCustomerInfo;
  // One action per tap across the column: a tap on any guarded control while
  // one runs starts nothing. The column shares one among its parts.
  std::shared_ptr<FutureAction> guard;

  // The shared action panel's deps, its seams filled with the POS dialogs.
  operator ActionPanelDeps() const;
};

// `deps` with a guard of their own when none was given.
OrderColumnDeps withGuard(OrderColumnDeps deps);

}  // namespace kelth

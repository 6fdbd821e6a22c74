#pragma once

// The void of a paid or open order, shared by the dine-in page and the order
// lists: under the busy overlay it locks the order, voids each card
// transaction on the terminal that made it (stopping at the first refusal),
// records each void and prints its slip, voids the order with printing (or,
// for a reopen, reopens it), refunds the order's house-account payments once
// the order changed, and unlocks. Every exit dismisses the overlay; no exit leaves the order
// locked.

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/org/staff.h"

namespace kelth {

class CreditCardService;
class Dialogs;
class LocalStorage;
class OrderService;
class PaymentTerminalService;
class PrintService;
class Translator;
struct CcTransactionResponse;
struct HouseAccountTransaction;
struct Order;

struct VoidWorkflowDeps {
  HttpEnvironmentPtr env;
  OrderService* orders = nullptr;  // the held order is the one voided
  CreditCardService* creditCards = nullptr;
  const PaymentTerminalService* terminals = nullptr;
  PrintService* print = nullptr;  // none: no slips
  std::shared_ptr<LocalStorage> storage;
  std::string cloudHost;  // "" for the build's back-office cloud
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<const Translator> translator;
  std::function<DateTime()> clock;  // none: now, local
};

struct VoidRequest {
  std::string orderId;
  std::string reason;
  // The member the gate named for the void; none: the signed-in one.
  std::optional<Staff> authorisedBy;
  enum class End { VoidOrder, Reopen };
  End end = End::VoidOrder;
};

// What the void does with a stored card transaction: void it on its
// terminal, count it done (already void), or leave it (a refund).
enum class CardVoidStep { Void, Done, Skip };
CardVoidStep cardVoidStep(const CcTransactionResponse& transaction);
// Whether a stored card transaction names everything its terminal void needs.
bool voidableOnTerminal(const CcTransactionResponse& transaction);
// One refund per house-account payment of the order that names its customer.
std::vector<std::shared_ptr<HouseAccountTransaction>> houseAccountRefunds(const Order& order,
                                                                          const LocalStorage* storage,
                                                                          const DateTime& now);

// True when the order was voided (or reopened); false when a card void or
// the order's void was refused, or the lock gave no order (the order stays
// open). A
// failed local-server call ends it with that call's error, unlocked.
QCoro::Task<bool> runVoidWorkflow(VoidWorkflowDeps deps, VoidRequest request);

}  // namespace kelth

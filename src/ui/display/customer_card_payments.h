#pragma once

// The customer-display window's card charges and their records, owned by the
// window rather than by the card flow page: a charge goes on when a message
// from the staff POS replaces the page, and its approval is still recorded.
//
// Approvals the local server has not recorded are held per order (memory
// only: they hold card data) and recorded by the next attempt instead of a
// new charge; a sale the terminal never answered keeps its reference for
// that order and amount, so the next charge asks with it and the terminal
// finds the first sale.

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment_ptr.h"
#include "core/record.h"
#include "payments/notifier/pending_approvals.h"
#include "records/wire/payment_result.h"

namespace kelth {
class PaymentTerminalService;
struct Order;
}  // namespace kelth

namespace kelth::display {

struct HeldCardApproval {
  PaymentResponse response;
  double surcharge = 0;
  std::string terminalType;
  double amount = 0;  // what was charged, tip included
  bool logged = false;
};

struct CustomerCardPaymentsDeps {
  const PaymentTerminalService* terminals = nullptr;  // none: every charge fails
  // POST of the record body; an order only for a 200, none for another
  // 2xx; throws when the call failed.
  std::function<QCoro::Task<std::shared_ptr<Order>>(Json)> payCreditCard;
  // One remote-log error line; not awaited.
  std::function<void(const std::string&)> remoteLog;
  // Milliseconds since the epoch; none: the system clock.
  std::function<std::int64_t()> nowMs;
};

// The window's deps: records through `env`'s local-server client without
// its failure alert (the card flow tells the guest), log lines on `env`.
CustomerCardPaymentsDeps cardPaymentsDeps(HttpEnvironmentPtr env, const PaymentTerminalService* terminals);

// The record body: every key of the response's JSON in order, "signature"
// replaced by the guest's (or null), then the reference keys, the surcharge
// and the terminal type.
Json cardRecordBody(const PaymentResponse& response, const std::optional<std::string>& signature, double surcharge,
                    const std::string& terminalType);

class CustomerCardPayments : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kNoTerminal = "Credit card terminal have not setup in terminal setting";

  explicit CustomerCardPayments(CustomerCardPaymentsDeps deps, QObject* parent = nullptr);

  // The terminal reference of a charge at `ms`: of the first 13 digits the
  // last 12, as an integer in lower-case hexadecimal.
  static std::string referenceOf(std::int64_t ms);

  // A charge or a record runs; nothing else starts meanwhile.
  bool busy() const { return m_busy; }

  struct Charge {
    std::string orderId;
    double amount = 0;  // the order's total and the surcharge
    double tip = 0;
    double surcharge = 0;
    std::string terminalType;
  };
  // One sale on the terminal. An approval is held for its order at once;
  // when `page` is gone by then, it is recorded here without signature.
  // Refused (a failed result) while busy.
  QCoro::Task<PaymentResult> charge(Charge charge, QPointer<QObject> page);

  std::optional<HeldCardApproval> held(const std::string& orderId) const;
  // Records the held approval of the order; the order the server answered,
  // none when it did not record it (the approval stays held and is logged
  // once for the office). Refused (none) while busy.
  QCoro::Task<std::shared_ptr<Order>> recordHeld(std::string orderId, std::optional<std::string> signature);

  // The reference a charge of that order and amount would ask with.
  std::string nextReference(const std::string& orderId, std::int64_t amountCents) const;

 Q_SIGNALS:
  void busyChanged();

 private:
  void setBusy(bool busy);
  QCoro::Task<std::shared_ptr<Order>> record(std::string orderId, std::optional<std::string> signature);
  void logNotRecorded(const std::string& orderId, HeldCardApproval& held);
  std::int64_t now() const;

  CustomerCardPaymentsDeps m_deps;
  std::map<std::string, HeldCardApproval> m_held;
  UnansweredSales m_unanswered;
  bool m_busy = false;
};

}  // namespace kelth::display

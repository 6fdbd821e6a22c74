#include "ui/pos/dine_in/void_workflow.h"

#include <exception>
#include <map>
#include <sstream>
#include <iomanip>

#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/card_order/payment_terminal_service.h"
#include "printing/print_service.h"
#include "records/customer/house_account.h"
#include "records/customer/terminal_identity.h"
#include "records/order/order.h"
#include "records/wire/cc_transaction_response.h"
#include "services/cloud/cloud_service.h"
#include "services/order/order_lock.h"
#include "services/order/order_service.h"

namespace kelth {

namespace {

std::string voidText(const VoidWorkflowDeps& d, const std::string& key,
                     const std::map<std::string, std::string>& values = {}) {
  return d.translator ? d.translator->tr(key, values) : key;
}

std::string lastFourOf(const std::string& card) {
  return card.size() > 4 ? card.substr(card.size() - 4) : card;
}

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string moneyText(double amount) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << amount;
  return out.str();
}

}  // namespace

CardVoidStep cardVoidStep(const CcTransactionResponse& t) {
  // Only a sale still standing moves money back; a void is done already and
  // a refund is money out that a void would not undo.
  if (t.status == "Void") return CardVoidStep::Done;
  if (t.status != "Approved" && t.status != "Pending Adjust") return CardVoidStep::Skip;
  return CardVoidStep::Void;
}

bool voidableOnTerminal(const CcTransactionResponse& t) {
  // The terminal's own number is optional: a Dejavoo void goes by the reference.
  return present(t.creditTerminalType) && present(t.terminalIP) && !t.POSReferenceNumber.empty();
}

std::vector<std::shared_ptr<HouseAccountTransaction>> houseAccountRefunds(const Order& order,
                                                                          const LocalStorage* storage,
                                                                          const DateTime& now) {
  const TerminalIdentity terminal = storage ? TerminalIdentity::fromStorage(*storage) : TerminalIdentity{};
  std::vector<std::shared_ptr<HouseAccountTransaction>> out;
  for (const PaymentDetail& p : order.paymentList) {
    if (p.paymentType != "house account" || p.customerID.value_or("").empty()) continue;
    out.push_back(HouseAccountTransaction::refundTransaction(*p.customerID, order.id, order.getOrderNumber(), p.paidAmount,
                                                             terminal, now));
  }
  return out;
}

QCoro::Task<bool> runVoidWorkflow(VoidWorkflowDeps deps, VoidRequest request) {
  const std::shared_ptr<Dialogs> dialogs = deps.dialogs;
  const OrderLock lock(deps.env);
  if (dialogs) dialogs->showLoading(voidText(deps, "voidOrder.voiding"), MaskType::Black);
  bool locked = false;
  std::exception_ptr failure;
  bool done = false;
  try {
    const std::shared_ptr<Order> order = co_await lock.lock(request.orderId);
    locked = order != nullptr;
    if (locked) {
      bool refused = false;
      bool cardsBack = false;  // money went back on a card in this road
      std::vector<CcTransactionResponse> transactions;
      if (deps.creditCards) transactions = co_await deps.creditCards->getOrderCreditCardTransactions();
      for (const CcTransactionResponse& t : transactions) {
        // A retried void finds its earlier card voids done; the terminal
        // would refuse them again and the order could never be voided.
        if (cardVoidStep(t) != CardVoidStep::Void) continue;
        // A record without its terminal or references cannot be voided there:
        // the order must not be voided over money still taken.
        bool voided = false;
        if (voidableOnTerminal(t) && deps.terminals)
          voided = co_await deps.terminals->voidCC(*t.creditTerminalType, t.terminalIP, t.POSReferenceNumber, t.RefNum);
        if (!voided) {
          if (dialogs) dialogs->showFailedAlert(voidText(deps, "voidOrder.fail", {{"cardNum", t.cardNum}}));
          refused = true;
          break;
        }
        cardsBack = true;
        const std::optional<CcTransactionResponse> recorded =
            co_await deps.creditCards->voidCC(t.POSReferenceNumber, request.authorisedBy);
        if (recorded) {
          if (dialogs) dialogs->showSuccessAlert(voidText(deps, "voidOrder.success", {{"cardNum", t.cardNum}}));
          if (deps.print) deps.print->printCreditCardTransaction(*recorded, false, 0, 0);
        } else {
          // Money went back on the card with no record of it: say so, and
          // leave a line for the reconciliation (no card data in it).
          if (dialogs)
            dialogs->showFailedAlert(voidText(deps, "voidOrder.unrecorded", {{"cardNum", lastFourOf(t.cardNum)}}));
          if (deps.env)
            co_await LogService(deps.env).error("card void not recorded: reference " + t.POSReferenceNumber +
                                               ", amount " + moneyText(t.totalAmount));
        }
      }
      if (!refused) {
        bool ended = false;
        std::exception_ptr endFailure;
        try {
          if (request.end == VoidRequest::End::VoidOrder) {
            ended = co_await deps.orders->deleteOrder(request.reason, true, request.authorisedBy);
          } else {
            co_await deps.orders->reopenOrder();
            ended = true;
          }
        } catch (...) {
          endFailure = std::current_exception();
        }
        if (!ended && cardsBack && dialogs) dialogs->showFailedAlert(voidText(deps, "voidOrder.cardsBackOrderOpen"));
        if (endFailure) std::rethrow_exception(endFailure);
        // The account is credited only for an order that changed, so a
        // retry after a refused void credits it once.
        if (ended) {
          const DateTime now = deps.clock ? deps.clock() : DateTime::nowLocal();
          auto refunds = houseAccountRefunds(*order, deps.storage.get(), now);
          if (!refunds.empty()) {
            const CloudService cloud = deps.cloudHost.empty() ? CloudService::forFlavour(deps.env)
                                                              : CloudService(deps.env, deps.cloudHost, deps.cloudHost);
            double total = 0;
            for (const auto& r : refunds) total += r->creditAdjustment;
            bool refunded = false;
            try {
              refunded = co_await cloud.newHouseAccountHistory(std::move(refunds));
            } catch (const std::exception&) {
              refunded = false;  // the cloud client showed why; said plainly below
            }
            if (!refunded) {
              if (dialogs) dialogs->showFailedAlert(voidText(deps, "voidOrder.refundNotSent"));
              if (deps.env)
                co_await LogService(deps.env).error("house-account refund not sent: order " + order->getOrderNumber() +
                                                   ", amount " + moneyText(total));
            }
          }
        }
        done = ended;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (locked) {
    try {
      co_await lock.unlock();
    } catch (const std::exception&) {
      // Reported by the client; the road has ended either way.
    }
  }
  if (dialogs) dialogs->dismiss();
  if (failure) std::rethrow_exception(failure);
  co_return done;
}

}  // namespace kelth

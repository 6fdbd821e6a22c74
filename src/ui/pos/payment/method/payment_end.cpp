#include "ui/pos/payment/method/payment_end.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <vector>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/notifier/payment_notifier.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/pos/payment/method/payment_completion_dialogs.h"

namespace kelth {

namespace {

bool endAutoSalesReceipt(const Data* data) {
  return data && data->printerSetting && data->printerSetting->autoSalesReceipt;
}

bool endAutoCleanTable(const Data* data) {
  return data && data->posOtherSetting && data->posOtherSetting->autoCleanTable.value_or(false);
}

}  // namespace

PaymentEnd::PaymentEnd(PaymentEndDeps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {
  if (m_deps.summaryHost && !m_deps.dialogs) {
    m_scope = std::make_unique<BodyDialogScope>(m_deps.summaryHost);
    BodyPaymentCompletionDialogs::Deps d;
    d.host = m_scope.get();
    d.alerts = m_deps.alerts;
    m_ownDialogs = std::make_unique<BodyPaymentCompletionDialogs>(std::move(d));
    m_deps.dialogs = m_ownDialogs.get();
  }
}

PaymentEnd::~PaymentEnd() {
  // The summary answers while its controller is still whole.
  if (m_scope) m_scope->closeAll();
}

void PaymentEnd::releaseOverlay() {
  if (!m_overlayUp) return;
  m_overlayUp = false;
  if (m_deps.alerts) m_deps.alerts->dismiss();
}

QCoro::Task<void> PaymentEnd::paid(bool overlayUp) {
  QPointer<PaymentEnd> self(this);
  m_overlayUp = overlayUp;
  struct Running {
    QPointer<PaymentEnd> self;
    ~Running() {
      if (!self) return;
      self->m_running = false;
      self->releaseOverlay();
    }
  };
  m_running = true;
  const Running running{self};
  PaymentNotifier* notifier = m_deps.notifier;
  const auto check = notifier ? notifier->value().order : nullptr;
  // A partial payment: the page shows the new balance.
  if (!check || check->orderStatus != "paid") co_return;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  PrintService* printer = m_deps.printer;
  if (endAutoSalesReceipt(data.get())) {
    startDetached(notifier->printInvoice(), "sales receipt of a paid check");
  } else {
    if (printer && check->changeAmount > 0) printer->openCashDrawer();
    std::vector<CcTransactionResponse> transactions;
    if (CreditCardService* cards = m_deps.cards) {
      try {
        transactions = co_await cards->getOrderCreditCardTransactions();
      } catch (const RequestError&) {
        // Reported by the client; no card slips.
      }
      if (!self) co_return;
    }
    if (printer)
      for (const CcTransactionResponse& t : transactions)
        printer->printCreditCardTransaction(t, false, check->subtotalAmount, check->totalTaxAmount);
  }
  // A single card tender was shown by the display's own road.
  if (m_deps.displayRelay && check->getPaymentString() != "Credit Card")
    startDetached(m_deps.displayRelay->showOrderOnSecondDisplay(check), "paid check on the display");
  co_await summaryAndMove();
}

QCoro::Task<void> PaymentEnd::summaryAndMove() {
  QPointer<PaymentEnd> self(this);
  PaymentNotifier* notifier = m_deps.notifier;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  const bool autoClean = endAutoCleanTable(data.get());
  if (autoClean && m_deps.party) {
    const PartyService* party = m_deps.party;
    try {
      co_await party->clearTable();
    } catch (const RequestError&) {
      // Reported by the interceptor; the summary shows all the same.
    }
    if (!self) co_return;
  }
  releaseOverlay();
  if (PaymentCompletionDialogs* dialogs = m_deps.dialogs) {
    CompletedPaymentController::Deps summary;
    summary.order = notifier->value().order;
    if (notifier->value().orders) summary.orders = *notifier->value().orders;
    summary.autoCleanTable = autoClean;
    summary.printer = m_deps.printer;
    summary.party = m_deps.party;
    co_await dialogs->completed(std::move(summary));
    if (!self) co_return;
  }

  std::vector<SimpleOrder> group;
  if (notifier->value().orders) group = *notifier->value().orders;
  const auto open = std::find_if(group.begin(), group.end(), [](const SimpleOrder& o) { return o.orderStatus == "open"; });
  const LockService locks(m_deps.env);
  if (open == group.end()) {
    // Every check paid, or none left open to take (a voided one): the payment is over.
    Q_EMIT settled();
    try {
      co_await locks.unlockOrder();
    } catch (const std::exception& e) {
      qInfo("payment: unlock failed: %s", e.what());  // the way off the page still runs
    }
    if (!self) co_return;
    if (m_deps.afterOrder) m_deps.afterOrder();
    co_return;
  }
  std::shared_ptr<Order> next;
  try {
    next = co_await locks.lockOrder(open->id);
  } catch (const std::exception& e) {
    qInfo("payment: lock of the next check failed: %s", e.what());
  }
  if (!self || !next) co_return;
  // The locked check is the one the order page, the split page and the
  // display read from now on, as when its strip card is tapped.
  if (m_deps.currentOrder) m_deps.currentOrder->set(next);
  notifier->setPayment(*next);
}

}  // namespace kelth

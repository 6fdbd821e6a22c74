/*
 * Finishes a paid card order: it reports the sale to the cloud, prints, shows the closing dialog
 * and releases the order. complete() and retry() both enter run(), which repeats
 * ProcessCardCharges() until it succeeds, the staff give up or something needed is missing.
 * Progress lives in m_pending, which holds the transactions once built and the next step to send,
 * so a repeat continues where the last attempt stopped. Printing starts only after m_pending is
 * cleared, and print failures are logged without stopping the flow. The object may be destroyed
 * during an await, hence the QPointer checks.
 */
#include "ui/pos/payment/card_order/card_order_completion.h"

#include <QLoggingCategory>
#include <QPointer>

#include <cmath>
#include <exception>

#include "core/constants/enums.h"
#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/tenders/gift_card_balance.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/customer/gift_card.h"
#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "records/wire/cc_transaction_response.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"

Q_LOGGING_CATEGORY(lcCardOrderCompletion, "kelth.cardorder")

namespace kelth {

namespace {

constexpr const char* kGiftCard = "gift card";
constexpr const char* kMembership = "membership";
constexpr const char* kHouseAccount = "house account";

const char* stepName(CardOrderCompletion::Step step) {
  switch (step) {
    case CardOrderCompletion::Step::GiftCards: return "adjustGiftCard";
    case CardOrderCompletion::Step::Rewards: return "newLoyaltyMemberHistory";
    case CardOrderCompletion::Step::HouseAccounts: return "newHouseAccountHistory";
    case CardOrderCompletion::Step::None: break;
  }
  return "none";
}

// Numbers of four characters or fewer come back whole.
std::string lastFour(const std::string& number) {
  return number.size() > 4 ? number.substr(number.size() - 4) : number;
}

// The card order stays this terminal's until the print of it read it.
QCoro::Task<> reprintAndRelease(CardOrderService* cards, PrintService* print) {
  // Takes the services as arguments and not the completion object, because it runs detached and
  // may outlast it. Without a print service it only releases the order.
  if (print) {
    try {
      co_await print->printCurrentCardOrder();
    } catch (const std::exception& e) {
      qCWarning(lcCardOrderCompletion) << "card order reprint failed:" << e.what();
    }
  }
  // Placed after the catch, so a failed print still releases the order.
  co_await cards->unlockOrder();
}

// Balances are compared as whole cents, so tiny floating-point differences between two reads do
// not count as a change.
std::int64_t cardCents(double amount) { return std::llround(amount * 100); }

// The cards' balances as the cloud holds them now, on a client that reports
// nothing (none: not read).
QCoro::Task<std::map<std::string, std::optional<double>>> giftCardBalances(
    HttpEnvironmentPtr env, std::string host, std::vector<std::shared_ptr<GiftCardTransaction>> loads) {
  std::map<std::string, std::optional<double>> out;
  for (const auto& load : loads) {
    // One lookup per card number, even when several lines load the same card.
    if (!load || out.count(load->cardNumber)) continue;
    const GiftCardBalance read = co_await lookUpGiftCardBalance(env, host, load->cardNumber);
    // A failed lookup is kept as none and not as 0, because giftCardLoadsDue() treats an unknown
    // balance differently from an empty card.
    out[load->cardNumber] = read.kind == GiftCardBalance::Kind::Found ? std::optional<double>(read.balance) : std::nullopt;
  }
  co_return out;
}

}  // namespace

CardCharges buildCardCharges(const CardOrder& order, std::int64_t staffId, const TerminalIdentity& terminal,
                             const DateTime& now, const std::function<std::string()>& newId) {
  CardCharges out;
  // The type belongs to the order and not to the line, so at most one of the three lists is
  // filled. Any other type leaves them all empty, and nothing is sent.
  for (const auto& line : order.detailsList) {
    if (!line) continue;
    if (order.cardOrderType == kGiftCard) {
      auto t = std::make_shared<GiftCardTransaction>();
      t->cardNumber = line->cardNumber;
      // Gift cards use the line's total, while the two customer types below use its subtotal.
      t->amt = line->totalAmount;
      t->balance = line->totalAmount;
      t->issueBy = staffId;
      // New card or reload, the cloud takes it as a top-up.
      t->topUpCard(terminal, now);
      out.giftCards.push_back(std::move(t));
    } else if (order.cardOrderType == kMembership) {
      auto r = std::make_shared<RewardTransaction>();
      r->customerID = order.customerID.value_or("");
      r->prepaidAmt = line->subtotalAmount;
      r->orderID = order.id;
      r->setAsProcessFill2(terminal, now, newId ? newId : std::function<std::string()>(newUuidV4));
      out.rewards.push_back(std::move(r));
    } else if (order.cardOrderType == kHouseAccount) {
      auto h = std::make_shared<HouseAccountTransaction>();
      h->customerID = order.customerID.value_or("");
      h->orderID = order.id.value_or("");
      h->creditAdjustment = line->subtotalAmount;
      h->payOffTransaction(terminal, now);
      out.houseAccounts.push_back(std::move(h));
    }
  }
  return out;
}

std::optional<std::string> missingForCardCharges(const CardOrder& order, std::optional<std::int64_t> staffId) {
  // Has to run before buildCardCharges(), which would otherwise put an empty customer ID into the
  // transactions without complaint. An empty ID counts as missing, just like an absent one.
  const bool forCustomer = order.cardOrderType == kMembership || order.cardOrderType == kHouseAccount;
  if (forCustomer && order.customerID.value_or("").empty()) return "cardOrderPayment.missingCustomer";
  if (order.cardOrderType == kGiftCard && !staffId) return "cardOrderPayment.missingStaff";
  return std::nullopt;
}

CardOrderCompletion::CardOrderCompletion(CardOrderCompletionDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {}

CardOrderCompletion::~CardOrderCompletion() = default;

std::optional<std::string> CardOrderCompletion::pendingCardOrderId() const {
  if (!m_pending) return std::nullopt;
  return m_pending->cardOrderId;
}

const CardCharges* CardOrderCompletion::keptCharges() const {
  // Points into m_pending, so the pointer is good only until the pending order is reset or
  // replaced.
  return m_pending && m_pending->charges ? &*m_pending->charges : nullptr;
}

QString CardOrderCompletion::text(const char* key) const {
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

QCoro::Task<bool> CardOrderCompletion::complete(CardOrder order) {
  // One run at a time: a second call while an await is open returns false and changes nothing.
  if (m_running) co_return false;
  const std::string id = order.id.value_or("");
  // A later card order does not take over what an earlier one kept.
  if (m_pending && m_pending->cardOrderId != id) m_pending.reset();
  m_order = std::move(order);
  // If the same order already waits, its built transactions and next step are kept. Starting over
  // would build new ones and could report the sale twice.
  if (!m_pending) m_pending = Pending{id, std::nullopt, Step::GiftCards, {}, false};
  co_return co_await run();
}

QCoro::Task<bool> CardOrderCompletion::retry() {
  if (m_running || !m_pending) co_return false;
  co_return co_await run();
}

QCoro::Task<bool> CardOrderCompletion::run() {
  QPointer<CardOrderCompletion> self(this);
  m_running = true;
  for (;;) {
    const bool sent = co_await ProcessCardCharges();
    if (!self) co_return false;
    if (sent) break;
    // Nothing was sent: the alert said what to fix.
    if (m_missing || !m_deps.dialogs) {
      // m_pending stays, so retry() can start again once the cause is fixed.
      m_running = false;
      co_return false;
    }
    // True means the second button, retry. The loop then goes back to ProcessCardCharges(), which
    // resumes at the failed step.
    const bool again = co_await m_deps.dialogs->notice(text("cardOrderPayment.cloudRetry"), text("cancel"),
                                                       text("cardOrderPayment.retry"));
    if (!self) co_return false;
    if (!again) {
      // m_running stays set while the log line is sent, so retry() is refused until that has
      // finished.
      co_await logAbandoned();
      if (self) m_running = false;
      co_return false;
    }
  }
  // The cloud has taken everything by now. Clearing this before printing means a later retry()
  // finds nothing to send again.
  m_pending.reset();
  m_failed = Step::None;
  co_await printAfterPayment();
  if (!self) co_return false;
  co_await showPaymentCompleteDialog();
  if (self) m_running = false;
  co_return true;
}

QCoro::Task<bool> CardOrderCompletion::ProcessCardCharges() {
  QPointer<CardOrderCompletion> self(this);
  if (!m_pending) m_pending = Pending{m_order.id.value_or(""), std::nullopt, Step::GiftCards, {}, false};
  // Tells run() how a false result came about: a missing customer or staff member ends the run,
  // while a failed send offers a retry.
  m_missing = false;
  // Built on the first attempt only, so each later attempt sends the same IDs, amounts and dates.
  if (!m_pending->charges) {
    std::optional<std::int64_t> staffId;
    if (m_deps.staff && m_deps.staff->staff()) staffId = m_deps.staff->staff()->id;
    if (const auto missing = missingForCardCharges(m_order, staffId)) {
      m_missing = true;
      if (m_deps.dialogs) m_deps.dialogs->showFailedAlert(text(missing->c_str()));
      co_return false;
    }
    const TerminalIdentity terminal = m_deps.storage ? TerminalIdentity::fromStorage(*m_deps.storage) : TerminalIdentity{};
    const DateTime now = m_deps.clock ? m_deps.clock() : DateTime::nowLocal();
    // The 0 is used only for order types that do not need a staff ID; a gift-card order without
    // one has already returned above.
    m_pending->charges = buildCardCharges(m_order, staffId.value_or(0), terminal, now, m_deps.newId);
  }
  // A copy, so the lists passed to the cloud calls do not hang on m_pending while a call is
  // awaited.
  const CardCharges charges = *m_pending->charges;
  const CloudService cloud = m_deps.cloudHost.empty() ? CloudService::forFlavour(m_deps.env)
                                                      : CloudService(m_deps.env, m_deps.cloudHost, m_deps.cloudHost);
  // next moves on only after a success. If Rewards fails, the next attempt starts at Rewards and
  // does not repeat GiftCards.
  while (m_pending->next != Step::None) {
    const Step step = m_pending->next;
    bool sent = false;
    try {
      // An empty list sends nothing and succeeds.
      if (step == Step::GiftCards) {
        // None means that the balances could not settle what is due. sent then stays false and the
        // step counts as failed, so nothing goes out on a guess.
        const auto due = co_await giftCardLoadsDue();
        if (!self) co_return false;
        // An empty list sends nothing: every card took its load already.
        if (due && due->empty()) sent = true;
        else if (due) sent = co_await cloud.adjustGiftCard(*due);
      }
      if (step == Step::Rewards) sent = co_await cloud.newLoyaltyMemberHistory(charges.rewards);
      if (step == Step::HouseAccounts) sent = co_await cloud.newHouseAccountHistory(charges.houseAccounts);
    } catch (const std::exception& e) {
      // A refused reply was shown by the client; a request it could not
      // build was logged there.
      qCWarning(lcCardOrderCompletion) << stepName(step) << "failed:" << e.what();
    }
    if (!self) co_return false;
    if (!sent) {
      // Kept for failedStep() and for the remote log line if the staff give up.
      m_failed = step;
      co_return false;
    }
    m_pending->next = step == Step::GiftCards ? Step::Rewards
                      : step == Step::Rewards ? Step::HouseAccounts
                                              : Step::None;
  }
  co_return true;
}

QCoro::Task<std::optional<std::vector<std::shared_ptr<GiftCardTransaction>>>> CardOrderCompletion::giftCardLoadsDue() {
  QPointer<CardOrderCompletion> self(this);
  const std::vector<std::shared_ptr<GiftCardTransaction>> loads = m_pending->charges->giftCards;
  // Membership and house-account orders have no loads, so they skip the balance lookups.
  if (loads.empty()) co_return loads;
  const std::string host = m_deps.cloudHost.empty() ? backOfficeBaseUrl() : m_deps.cloudHost;
  const auto now = co_await giftCardBalances(m_deps.env, host, loads);
  if (!self || !m_pending) co_return std::nullopt;
  // Balances and flag are stored before the send, because afterwards it may be unclear whether the
  // cloud took the loads. The first attempt returns all loads, even for cards whose balance could
  // not be read.
  if (!m_pending->giftCardsSentOnce) {
    m_pending->giftCardsBefore = now;
    m_pending->giftCardsSentOnce = true;
    co_return loads;
  }
  // A retry: the reply of the send before may have been lost after the cloud
  // took the loads. A card still at its balance before takes its loads again;
  // one whose balance moved took them.
  std::vector<std::shared_ptr<GiftCardTransaction>> due;
  for (const auto& load : loads) {
    const auto before = m_pending->giftCardsBefore.find(load->cardNumber);
    if (before == m_pending->giftCardsBefore.end() || !before->second) {
      due.push_back(load);  // not known before the first send: as it was
      continue;
    }
    const auto after = now.find(load->cardNumber);
    // Known before but not readable now: nothing is sent, the retry asks again.
    if (after == now.end() || !after->second) co_return std::nullopt;
    // A card at 20.00 before a load of 50.00 is sent again if it still reads 20.00 (2000 cents
    // both times) and skipped if it reads 70.00. Loads sharing a card number get the same
    // comparison, so they are resent or skipped together.
    if (cardCents(*after->second) == cardCents(*before->second)) due.push_back(load);
  }
  co_return due;
}

QCoro::Task<void> CardOrderCompletion::printAfterPayment() {
  const std::shared_ptr<const Data> data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  const bool receipt = data && data->printerSetting && data->printerSetting->autoSalesReceipt;
  // Members are copied into locals before the first await, because this method does not check
  // afterwards whether the object still exists; run() does.
  CardOrderService* cards = m_deps.cardOrders;
  CreditCardService* creditCards = m_deps.creditCards;
  PrintService* print = m_deps.print;
  const std::string id = m_order.id.value_or("");
  const double subtotal = m_order.subtotalAmount;
  try {
    // Either the receipt or the card slips print, not both. The receipt needs getOrder() to return
    // an order first, and the slips need an order ID to look up.
    if (receipt) {
      if (cards && print && co_await cards->getOrder()) co_await print->printCurrentCardOrder();
    } else if (creditCards && print && !id.empty()) {
      const std::vector<CcTransactionResponse> slips = co_await creditCards->getCardOrderCreditCardTransactions(id);
      for (const CcTransactionResponse& slip : slips) print->printCreditCardTransaction(slip, false, subtotal, 0);
    }
  } catch (const std::exception& e) {
    // Shown by the client where the server refused; the dialog still follows.
    qCWarning(lcCardOrderCompletion) << "card order print failed:" << e.what();
  }
}

QCoro::Task<void> CardOrderCompletion::showPaymentCompleteDialog() {
  QPointer<CardOrderCompletion> self(this);
  if (!m_deps.dialogs) co_return;
  const CardOrder& o = m_order;
  const std::optional<PaymentCompleteDialogSelection> answer =
      co_await m_deps.dialogs->paymentComplete(o.totalAmount, o.paidAmount, o.getPaymentString(), o.changeAmount);
  // Without an answer the order is not released here and openMain is not called, though run()
  // still returns true.
  if (!self || !answer) co_return;
  CardOrderService* cards = m_deps.cardOrders;
  bool reprint = false;
  if (*answer == PaymentCompleteDialogSelection::PRINT && cards) {
    try {
      // A reprint needs the order to be fetched again. If that fails, only the print is dropped;
      // the release and the move to the main page still happen.
      reprint = co_await cards->getOrder() != nullptr;
    } catch (const std::exception& e) {
      qCWarning(lcCardOrderCompletion) << "card order fetch for the reprint failed:" << e.what();
    }
    if (!self) co_return;
  }
  // Detached so that openMain does not wait for the printer. The release follows the print inside
  // that task, since the print reads the order this terminal still holds.
  if (cards) startDetached(reprintAndRelease(cards, reprint ? m_deps.print : nullptr), "card order release");
  if (m_deps.openMain) m_deps.openMain();
}

QCoro::Task<void> CardOrderCompletion::logAbandoned() {
  std::string line = "card order " + m_order.id.value_or("?") + " is paid but its cloud update was not sent: " +
                     stepName(m_failed) + " failed";
  std::string cards;
  for (const auto& detail : m_order.detailsList) {
    if (!detail || detail->cardNumber.empty()) continue;
    // Only the last four characters of each card number go into the remote log. Two cards would
    // read "; cards ending 1234, 5678".
    cards += (cards.empty() ? "" : ", ") + lastFour(detail->cardNumber);
  }
  if (!cards.empty()) line += "; cards ending " + cards;
  if (!m_deps.env) co_return;
  try {
    // A failed log call is caught here, so giving up still ends with a plain false from run().
    co_await LogService(m_deps.env).error(std::move(line));
  } catch (const std::exception& e) {
    qCWarning(lcCardOrderCompletion) << "remote log failed:" << e.what();
  }
}

}  // namespace kelth

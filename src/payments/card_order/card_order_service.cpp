/*
 * Runs card orders: most methods pass straight to the card order API, while payByCard drives a
 * whole card sale. That sale first charges at the terminal, then records the approval with the
 * server, and either step can end without a clear answer. Approvals not yet recorded and
 * references of unanswered sales are therefore kept in memory per card order, and the next
 * payByCard on that order resumes from them instead of charging again. This state lives in a
 * shared object, so it lasts as long as the service or a running tender holds it.
 */
#include "payments/card_order/card_order_service.h"

#include <map>
#include <set>

#include "api/api_service.h"
#include "api/card_order_api.h"
#include "api/credit_card_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/authoriser.h"
#include "payments/card_order/payment_terminal_service.h"
#include "payments/notifier/pending_approvals.h"
#include "payments/terminal/payment_terminal_api.h"

namespace kelth {

using CardOrderPtr = CardOrderService::CardOrderPtr;

// Shared with running card tenders, which may outlive the service.
struct CardOrderService::CardTenders {
  // Approvals the terminal gave whose recording is not settled; an entry makes the next payByCard
  // skip the terminal.
  std::map<std::string, std::shared_ptr<PaymentResponse>> pending;  // by card order id
  // References of sales whose outcome must be asked again at the terminal.
  UnansweredSales unanswered;  // by card order id and amount
  // Card order ids with a payByCard in progress.
  std::set<std::string> running;
};

CardOrderService::CardOrderService(CardOrderServiceDeps deps)
    : m_deps(std::move(deps)), m_tenders(std::make_shared<CardTenders>()) {
  // The terminal side keeps an environment of its own if it was given one, and otherwise shares
  // the service's.
  if (!m_deps.terminals.env) m_deps.terminals.env = m_deps.env;
}

// Defined here, where ApiService is a complete type that m_api can delete.
CardOrderService::~CardOrderService() = default;

// Created at the first request and reused from then on, so it keeps the environment given to it at
// that moment.
const ApiService& CardOrderService::api() {
  if (!m_api) m_api = std::make_unique<ApiService>(m_deps.env);
  return *m_api;
}

// The create methods differ in the type text they send; the house account and membership ones also
// name the customer.
QCoro::Task<CardOrderPtr> CardOrderService::createGiftCardOrder(std::string staff) {
  return api().cardOrder().createOrder(std::move(staff), "gift card");
}

QCoro::Task<CardOrderPtr> CardOrderService::createCertificateOrder(std::string staff) {
  return api().cardOrder().createOrder(std::move(staff), "certificate");
}

QCoro::Task<CardOrderPtr> CardOrderService::createHouseAccountOrder(std::string staff, std::string customerId,
                                                                    std::string customerName,
                                                                    std::string customerPhone) {
  return api().cardOrder().createOrder(std::move(staff), "house account", std::move(customerId),
                                       std::move(customerName), std::move(customerPhone));
}

QCoro::Task<CardOrderPtr> CardOrderService::createMembershipOrder(std::string staff, std::string customerId,
                                                                  std::string customerName,
                                                                  std::string customerPhone) {
  return api().cardOrder().createOrder(std::move(staff), "membership", std::move(customerId),
                                       std::move(customerName), std::move(customerPhone));
}

QCoro::Task<CardOrderPtr> CardOrderService::createGiftCardDetail(std::string cardNumber, double reloadAmount) {
  return api().cardOrder().createGiftCardDetail(std::move(cardNumber), reloadAmount);
}

QCoro::Task<CardOrderPtr> CardOrderService::createCertificateDetail(std::int64_t certificateId) {
  return api().cardOrder().createCertificateDetail(certificateId);
}

QCoro::Task<CardOrderPtr> CardOrderService::createHouseAccountDetail(double balance, double reloadAmount,
                                                                     double creditLimit) {
  return api().cardOrder().createHouseAccountDetail(balance, reloadAmount, creditLimit);
}

QCoro::Task<CardOrderPtr> CardOrderService::createMembershipDetail(double balance, double reloadAmount) {
  return api().cardOrder().createMembershipDetail(balance, reloadAmount);
}

QCoro::Task<CardOrderPtr> CardOrderService::setCardDetailQuantity(std::string detailId, std::int64_t quantity) {
  return api().cardOrder().setCardDetailQuantity(std::move(detailId), quantity);
}

QCoro::Task<CardOrderPtr> CardOrderService::setCardDetailPriceOverride(std::string detailId, double amount) {
  return api().cardOrder().setCardDetailPriceOverride(std::move(detailId), amount);
}

QCoro::Task<CardOrderPtr> CardOrderService::removeExtraneousGiftCardDetails() {
  return api().cardOrder().removeExtraneousGiftCardDetails();
}

// Takes a card order id, which the detail, tip and payment calls around it do not.
QCoro::Task<CardOrderPtr> CardOrderService::lockOrder(std::string cardOrderId) {
  return api().cardOrder().lockOrder(std::move(cardOrderId));
}

QCoro::Task<bool> CardOrderService::unlockOrder() { return api().cardOrder().unlockOrder(); }

QCoro::Task<CardOrderPtr> CardOrderService::getOrder() { return api().cardOrder().getOrder(); }

QCoro::Task<bool> CardOrderService::setCardOrderTips(double tips) { return api().cardOrder().setCardOrderTips(tips); }

QCoro::Task<bool> CardOrderService::setCardOrderCashTips(double tips) {
  return api().cardOrder().setCardOrderCashTips(tips);
}

// The void carries the authorising member's nick name, or the signed-in member's when nobody else
// authorised it.
QCoro::Task<bool> CardOrderService::voidCardOrder(std::string voidReason, std::optional<Staff> authorisedBy) {
  return api().cardOrder().voidCardOrder(authoriserName(m_deps.staff, authorisedBy), std::move(voidReason));
}

QCoro::Task<std::vector<CardOrderPtr>> CardOrderService::getGiftCardOrders(DateTime start) {
  return api().cardOrder().getGiftCardOrders(start);
}

QCoro::Task<CardOrderPtr> CardOrderService::payCardOrderCash(double amount) {
  return api().cardOrder().payCardOrderCash(amount);
}

QCoro::Task<CardOrderPtr> CardOrderService::payCardOrderCitcon(double amount) {
  return api().cardOrder().payCardOrderCitcon(amount);
}

QCoro::Task<CardOrderPtr> CardOrderService::PayCardOrderCoupon(CouponPaymentResponse coupon) {
  return api().cardOrder().payCardOrderCoupon(coupon);
}

// Records a response the caller already has, with none of the keeping and retrying that payByCard
// does.
QCoro::Task<CardOrderPtr> CardOrderService::payCardOrderCreditCard(PaymentResponse response) {
  return api().cardOrder().payCardOrderCreditCard(std::move(response));
}

QCoro::Task<CardOrderPtr> CardOrderService::payCardOrderGiftCard(std::string cardNumber, double amount) {
  return api().cardOrder().payCardOrderGiftCard(std::move(cardNumber), amount);
}

QCoro::Task<CardOrderPtr> CardOrderService::payCardOrderHouseComp(std::string reason, double amount) {
  return api().cardOrder().payCardOrderHouseComp(std::move(reason), amount);
}

QCoro::Task<CardOrderPtr> CardOrderService::payCardOrderMembership(std::int64_t staffId, std::string customerId,
                                                                   double amount) {
  return api().cardOrder().payCardOrderMembership(staffId, std::move(customerId), amount);
}

QCoro::Task<CardOrderPtr> CardOrderService::payCardOrder3rdParty(std::string accountName, double amount) {
  return api().cardOrder().payCardOrder3rdParty(std::move(accountName), amount);
}

std::string CardOrderService::translated(const char* key, const char* english) const {
  if (!m_deps.terminals.translator) return english;
  const std::string t = m_deps.terminals.translator->tr(key);
  // A translator returns the key itself when no file knows it, so an equal text means "not
  // translated" and the English one is used.
  return t == key ? english : t;
}

void CardOrderService::logError(std::string line) const {
  // Detached, so the caller does not wait for the log line; without an environment nothing is
  // logged.
  if (m_deps.env) startDetached(LogService(m_deps.env).error(std::move(line)), "card order log line");
}

// True while an approval waits to be recorded, which includes the time payByCard is still posting
// it.
bool CardOrderService::hasPendingApproval(const std::string& cardOrderId) const {
  return m_tenders->pending.count(cardOrderId) > 0;
}

namespace {

void showFailure(const std::shared_ptr<Dialogs>& dialogs, const std::string& text) {
  if (dialogs) dialogs->showFailedAlert(text);
}

std::string failureText(const PaymentResult& result) {
  // A success gets here only when its response is missing; its message would not describe a
  // failure, so the general text is shown.
  if (result.success || result.message.empty()) return CardOrderService::kUnknownError;
  return result.message;
}

// Decides the fate of the pending entry: Yes and Refused remove it, Kept leaves it for the next
// payByCard.
enum class Recorded { Yes, Kept, Refused };

// Records the approval. Kept when the reply was lost or the server failed
// (posted again, with the same reference, by the next card tender); refused
// when the server answered it is no record (a 4xx or no card order).
QCoro::Task<std::pair<Recorded, CardOrderPtr>> recordApproval(CardOrderApi api, std::shared_ptr<Dialogs> dialogs,
                                                              std::shared_ptr<PaymentResponse> approval) {
  try {
    CardOrderPtr order = co_await api.payCardOrderCreditCard(*approval);
    // A reply without a card order counts as an answer, so the approval is refused rather than
    // posted again.
    if (order) co_return std::pair{Recorded::Yes, std::move(order)};
    co_return std::pair{Recorded::Refused, CardOrderPtr{}};
  } catch (const MissingTerminalSettings&) {
    // Shown here, and the approval stays kept, since missing settings say nothing about whether
    // the server would take it.
    showFailure(dialogs, PaymentTerminalApi::kNotSetUp);
  } catch (const std::exception& e) {
    // The interceptor showed it.
    if (isRecordRefused(e)) co_return std::pair{Recorded::Refused, CardOrderPtr{}};
  }
  // Reached when it is unknown whether the server has the record, or when nothing could be sent.
  co_return std::pair{Recorded::Kept, CardOrderPtr{}};
}

}  // namespace

// Returns the updated card order, or null when nothing was recorded. A null does not mean the card
// was not charged: the approval may be kept, which hasPendingApproval tells. The amount that can
// be resumed is the total, so 20.00 with a tip of 3.00 is looked up as 2300 cents.
QCoro::Task<CardOrderPtr> CardOrderService::payByCard(std::string cardOrderId, double amount, double tip,
                                                      std::string reference, bool dineinOverride) {
  // Holding the shared state here keeps the maps alive across the waits, for the release guard as
  // well.
  const auto tenders = m_tenders;
  const auto dialogs = m_deps.dialogs;
  const CardOrderApi cardOrders = api().cardOrder();
  const PaymentTerminalService terminal(m_deps.terminals);

  // A second call for the same order while one is waiting returns null with no message, so a
  // double tap cannot charge twice.
  if (!tenders->running.insert(cardOrderId).second) co_return CardOrderPtr{};
  // Frees the order id on every way out, exceptions included; an id left behind would block card
  // payment of that order.
  struct Release {
    std::shared_ptr<CardTenders> tenders;
    std::string id;
    ~Release() { tenders->running.erase(id); }
  } release{tenders, cardOrderId};

  std::shared_ptr<PaymentResponse> approval;
  // The card has been charged already, so the kept approval is posted as it is. This call's
  // amount, tip and reference are not used, and the terminal setting is not checked.
  if (const auto kept = tenders->pending.find(cardOrderId); kept != tenders->pending.end()) {
    approval = kept->second;
  } else {
    // An approval that could not be recorded would be lost: charge nothing.
    if (terminal.storedSettingUnreadable()) {
      logError("card order sale: refused, the stored card terminal setting does not read");
      showFailure(dialogs, translated(TerminalDriver::kSettingUnreadKey, TerminalDriver::kSettingUnreadText));
      co_return CardOrderPtr{};
    }
    // Tested after the unreadable case, which has a message of its own.
    if (!terminal.hasStoredSetting()) {
      showFailure(dialogs, PaymentTerminalApi::kNotSetUp);
      co_return CardOrderPtr{};
    }
    // A sale the terminal did not answer is asked again with its reference,
    // so the terminal finds it instead of charging anew.
    const std::int64_t grossCents = MathUtils::addCents(MathUtils::toCents(amount), MathUtils::toCents(tip));
    // The kept reference wins over the caller's. Only the total counts: 21.00 with a tip of 2.00
    // is also 2300 cents and finds the sale of 20.00 and 3.00.
    if (const auto unanswered = tenders->unanswered.find(cardOrderId, grossCents)) {
      reference = *unanswered;
    } else if (reference.empty()) {
      // Made before the sale, so that it is known even if the terminal never answers.
      reference = terminal.newReference();
    }
    const PaymentResult result = co_await terminal.payCC(reference, amount, tip, dineinOverride);
    // Checked before success, because silence is neither an approval nor a decline and the card
    // may have been charged.
    if (result.unanswered) {
      tenders->unanswered.keep(cardOrderId, grossCents, reference);
      showFailure(dialogs, translated(TerminalDriver::kSilentKey, TerminalDriver::kSilentText));
      co_return CardOrderPtr{};
    }
    // Any answer, a decline too, settles the earlier question, so the next try is a new sale and
    // not a repeat of this reference.
    tenders->unanswered.clear(cardOrderId);
    if (!result.success || !result.response) {
      showFailure(dialogs, failureText(result));
      co_return CardOrderPtr{};
    }
    approval = result.response;
    // Stored before the server is asked, so the approval is still there if the recording fails.
    tenders->pending[cardOrderId] = approval;
  }

  auto [recorded, order] = co_await recordApproval(cardOrders, dialogs, approval);
  // The card is charged but the server has no record, so the case is logged and shown to the
  // staff.
  if (recorded == Recorded::Refused) {
    logError(refusedApprovalLine(approval->ecrRefNum, approval->totalAmount.value_or(0), approval->cardNum));
    showFailure(dialogs, translated(kApprovedRefusedKey, kApprovedRefusedText));
    // The retry on that amount asks the terminal with the same reference,
    // which finds this sale instead of charging again.
    if (approval->ecrRefNum && !approval->ecrRefNum->empty())
      tenders->unanswered.keep(cardOrderId, MathUtils::toCents(approval->totalAmount.value_or(0)), *approval->ecrRefNum);
  }
  // Comes after the reference was kept above. With the entry gone, the next call goes to the
  // terminal again; a Kept approval stays and is only posted.
  if (recorded != Recorded::Kept) tenders->pending.erase(cardOrderId);
  // Null for Kept and Refused.
  co_return order;
}

}  // namespace kelth

/*
 * Takes one tender at a time from the payment state to the server. pay() wraps run(), which picks
 * the branch for the tender type, reads the typed value from the shared TenderInputs and passes it
 * to TenderPaymentService. Gift card, membership and house account ask the cloud first, while EBT
 * goes to the card terminal and then through PaymentService. Two memories per order, m_ebtAnswers
 * and m_unanswered, link an EBT attempt to the one before it, so their updates must keep their
 * order around the awaits.
 */
#include "payments/tenders/other_tenders.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

#include "core/detached_task.h"
#include "core/format/double_extension.h"
#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_service.h"
#include "payments/notifier/tender_inputs.h"
#include "payments/tenders/gift_card_balance.h"
#include "payments/tenders/tender_payment_service.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/customer/house_account.h"
#include "records/order/order.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_service.h"
#include "services/order/order_read_back.h"

namespace kelth {

namespace {

constexpr auto kBalanceToast = std::chrono::milliseconds(4000);
constexpr auto kFailedToast = std::chrono::milliseconds(3000);

std::int64_t cents(double amount) { return MathUtils::toCents(amount); }

void reset(TextHolder& holder) { holder.set(std::string()); }

// The terminal's failure as the EBT view says it.
const char* ebtFailureKey(const std::string& message) {
  // The messages are compared whole and case-sensitively: "Canceled" counts as cancelled,
  // "canceled" falls through to the general text.
  if (message == "ABORTED" || message == "Canceled") return "ccProcessing.ccCancelled";
  if (message == "POSLINK COMMUNICATION ERROR: CONNECT ERROR") return "ccProcessing.cantReach";
  return "ccProcessing.somthingWrong";
}

std::string balanceToast(double balance) {
  return "Insufficient funds, Account Balance $" + plainAmount(balance) + " is Paid.";
}

}  // namespace

// m_tenders is built from m_deps, not from the moved-from parameter. That works because the class
// declares m_deps first, and members are initialised in declaration order.
OtherTenders::OtherTenders(OtherTendersDeps deps)
    : m_deps(std::move(deps)),
      m_tenders(std::make_unique<TenderPaymentService>(m_deps.env, m_deps.currentOrder, m_deps.staff)) {
  // Filled in here because ebt() passes m_deps.terminals to PaymentTerminalApi as it stands.
  if (!m_deps.terminals.env) m_deps.terminals.env = m_deps.env;
  if (m_deps.cloudHost.empty()) m_deps.cloudHost = backOfficeBaseUrl();
}

// Defined here, where TenderPaymentService is a complete type; the header only forward-declares
// it, and the unique_ptr needs the full type to delete it.
OtherTenders::~OtherTenders() = default;

std::optional<PaymentDetail> OtherTenders::getGiftCardPayment(const Order& order, const std::string& cardNumber) {
  for (const auto& p : order.paymentList)
    if (p.paymentType == "gift card" && p.giftCardNumber == cardNumber) return p;
  return std::nullopt;
}

// Works in whole cents. With 25.00 to charge, 5.00 of it open tip, the open part is 2500 - 500 =
// 2000 cents: a comp of 25.00 is cut to 20.00, one of 12.00 stays 12.00.
double OtherTenders::compAmount(const Order& order, double amount) {
  const std::int64_t open = MathUtils::addCents(cents(order.getChargeAmount()), -cents(order.getTipsRemaining()));
  return MathUtils::fromCents(std::min(cents(amount), open));
}

std::string OtherTenders::duplicateGiftCardQuestion(double amountDue) {
  return "A membership payment is already associated with this order. How would you like to proceed with the new "
         "charge (" +
         DoubleExtension::toMoney(amountDue) + ")?";
}

// Needs both an entry in m_ebtAnswers and the same answer among the card road's pending approvals.
// An entry alone is not enough, since that approval may have left the pending list in the
// meantime.
bool OtherTenders::hasPendingEbt(const std::string& orderId) const {
  const auto it = m_ebtAnswers.find(orderId);
  return it != m_ebtAnswers.end() && m_deps.payments &&
         m_deps.payments->pendingApprovals().findAnswer(orderId, it->second.get());
}

CloudService OtherTenders::cloud() const { return CloudService(m_deps.env, m_deps.cloudHost, m_deps.cloudHost); }

std::string OtherTenders::text(const char* key) const {
  return m_deps.translator ? m_deps.translator->tr(key) : std::string(key);
}

// A key that comes back unchanged counts as untranslated and gives the English text. Without a
// translator this is the outcome for keys that differ from their text.
std::string OtherTenders::text(const char* key, const char* english) const {
  const std::string t = text(key);
  return t == key ? english : t;
}

// Started detached, so a tender does not wait for its log line.
void OtherTenders::logInfo(std::string line) const {
  startDetached(LogService(m_deps.env).info(std::move(line)), "tender log line");
}

void OtherTenders::logError(std::string line) const {
  startDetached(LogService(m_deps.env).error(std::move(line)), "tender log line");
}

// A throw leaves run() before the line that resets the holder, so the typed value survives for
// another try. The comp note is the exception, being reset before its request.
// ChangeOutcomeUnknown has its own handler ahead of the general one, otherwise an unknown outcome
// could pass for a plain refusal.
QCoro::Task<bool> OtherTenders::pay(TenderTypeId type, OtherTender tender) {
  try {
    const bool done = co_await run(type, std::move(tender));
    co_return done;
  } catch (const ChangeOutcomeUnknown&) {
    // The tender may be recorded: the payment state reads the order before
    // it takes another.
    throw;
  } catch (const std::exception&) {
    // A refused request: the interceptor or the cloud client said so.
    co_return false;
  }
}

QCoro::Task<bool> OtherTenders::run(TenderTypeId type, OtherTender tender) {
  // m_deps.inputs is used without a check: it must be set, and must outlive the running task,
  // because holders are reset after the await.
  TenderInputs& in = *m_deps.inputs;
  TenderPaymentService& tenders = *m_tenders;
  const double amount = tender.amount;
  switch (type) {
    case TenderTypeId::voucher: {
      const bool sent = co_await tenders.makeVoucherPayment(in.voucher.value());
      if (sent) reset(in.voucher);
      co_return sent;
    }
    case TenderTypeId::certificate: {
      const bool sent = co_await tenders.makeCertificatePayment(in.certificates.value());
      if (sent) in.certificates.set({});
      co_return sent;
    }
    case TenderTypeId::coupon: {
      // The coupon is loose JSON, so each member is checked for presence and type before it is
      // read. A missing or mistyped one goes out as an empty type or a value of 0.
      const Json coupon = in.coupon.value();
      std::string couponType;
      double value = 0.0;
      if (coupon.is_object()) {
        if (coupon.contains("couponType") && coupon["couponType"].is_string()) couponType = coupon["couponType"];
        if (coupon.contains("value") && coupon["value"].is_number()) value = coupon["value"];
      }
      const bool sent = co_await tenders.makeCouponPayment(couponType, value);
      if (sent) in.coupon.set(Json::object());
      co_return sent;
    }
    case TenderTypeId::comp: {
      // Without an order there is no open tip to hold back, and the amount goes out uncapped.
      double covered = amount;
      if (tender.order) covered = compAmount(*tender.order, amount);
      const std::string reason = in.compNote.value();
      // The reason is spent whatever the answer: a later comp asks again.
      reset(in.compNote);
      if (reason.empty()) co_return false;
      co_return co_await tenders.makeCompPayment(reason, covered);
    }
    case TenderTypeId::thirdPartyAccount: {
      const bool sent = co_await tenders.makeAccountPayment(in.thirdPartyAccount.value(), amount);
      if (sent) reset(in.thirdPartyAccount);
      co_return sent;
    }
    case TenderTypeId::citcon: {
      const bool sent = co_await tenders.makeCitconPayment(amount);
      co_return sent;
    }
    case TenderTypeId::giftCard: {
      const bool sent = co_await giftCard(amount, tender.order);
      co_return sent;
    }
    case TenderTypeId::membership: {
      const bool sent = co_await membership(amount);
      co_return sent;
    }
    case TenderTypeId::houseAccount: {
      const bool sent = co_await houseAccount(amount);
      co_return sent;
    }
    case TenderTypeId::ebt: {
      const bool sent = co_await ebt(tender.ebtType.value_or(""), amount, tender.order);
      co_return sent;
    }
    // These two are not paid on this road and answer false without a request.
    case TenderTypeId::cash:
    case TenderTypeId::creditCard: break;
  }
  co_return false;
}

// The balance look-up only informs staff: whatever its kind, the payment request still goes out
// with the full amount. With 12.50 on the card and 30.00 due, the toast shows the balance and
// 30.00 is sent.
QCoro::Task<bool> OtherTenders::giftCard(double amount, std::shared_ptr<const Order> order) {
  TenderInputs& in = *m_deps.inputs;
  // A copy of the shared pointer, kept in the coroutine's frame so that the dialogs stay alive
  // across the awaits.
  const auto dialogs = m_deps.dialogs;
  const std::string card = in.giftCardNumber.value();
  const GiftCardBalance balance = co_await lookUpGiftCardBalance(m_deps.env, m_deps.cloudHost, card);
  switch (balance.kind) {
    case GiftCardBalance::Kind::Found:
      in.giftCardBalance.set(balance.balance);
      // Compared in cents, so rounding noise in the doubles does not trigger the toast. A balance
      // of 0 against a positive amount takes this first branch.
      if (dialogs && cents(balance.balance) < cents(amount))
        dialogs->showMessage(balanceToast(balance.balance), kBalanceToast);
      else if (dialogs && cents(balance.balance) == 0)
        dialogs->showMessage(kInsufficientFunds, kBalanceToast);
      break;
    case GiftCardBalance::Kind::Other:
      in.giftCardBalance.set(0.0);
      if (dialogs) dialogs->showMessage(kGiftCardPaymentFailed, kFailedToast);
      in.giftCardBalance.set(std::nullopt);
      break;
    case GiftCardBalance::Kind::Failed: break;
  }

  bool addToPrevious = false;
  // Asked only when the order already holds a tender of this card. A dialog closed without an
  // answer counts as false, as does having no dialogs.
  if (order && getGiftCardPayment(*order, card) && dialogs) {
    const std::optional<bool> answer = co_await dialogs->notice(duplicateGiftCardQuestion(order->getChargeAmount()));
    addToPrevious = answer.value_or(false);
  }
  // Yields the updated order instead of a bool; null means not paid, and the card number stays in
  // its holder.
  const auto paid = co_await m_tenders->giftCardPayment(card, addToPrevious, amount);
  if (!paid) co_return false;
  reset(in.giftCardNumber);
  co_return true;
}

// A search without a match does not stop the tender: the request is made with customer id "0".
QCoro::Task<bool> OtherTenders::membership(double amount) {
  TenderInputs& in = *m_deps.inputs;
  const CloudService service = cloud();
  const std::optional<std::string> customer = co_await service.getCustomerBySearchTerm(in.membershipNumber.value());
  const bool sent = co_await m_tenders->makeMembershipPayment(customer.value_or("0"), amount);
  if (sent) reset(in.membershipNumber);
  co_return sent;
}

// Unlike membership(), stops before the request when the account is unknown or has no credit left,
// and clears the number then too. A credit of 10.00 against 40.00 passes this check and 40.00 is
// sent.
QCoro::Task<bool> OtherTenders::houseAccount(double amount) {
  TenderInputs& in = *m_deps.inputs;
  const auto dialogs = m_deps.dialogs;
  const CloudService service = cloud();
  const std::optional<HouseAccountDTO> account = co_await service.getHouseAccount(in.membershipNumber.value());
  // Doubles as flag and translation key: null means the tender may go on.
  const char* refusal = nullptr;
  if (!account)
    refusal = "unKnownHouseAccount";
  else if (account->currentAvailableCredit <= 0)
    refusal = "insufficientFunds";
  if (refusal) {
    if (dialogs) dialogs->showInfoAlert(text(refusal));
    reset(in.membershipNumber);
    co_return false;
  }
  // The available credit is not weighed against the amount: the server decides.
  const bool sent = co_await m_tenders->makeHouseAccountPayment(account->customerId, amount);
  if (sent) reset(in.membershipNumber);
  co_return sent;
}

// Posts an approved EBT sale. Kept leaves the map entry for the next attempt; Recorded and Refused
// remove it. The caller must have checked m_deps.payments, and answer must not be null.
QCoro::Task<bool> OtherTenders::postEbt(std::shared_ptr<PaymentResponse> answer, std::string orderId) {
  PaymentService* payments = m_deps.payments;
  // Stored before the await, so the entry is still there if the post throws or ends as Kept.
  m_ebtAnswers[orderId] = answer;
  // The record call is not given the answer, so the holder has to be set first.
  payments->creditCardPaymentRes().set(answer);
  const auto outcome = co_await payments->recordCreditCardTransaction("");
  if (outcome == PaymentService::RecordOutcome::Kept) co_return false;
  m_ebtAnswers.erase(orderId);
  // A refused record: the retry on that amount asks the terminal with the same
  // reference, which finds this sale instead of charging again.
  if (outcome == PaymentService::RecordOutcome::Refused && answer->ecrRefNum && !answer->ecrRefNum->empty())
    m_unanswered.keep(orderId, cents(answer->totalAmount.value_or(0)), *answer->ecrRefNum);
  co_return outcome == PaymentService::RecordOutcome::Recorded;
}

// Settles a pending approval first, then checks the terminal setting, and only then charges. Every
// check that can refuse the tender without the terminal stands before ebtPay(), because after it
// money may have moved.
QCoro::Task<bool> OtherTenders::ebt(std::string ebtType, double amount, std::shared_ptr<const Order> order) {
  const auto dialogs = m_deps.dialogs;
  const std::string orderId = order ? order->id : std::string();
  logInfo("EBT Payment -- send request");
  if (!m_deps.payments) co_return false;

  // The amount and EBT type of this call play no part here: the earlier answer is posted as it was
  // approved.
  if (hasPendingEbt(orderId)) {
    // Approved before but not recorded: record that one, charge nothing.
    const bool recorded = co_await postEbt(m_ebtAnswers[orderId], orderId);
    co_return recorded;
  }
  // What is left at this point is an entry whose approval is no longer pending; dropping it keeps
  // it from being posted later.
  m_ebtAnswers.erase(orderId);

  const StoredRecords::PaymentSettingRead stored = StoredRecords(*m_deps.env->storage).paymentSetting();
  if (stored.unreadable) {
    // Neither a charge nor a guess at the terminal: staff save the setting again.
    logError("EBT payment: refused, the stored card terminal setting does not read");
    if (dialogs) dialogs->showFailedAlert(text(TerminalDriver::kSettingUnreadKey, TerminalDriver::kSettingUnreadText));
    co_return false;
  }
  // No stored setting gives an empty type and goes on, whereas "none" ends the tender without a
  // message.
  const std::string terminalType = stored.setting ? stored.setting->terminalType : std::string();
  if (terminalType == "none") co_return false;
  const PaymentTerminalApi terminal(terminalType, m_deps.terminals);

  try {
    // What the record needs is checked before the card is charged: an
    // approval whose record cannot be built would be neither recorded nor kept.
    m_deps.payments->getSurcharge();
    const std::int64_t amountCents = cents(amount);
    // Looked up by order and cents. After an unanswered 20.10 (2010 cents) a retry of 20.10 reuses
    // its reference, while 20.00 (2000) gets a new one.
    const std::optional<std::string> kept = m_unanswered.find(orderId, amountCents);
    const std::string reference =
        kept ? *kept
             : PaymentTerminalApi::newReference(DateTime::nowLocal().microsSinceEpoch(),
                                                m_deps.env->storage->terminalName());
    // Built for the log line only; ebtPay() gets its values directly.
    Json request = Json::object();
    request["amount"] = MathUtils::roundDouble(amount);
    request["tip"] = 0.0;
    request["ecrRefNum"] = reference;
    request["ebtType"] = ebtType;
    request["requestTip"] = false;
    request["requestSignature"] = false;
    logInfo("EBT payment data: " + request.dump());

    PaymentResult result;
    try {
      result = co_await terminal.ebtPay(ebtType, reference, amount);
    } catch (const TerminalTimeout&) {
      // Leads a time-out into the same branch as a result already marked unanswered. Left to the
      // outer handler, the reference would not be kept.
      result.unanswered = true;
    }
    if (result.unanswered) {
      // The sale may have gone through: the retry asks with this reference.
      m_unanswered.keep(orderId, amountCents, reference);
      if (dialogs) dialogs->showFailedAlert(text(TerminalDriver::kSilentKey, TerminalDriver::kSilentText));
      co_return false;
    }
    // The terminal has answered, so a retry after a decline gets a fresh reference. This must come
    // before postEbt(), which may keep the reference again when the record is refused.
    m_unanswered.clear(orderId);
    // A success without a response counts as a failure, as there would be nothing to post.
    if (!result.success || !result.response) {
      if (dialogs) dialogs->showFailedAlert(text(ebtFailureKey(result.message)));
      co_return false;
    }
    const bool recorded = co_await postEbt(result.response, orderId);
    co_return recorded;
  } catch (const std::exception& e) {
    logError("EBT payment API exception " + orderId.substr(0, 16) + " : " + e.what());
    if (dialogs) dialogs->showFailedAlert(kEbtError);
  }
  co_return false;
}

}  // namespace kelth

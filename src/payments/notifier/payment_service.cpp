/*
 * Takes payments for the current order: cash, voucher removal, surcharge changes and card sales on
 * a staff road and a guest road. A card sale has two halves, a terminal answer placed in
 * `m_answer` and a post that turns that answer into a transaction record. The staff road runs both
 * halves in one call, while the guest road stops between them for the signature. Approvals whose
 * post failed and references of silent sales are remembered per order, so they must be consulted
 * before a new charge is sent. The service may be destroyed during an await, which is why the
 * coroutines hold a `QPointer` to it and copy what they need beforehand.
 */
#include "payments/notifier/payment_service.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/order_payment_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/terminal/pax_api.h"
#include "payments/terminal/payment_terminal_api.h"
#include "payments/terminal/terminal_repin.h"
#include "payments/terminal/terminal_transport.h"
#include "records/order/order.h"
#include "records/order/party.h"
#include "records/payment/credit_card_transaction.h"
#include "records/stored_records.h"
#include "records/wire/order_discount_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_read_back.h"
#include "services/order/order_reply.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"

namespace kelth {

namespace {

// Test mode waits this long in place of a terminal sale: one second on the staff road, five on the
// guest road.
constexpr std::chrono::milliseconds kStaffTestWait{1000};
constexpr std::chrono::milliseconds kGuestTestWait{5000};
// Looked up exactly as spelt here; if the translator has no entry for the key, `text` falls back
// to the English sentence below.
constexpr const char* kSomethingWrongKey = "ccProcessing.somthingWrong";
constexpr const char* kSomethingWrong = "Something went wrong. Please try again.";

// Sums and comparisons of money go through whole cents, because doubles such as 0.1 + 0.2 do not
// add up exactly and equal amounts could compare as different.
std::int64_t cents(double amount) { return MathUtils::toCents(amount); }

// The first 16 characters of an id, or the whole id when it is shorter.
std::string shortId(const std::string& id) { return id.substr(0, std::min<std::size_t>(16, id.size())); }

// Decides what follows a recorded guest tender: with any other status the order is not sent to the
// kitchen, and the guest step answers false.
bool isPaid(const Order& order) { return order.orderStatus == "paid" || order.orderStatus == "closed"; }

std::shared_ptr<Order> required(std::shared_ptr<Order> reply) { return order_reply::required(std::move(reply)); }

// Marks a guest step running for as long as it is held; the flag outlives the service.
class RunningStep {
 public:
  // Sets the flag without looking at its old value, so the caller has to test the flag first.
  explicit RunningStep(std::shared_ptr<bool> running) : m_running(std::move(running)) { *m_running = true; }
  ~RunningStep() { *m_running = false; }
  // Not copyable: the first copy to be destroyed would clear the flag while the step is still
  // running.
  RunningStep(const RunningStep&) = delete;
  RunningStep& operator=(const RunningStep&) = delete;

 private:
  std::shared_ptr<bool> m_running;
};

}  // namespace

// The part of the charge that is not tip. With a gross of 51.50 and a tip part of 8.00 this gives
// 43.50.
double PaymentService::StaffCharge::amount() const {
  return MathUtils::fromCents(MathUtils::addCents(cents(gross), -cents(tipPart)));
}

// Splits a staff sale into its gross and the tip inside it. A given tip is added on top of the
// amount; without one, the tip still open on the order is taken to be part of the amount. Amount
// 50.00, tip 5.00 and surcharge 1.50 give gross 56.50 and tip part 5.00; with no tip and 8.00 of
// tips remaining they give gross 51.50 and tip part 8.00.
PaymentService::StaffCharge PaymentService::staffCharge(double amount, std::optional<double> tip,
                                                        double tipsRemaining, double surcharge) {
  StaffCharge c;
  std::int64_t gross = MathUtils::addCents(cents(amount), cents(tip.value_or(0)));
  // Capped at the amount paid, so a small part payment cannot carry more tip than money: 5.00 paid
  // with 8.00 of tips remaining gives a tip part of 5.00.
  c.tipPart = tip ? *tip : MathUtils::fromCents(std::min(gross, cents(tipsRemaining)));
  // Added after the tip part is fixed; otherwise the surcharge would raise the cap and could be
  // counted as tip.
  gross = MathUtils::addCents(gross, cents(surcharge));
  c.gross = MathUtils::fromCents(gross);
  return c;
}

// `m_deps` has to stay the first member declared, since `m_api` and `m_locks` are built from its
// `env`. The answer holder starts out with a null answer.
PaymentService::PaymentService(PaymentServiceDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_api(std::make_shared<ApiService>(m_deps.env)),
      m_locks(m_deps.env),
      m_answer([] { return std::shared_ptr<PaymentResponse>(); }) {
  // The terminal context can bring its own environment and translator; only the empty ones are
  // filled from the service's.
  if (!m_deps.terminals.env) m_deps.terminals.env = m_deps.env;
  if (!m_deps.terminals.translator) m_deps.terminals.translator = m_deps.translator;
}

PaymentService::~PaymentService() = default;

// A translator that hands back the key itself has no entry for it, so the English text is shown
// instead of a raw key.
std::string PaymentService::text(const char* key, const char* english) const {
  if (!m_deps.translator) return english;
  std::string t = m_deps.translator->tr(key);
  return t == key ? english : t;
}

std::string PaymentService::posMode() const { return m_deps.env->storage->posMode(); }

// The type in the card-terminal holder, used for the shape of the transaction record. The driver
// that runs a sale is picked by `settingTerminalType` instead, which reads the stored setting.
std::optional<std::string> PaymentService::cardTerminalType() const {
  const auto& terminal = m_deps.holders->creditCardTerminalService.value();
  return terminal ? terminal->type : std::nullopt;
}

// Empty when no setting could be read, whatever the cause. Callers that charge a card therefore
// ask `cardTerminalUnread` first, to tell a setting that does not read from an absent one.
std::string PaymentService::settingTerminalType() const {
  const auto read = StoredRecords(*m_deps.env->storage).paymentSetting();
  return read.setting ? read.setting->terminalType : std::string();
}

bool PaymentService::cardTerminalUnread() const {
  return StoredRecords(*m_deps.env->storage).paymentSetting().unreadable;
}

DateTime PaymentService::now() const { return m_deps.now ? m_deps.now() : DateTime::nowLocal(); }

// Detached, so a payment does not wait for its log line to be delivered.
void PaymentService::logInfo(std::string line) const {
  startDetached(LogService(m_deps.env).info(std::move(line)), "payment log line");
}

void PaymentService::logError(std::string line) const {
  startDetached(LogService(m_deps.env).error(std::move(line)), "payment log line");
}

// Fixes the order id at the time of the call, before the request is awaited, so the read-back asks
// for the order that was being paid even if another one becomes current meanwhile.
OrderReadBack PaymentService::readBack() const {
  return {m_api, QPointer<CurrentOrder>(m_deps.currentOrder), m_deps.currentOrder->value()->id};
}

// Answers true or throws; there is no false answer. The caller has to handle the exception of a
// tender that failed.
QCoro::Task<bool> PaymentService::makeCashPayment(double amount) {
  QPointer<PaymentService> self(this);
  // This copy lives in the coroutine's frame and keeps the API object alive for the request even
  // if the service is destroyed while waiting.
  const auto api = m_api;
  // A tender whose reply was lost may be recorded: read back, never resent.
  auto reply = required(co_await readBack().settle(api->orderPayment().cash(amount)));
  // The holder is reached through `m_deps`, a member, so it is touched only while the service
  // still exists.
  if (self) m_deps.currentOrder->set(reply);
  co_return true;
}

QCoro::Task<bool> PaymentService::removeVoucherPayment(std::string voucher) {
  QPointer<PaymentService> self(this);
  const auto api = m_api;
  auto reply = required(co_await readBack().settle(api->orderPayment().removeVoucher(std::move(voucher))));
  if (self) m_deps.currentOrder->set(reply);
  co_return true;
}

// Handles the reply like the tenders do, but also returns the answered order, which the caller
// gets even when the holder could no longer be updated.
QCoro::Task<std::shared_ptr<const Order>> PaymentService::setSurcharge(OrderSurchargeRequest request) {
  QPointer<PaymentService> self(this);
  const auto api = m_api;
  auto reply = required(co_await readBack().settle(api->order().setSurcharge(std::move(request))));
  if (self) m_deps.currentOrder->set(reply);
  co_return reply;
}

QCoro::Task<bool> PaymentService::kioskMakeCashPayment(bool directSend, std::string orderId) {
  QPointer<PaymentService> self(this);
  logInfo("kioskMakeCashPayment - orderId " + orderId + ", directSend - " + (directSend ? "true" : "false"));
  // Everything needed after the first await is copied here, because `this` may be gone by then.
  KitchenService* kitchen = m_deps.kitchen;
  OrderService* orders = m_deps.orders;
  const LockService locks = m_locks;
  const auto print = m_deps.printOrder;
  // A failed request was reported by the client; the guest's page needs the
  // answer false to take its failure road.
  bool done = false;
  try {
    // `directSend` sends the order to the kitchen now; otherwise it is put on hold. The order is
    // read again and printed only after that step has succeeded.
    if (directSend) done = co_await kitchen->sendAll();
    else done = co_await orders->holdOrder();
    if (!done || !self) co_return done;
    const auto order = co_await orders->getOrderById(orderId);
    if (print) startDetached(print(order, false), "kiosk order print");
  } catch (const std::exception& e) {
    if (self) logError(std::string("kioskMakeCashPayment failed - ") + e.what());
    co_return false;
  }
  try {
    // Has its own try block so that a failed unlock cannot turn a finished order into a false
    // answer, which would make the guest repeat it.
    co_await locks.unlockOrder();
  } catch (const std::exception&) {
    // Sent or held and printed: the unlock's failure was reported.
  }
  co_return done;
}

// Worked out anew on each call from the order in the current-order holder, not from an order the
// caller may have in hand.
double PaymentService::getSurcharge() const {
  return chargedSurcharge(*m_deps.currentOrder->value(), requiredTipsSetting(*m_deps.store));
}

// Maps a terminal answer to the record the server stores. `order` is expected to be the current
// order, because the surcharge is read from the holder; `recordCreditCardTransaction` passes that
// order with no await in between.
CreditCardTransaction PaymentService::buildTransaction(const Order& order, const PaymentResponse& answer,
                                                       const std::string& signature) const {
  const std::string device = cardTerminalType().value_or("");
  const bool adyen = device == "adyenCardReader" || device == "adyenTerminal";
  const bool cardconnect = device == "cardconnect";
  CreditCardTransaction t;
  if (const auto& branch = m_deps.holders->branch.value()) {
    t.companyID = branch->companyID;
    t.branchID = branch->id;
  }
  t.invoiceId = order.id;
  if (m_deps.staff && m_deps.staff->staff()) {
    t.staffId = m_deps.staff->staff()->id;
    t.serverID = m_deps.staff->staff()->id;
  }
  t.tableName = order.tableName;
  t.guestNum = order.numOfGuest;
  // For the two adyen types the answer's sale amount is taken to include the tip, so the tip is
  // subtracted: a sale of 56.50 with a tip of 5.00 is recorded as 51.50. For other types the
  // figure is used as it comes.
  const double sale = answer.saleAmount.value_or(0);
  t.saleAmount = adyen ? MathUtils::fromCents(MathUtils::addCents(cents(sale), -cents(answer.tipAmount.value_or(0))))
                       : sale;
  t.totalAmount = answer.totalAmount.value_or(0);
  t.authCode = answer.authCode;
  t.cardNum = answer.cardNum;
  t.expDate = answer.expDate;
  t.nameOnCard = answer.nameOnCard;
  t.cardType = answer.cardType;
  // Brings the short card names that cardconnect answers with to the long form used in the
  // records.
  if (cardconnect && t.cardType == "MC") t.cardType = "MASTERCARD";
  if (cardconnect && t.cardType == "DISC") t.cardType = "DISCOVER";
  t.ecrRefNum = answer.ecrRefNum;
  t.isBatchClosed = false;
  t.refNum = answer.transactionNumber;
  t.transactionNumber = answer.transactionNumber;
  t.status = "Approved";
  t.statusID = 5;
  t.taxAmount = order.totalTaxAmount;
  t.tipAmount = answer.tipAmount;
  t.transactionTime = now().toLocal();
  // A signature handed in by the guest's page wins over the terminal's; the staff road passes an
  // empty one and so keeps what the answer holds.
  t.signature = signature.empty() ? answer.signature : std::optional<std::string>(signature);
  t.additionalInfo = answer.additionalInfo;
  t.creditTerminalType = answer.terminalType;
  t.posName = m_deps.env->storage->terminalName();
  if (cardconnect || adyen) t.terminalIP = "0.0.0.0";
  else t.terminalIP = answer.terminalIP.value_or("0.0.0.0");
  if (!cardconnect) t.terminalPort = answer.terminalPort;
  t.creditCardSurchargeCharge = getSurcharge();
  t.transactionType = answer.transactionType;
  return t;
}

// Folds the three outcomes into one flag: Kept and Refused both become false. Callers that must
// tell them apart use `recordCreditCardTransaction`.
QCoro::Task<bool> PaymentService::createCreditCardTransaction(std::string signature) {
  const RecordOutcome outcome = co_await recordCreditCardTransaction(std::move(signature));
  co_return outcome == RecordOutcome::Recorded;
}

// Posts the answer in `m_answer` for the current order. Both are read before the first await, so a
// later change of order or answer cannot mix two sales in one record. Without an answer it throws
// before anything is sent.
QCoro::Task<PaymentService::RecordOutcome> PaymentService::recordCreditCardTransaction(std::string signature) {
  QPointer<PaymentService> self(this);
  const auto order = m_deps.currentOrder->value();
  const auto answer = m_answer.value();
  if (!answer) throw std::logic_error("no card answer to record");
  const std::string orderId = order->id;
  // A kept approval goes out as first built, reference and time included.
  const PendingApproval* pending = m_pending.findAnswer(orderId, answer.get());
  // Copied by value: `pending` points into `m_pending`, which may change while the post is
  // awaited.
  CreditCardTransaction record = pending ? pending->record : buildTransaction(*order, *answer, signature);
  logInfo("credit card transaction " + toText(record));
  const auto api = m_api;
  std::shared_ptr<Order> reply;
  try {
    // Posted without the read-back that cash uses. A post with an unknown outcome is kept below
    // and sent again under the same reference instead.
    reply = required(co_await api->orderPayment().creditCard(record));
  } catch (const std::exception& e) {
    if (!self) co_return RecordOutcome::Kept;
    if (isRecordRefused(e)) {
      // Posting it again would be refused again and block every later card
      // tender of the order: someone has to reconcile it by hand.
      logError(refusedApprovalLine(record.ecrRefNum, record.totalAmount, record.cardNum));
      // Removes the entry this answer may have from an earlier failed post; otherwise the next
      // card tender would pick it up again.
      m_pending.clear(orderId, answer.get());
      if (m_deps.dialogs) m_deps.dialogs->showFailedAlert(text(kApprovedRefusedKey, kApprovedRefused));
      co_return RecordOutcome::Refused;
    }
    // The card was charged: keep the approval so the next card tender
    // records it instead of charging again (the same reference, which the
    // server records once).
    logError("card approval pending: order " + orderId + ", reference " + record.ecrRefNum.value_or("null") +
             ", amount " + plainAmount(record.totalAmount) + ", card " + lastFourOf(record.cardNum) + ", terminal " +
             record.creditTerminalType.value_or("null"));
    // Moves the record away, so this has to come after the log line that reads it.
    m_pending.keep(orderId, PendingApproval{answer, std::move(record)});
    // Worded for staff: the guest front ends show their own dialog instead,
    // and the log line above lets the cashier reconcile it.
    const std::string mode = posMode();
    if (m_deps.dialogs && mode != "kiosk" && mode != "tablet_order")
      m_deps.dialogs->showFailedAlert(text(kApprovedNotRecordedKey, kApprovedNotRecorded));
    co_return RecordOutcome::Kept;
  }
  if (!self) co_return RecordOutcome::Recorded;
  m_pending.clear(orderId, answer.get());
  m_deps.currentOrder->set(reply);
  // `completeCreditCardPayment` reads the answered order from here to learn whether the order is
  // now paid.
  m_lastCardOrder = reply;
  co_return RecordOutcome::Recorded;
}

// Stands in for an approval in test mode. It takes its amounts from the same `StaffCharge` a real
// sale would use and is then posted like a real answer, so the record half is exercised too.
std::shared_ptr<PaymentResponse> PaymentService::staffTestAnswer(const Order& order, const StaffCharge& charge,
                                                                 const std::string& reference) const {
  auto a = std::make_shared<PaymentResponse>();
  a->statusID = 5;
  a->additionalInfo = "";
  a->nameOnCard = "Kelthpos";
  a->saleAmount = MathUtils::roundDouble(charge.gross);
  a->totalAmount = MathUtils::roundDouble(charge.gross);
  a->tipAmount = MathUtils::roundDouble(charge.tipPart);
  a->authCode = "000000";
  a->cardNum = "1234";
  a->ecrRefNum = reference;
  a->terminalIP = kTestTerminalIp;
  a->terminalPort = cardTerminalType() == "pax" ? "10009" : "8443";
  a->transactionNumber = order.orderNumber;
  a->expDate = "12/25";
  a->cardType = "VISA";
  return a;
}

// The answer for a till whose terminal type is "none". It has no reference, so if the server
// refuses its record nothing is remembered for a retry.
std::shared_ptr<PaymentResponse> PaymentService::offlineAnswer(const StaffCharge& charge) const {
  auto a = std::make_shared<PaymentResponse>();
  a->transactionTime = now().toLocal().toIso();
  a->cardType = "Offline Payment";
  a->saleAmount = MathUtils::roundDouble(charge.gross);
  a->totalAmount = MathUtils::roundDouble(charge.gross);
  a->tipAmount = charge.tipPart;
  return a;
}

std::shared_ptr<PaymentResponse> PaymentService::guestTestAnswer(const Order& order, double surcharge,
                                                                 double tip) const {
  const double sale = order.subtotalAmount + order.totalTaxAmount + surcharge;
  auto a = std::make_shared<PaymentResponse>();
  // `makeCreditCardPayment` checks the status of test answers as well and goes on to the signature
  // page on this value.
  a->statusID = 5;
  a->additionalInfo = "";
  a->nameOnCard = "Kelthpos";
  a->saleAmount = MathUtils::roundDouble(sale);
  a->totalAmount = MathUtils::roundDouble(sale + order.gratutityAmount + order.serviceChargeAmount);
  a->tipAmount = MathUtils::roundDouble(tip);
  a->authCode = "000000";
  a->cardNum = "1234";
  a->ecrRefNum = shortId(order.id);
  a->terminalIP = "0.0.0.0";
  a->terminalPort = settingTerminalType() == "pax" ? "10009" : "8443";
  a->transactionNumber = std::to_string(order.sequenceNumber.value_or(0));
  a->expDate = "12/25";
  a->cardType = "VISA";
  return a;
}

// Sends the sale without its tip and the tip beside it. The order and the reference are taken by
// value because the coroutine outlasts the call expression that starts it.
QCoro::Task<PaymentResult> PaymentService::chargeStaffCard(std::shared_ptr<const Order> order, StaffCharge charge,
                                                           std::string reference) {
  const PaymentTerminalApi terminal(settingTerminalType(), m_deps.terminals);
  const bool dineinOverride = order->getOrderType() != "dinein";
  // Awaited here so that `terminal`, a local of this frame, stays alive until the sale has ended.
  co_return co_await terminal.payCC(std::move(reference), dineinOverride, MathUtils::roundDouble(charge.amount()),
                                    charge.tipPart);
}

// The order of the checks matters: a pending approval is recorded first, since that needs no
// terminal; then the terminal setting must be readable; only then is a charge built. Only a
// recorded tender answers true.
QCoro::Task<bool> PaymentService::makeStaffCardPayment(std::shared_ptr<const Order> order, std::optional<double> tip,
                                                       double amount) {
  QPointer<PaymentService> self(this);
  const auto dialogs = m_deps.dialogs;
  logInfo("Credit Card Payment -- send request");
  const std::string orderId = order->id;
  try {
    if (const PendingApproval* pending = m_pending.find(orderId)) {
      // Approved before but not recorded: record it, charge nothing.
      const std::optional<std::string> reference = pending->record.ecrRefNum;
      const std::int64_t total = cents(pending->record.totalAmount);
      logInfo("credit card payment: recording the pending approval " + reference.value_or("null"));
      m_answer.set(pending->answer);
      const RecordOutcome outcome = co_await recordCreditCardTransaction("");
      if (self && outcome == RecordOutcome::Refused && reference) m_unanswered.keep(orderId, total, *reference);
      co_return outcome == RecordOutcome::Recorded;
    }
    if (cardTerminalUnread()) {
      // Neither a charge nor an offline record: the terminal is not known.
      logInfo("credit card payment: refused, the stored card terminal setting does not read");
      if (dialogs) dialogs->showFailedAlert(text(kCardSettingUnreadKey, kCardSettingUnread));
      co_return false;
    }
    const bool testMode = m_deps.env->storage->creditCardTestMode();
    // Never charges more than is due: 60.00 offered on 45.20 due becomes 45.20. Tip and surcharge
    // are added to this figure afterwards.
    const double cut = MathUtils::fromCents(std::min(cents(amount), cents(order->getChargeAmount())));
    const StaffCharge charge = staffCharge(cut, tip, order->getTipsRemaining(), getSurcharge());
    const std::int64_t grossCents = cents(charge.gross);
    // Looked up by order and gross in cents. After a silent sale of 56.50 a retry of 5650 cents
    // finds the old reference, while an amount with no kept reference gets a new one.
    const std::optional<std::string> kept = m_unanswered.find(orderId, grossCents);
    std::string reference;
    if (kept) reference = *kept;
    else reference = PaymentTerminalApi::newReference(now().microsSinceEpoch(), m_deps.env->storage->terminalName());
    std::shared_ptr<PaymentResponse> answer;
    if (testMode) {
      co_await terminalPause(m_deps.terminals.timers, kStaffTestWait);
      if (!self) co_return false;
      answer = staffTestAnswer(*order, charge, reference);
    } else if (posMode() == "pos" && settingTerminalType() == "none") {
      answer = offlineAnswer(charge);
    } else {
      PaymentResult result;
      bool silent = false;
      // A timeout is caught here and not by the outer handler, which would only show a general
      // error and lose the reference needed for the retry.
      try {
        result = co_await chargeStaffCard(order, charge, reference);
        silent = result.unanswered;
      } catch (const TerminalTimeout&) {
        silent = true;
      }
      if (!self) co_return false;
      if (silent) {
        // The sale may have gone through: the retry asks with this reference.
        m_unanswered.keep(orderId, grossCents, reference);
        if (dialogs) dialogs->showFailedAlert(text(kTerminalSilentKey, kTerminalSilent));
        co_return false;
      }
      // The terminal did answer, approving or declining, so the next sale on this order must not
      // reuse the old reference.
      m_unanswered.clear(orderId);
      if (!result.success || !result.response) {
        std::string message = result.message;
        // A success without a response leaves nothing to record, so it is treated as a failure,
        // and its message is not shown because it would describe a success.
        if (result.success || message.empty()) message = kUnknownError;
        if (result.pinRefused) {
          // Takes the place of the plain alert when the terminal's pin was refused. Whatever comes
          // of the offer, this payment answers false and has to be started again.
          const TerminalRepin repin{dialogs, m_deps.gate, m_deps.env->storage, m_deps.translator};
          co_await repin.offer(message, PaxApi(m_deps.terminals).defaultTerminalIp());
        } else if (dialogs) {
          dialogs->showFailedAlert(message);
        }
        co_return false;
      }
      answer = result.response;
    }
    // Must be set before the next call, which takes the answer to post from the holder.
    m_answer.set(answer);
    const RecordOutcome outcome = co_await recordCreditCardTransaction("");
    // The server refused the record: a retry on the same amount asks with the
    // same reference, so the terminal finds this sale instead of charging again.
    if (self && outcome == RecordOutcome::Refused && answer->ecrRefNum && !answer->ecrRefNum->empty())
      m_unanswered.keep(orderId, grossCents, reference);
    co_return outcome == RecordOutcome::Recorded;
  } catch (const std::exception& e) {
    if (!self) co_return false;
    // The error's own text is for developers: the log has it, staff get ours.
    logError("payment API exception " + shortId(orderId) + " : " + e.what());
    if (dialogs) dialogs->showFailedAlert(text(kSomethingWrongKey, kSomethingWrong));
    co_return false;
  }
}

// The guest road's first half: it charges the whole order and leaves the answer in `m_answer`,
// recording nothing. Success means the signature page may open; the record follows in
// `completeCreditCardPayment`.
QCoro::Task<PaymentProcessResult> PaymentService::makeCreditCardPayment(std::optional<double> tips) {
  QPointer<PaymentService> self(this);
  const auto order = m_deps.currentOrder->value();
  const std::string orderId = order->id;
  const std::string somethingWrong = text(kSomethingWrongKey, kSomethingWrong);
  const std::string silent = text(kTerminalSilentKey, kTerminalSilent);
  if (*m_guestRunning) co_return PaymentProcessResult{false, somethingWrong, nullptr};
  // Built only after the flag was seen clear: a second instance would clear the flag on leaving
  // while the first step still ran.
  const RunningStep step(m_guestRunning);
  try {
    if (const PendingApproval* pending = m_pending.find(orderId)) {
      // Approved before but not recorded: the signature step records it.
      logInfo("credit card payment: the pending approval " + pending->record.ecrRefNum.value_or("null") +
              " goes to the signature page");
      // Has to be the very answer object that was kept, because the record step finds the pending
      // approval by its pointer.
      m_answer.set(pending->answer);
      co_return PaymentProcessResult{true, std::nullopt, nullptr};
    }
    if (cardTerminalUnread()) {
      // The guest gets the page's own failure; staff find the cause in the log.
      logError("credit card payment: refused, the stored card terminal setting does not read");
      co_return PaymentProcessResult{false, somethingWrong, nullptr};
    }
    const bool testMode = m_deps.env->storage->creditCardTestMode();
    const double surcharge = getSurcharge();
    // A tip passed in wins even when it is zero; the order's own tip is used only when none was
    // given.
    const double tip = tips.value_or(order->tipsAmount);
    std::shared_ptr<PaymentResponse> answer;
    if (testMode) {
      co_await terminalPause(m_deps.terminals.timers, kGuestTestWait);
      if (!self) co_return PaymentProcessResult{};
      answer = guestTestAnswer(*order, surcharge, tip);
    } else {
      std::string type = settingTerminalType();
      // The length is chosen before the type is renamed, because afterwards "adyenTerminal" can no
      // longer be recognised. An id shorter than the limit is used whole.
      const std::size_t length = type == "adyenTerminal" ? 10 : 16;
      if (type == "adyenTerminal") type = "adyen";
      const std::string reference = order->id.substr(0, std::min(length, order->id.size()));
      // The tip is left out of this sum and handed to the terminal as its own argument.
      const double amount = MathUtils::roundDouble(order->subtotalAmount + order->totalTaxAmount + surcharge +
                                                   order->gratutityAmount + order->serviceChargeAmount);
      const PaymentTerminalApi terminal(type, m_deps.terminals);
      PaymentResult result;
      try {
        result = co_await terminal.payCC(reference, false, amount, tip);
      } catch (const TerminalTimeout&) {
        // Turns the exception into the same flag a driver can set itself, so both kinds of silence
        // take the one branch below.
        result.unanswered = true;
      }
      if (!self) co_return PaymentProcessResult{};
      // The reference is the order's own, so the guest's retry finds this sale.
      if (result.unanswered) co_return PaymentProcessResult{false, silent, nullptr};
      if (!result.success || !result.response) {
        std::string message = somethingWrong;
        // The terminal's own message is used only for a declared failure; a success without a
        // response gets the general text.
        if (!result.success && !result.message.empty()) message = result.message;
        co_return PaymentProcessResult{false, message, nullptr};
      }
      answer = result.response;
    }
    m_answer.set(answer);
    // An answer without a status becomes -1, which matches neither accepted value and so ends as a
    // failure.
    const std::int64_t status = answer->statusID.value_or(-1);
    if (status == 5) {
      logInfo("credit card payment go through, go to signature page");
      co_return PaymentProcessResult{true, std::nullopt, nullptr};
    }
    if (status == 0) {
      // An accepted duplicate: the terminal found this order's first sale.
      logInfo("credit card payment got duplicate transaction, go to signature page");
      logInfo(redacted(*answer));
      co_return PaymentProcessResult{true, std::nullopt, nullptr};
    }
    logInfo(redacted(*answer));
    co_return PaymentProcessResult{false, answer->message, nullptr};
  } catch (const std::exception& e) {
    logError("payment API exception " + shortId(orderId) + " : " + e.what());
    co_return PaymentProcessResult{false, somethingWrong, nullptr};
  }
}

// The guest road's second half: posts the held answer with the signature, then sends a paid order
// to the kitchen and unlocks it. The result is whether the order is paid, not merely whether the
// tender was recorded.
QCoro::Task<bool> PaymentService::completeCreditCardPayment(std::string signature) {
  QPointer<PaymentService> self(this);
  if (*m_guestRunning) co_return false;
  const RunningStep step(m_guestRunning);
  bool recorded = false;
  try {
    // Throws when no answer is held, for instance after an earlier call finished the sale; the
    // handler turns that into false.
    recorded = co_await createCreditCardTransaction(std::move(signature));
  } catch (const std::exception&) {
    co_return false;
  }
  if (!recorded || !self) co_return false;
  // Fresh only because the post has just succeeded and set it. The local copy keeps this order in
  // use even if the member is replaced during the awaits below.
  const auto order = m_lastCardOrder;
  const bool paid = isPaid(*order);
  logInfo(std::string("complete credit card payment ") + (paid ? "true" : "false"));
  // The tender is recorded: whatever fails from here on, the answer is paid,
  // so the guest's retry never starts a second sale.
  try {
    if (paid) {
      const std::string mode = posMode();
      if (mode == "tablet_order") {
        logInfo("before send to kitchen");
        co_await m_deps.kitchen->sendNew();
        logInfo("after send to kitchen");
        if (self && m_deps.holders->tabletOrderMode.value().mode == "staffOrder") {
          // Read before the await, so that clearing the table afterwards does not go through a
          // service that may be gone.
          const PartyService* parties = m_deps.parties;
          const Party party = co_await parties->getPartyByOrderId(order->id);
          co_await parties->clearTable(party.id);
        }
      } else if (mode == "kiosk") {
        logInfo("before send to kitchen");
        co_await m_deps.kitchen->sendAll();
        logInfo("after send to kitchen");
      }
    }
  } catch (const std::exception& e) {
    // A refused request was shown by the interceptor; anything else is shown here.
    if (!self) co_return paid;
    logError("complete credit card payment: after the tender was recorded " + shortId(order->id) + " : " + e.what());
    if (!dynamic_cast<const RequestError*>(&e) && m_deps.dialogs)
      m_deps.dialogs->showFailedAlert(text(kSomethingWrongKey, kSomethingWrong));
  }
  if (!self) co_return paid;
  // Not awaited: the guest gets the result without waiting for the unlock, and a failed unlock
  // does not change it.
  startDetached(m_locks.unlockOrder(), "unlock after the card payment");
  logInfo("unlock order");
  // Dropping the answer ends the sale: a late second call finds nothing to post and answers false
  // instead of recording the tender twice.
  m_answer.set(nullptr);
  co_return paid;
}

}  // namespace kelth

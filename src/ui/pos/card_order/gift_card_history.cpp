/*
 * Loads one day's gift-card orders into m_orders, shows them as table rows, and leads from a
 * tapped row through the preview to the tip adjust or the void. The void runs in a fixed order:
 * reason, card payments, gift-card value in the cloud, then the card order under a lock; a failed
 * stage keeps the later ones from starting. The page may be destroyed while a coroutine waits, so
 * the coroutines hold copies of what they need and check a QPointer before touching the controller
 * again.
 */
#include "ui/pos/card_order/gift_card_history.h"

#include "ui/controls/picker_controllers.h"
#include "ui/pos/card_order/gift_card_helpers.h"
#include "ui/pos/dine_in/void_workflow.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "api/api_service.h"
#include "api/cc_transaction_api.h"
#include "core/constants/order_constants.h"
#include "core/format/date_time_extension.h"
#include "core/format/string_extension.h"
#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/card_order/payment_terminal_service.h"
#include "printing/print_service.h"
#include "records/customer/terminal_identity.h"
#include "records/wire/cc_transaction_response.h"
#include "services/cloud/cloud_service.h"
#include "services/staff/staff_service.h"

namespace kelth {

namespace {

// Plain digits for the log line, without the currency formatting of the alerts: 12.5 becomes
// "12.50".
std::string twoDecimals(double amount) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << amount;
  return out.str();
}

// A credit payment without a card number is left out, so the tip dialog is not offered it as a
// card tender.
bool isCardTender(const PaymentDetail& p) { return p.paymentType == "credit" && !p.cardNumber.empty(); }

}  // namespace

using giftcard::cloudOf;
using giftcard::column;
using giftcard::money;
using giftcard::Overlay;

// The deps and dialogs are kept as references, so their owner must outlive this controller. The
// picker is a QObject child and is deleted with it.
CardOrderPageGiftCardHistoryController::CardOrderPageGiftCardHistoryController(GiftCardPagesDeps& deps,
                                                                               GiftCardDialogs& dialogs,
                                                                               QObject* parent)
    : QObject(parent), m_deps(deps), m_dialogs(dialogs), m_guard(std::make_unique<FutureAction>(deps.alerts)) {
  m_picker = new DatePickerController(this);
  m_picker->setClock([this] { return now().toQDateTime(); });
  m_picker->setMinDate(earliest().toQDateTime());
  m_picker->setMaxDate(now().toQDateTime());
  m_picker->setInitialDate(now().toQDateTime());
  // Connected after the picker has its limits and initial date, so setting those up starts no
  // load. An invalid date is ignored and the shown day stays.
  connect(m_picker, &DatePickerController::changed, this, [this](const QDateTime& d) {
    if (!d.isValid()) return;
    const DateTime day = DateTime::fromQDateTime(d);
    m_guard->trigger([this, day] { return chooseDate(day); }, "gift-card orders of a day");
  });
}

QObject* CardOrderPageGiftCardHistoryController::datePickerObject() const { return m_picker; }

CardOrderPageGiftCardHistoryController::~CardOrderPageGiftCardHistoryController() = default;

// Without a translator the key itself is shown, so a text is never missing altogether.
QString CardOrderPageGiftCardHistoryController::text(const char* key) const {
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

DateTime CardOrderPageGiftCardHistoryController::now() const {
  return (m_deps.clock ? m_deps.clock() : DateTime::nowLocal()).toLocal();
}

// Midnight of the day kDaysBack before today: on March 31 that is March 1, which can itself still
// be chosen.
DateTime CardOrderPageGiftCardHistoryController::earliest() const { return now().addDays(-kDaysBack).date(); }

// Until a day is chosen this follows the clock, so a page left open past midnight moves on to the
// new day at its next load.
DateTime CardOrderPageGiftCardHistoryController::day() const { return (m_chosen ? *m_chosen : now()).toLocal().date(); }

QString CardOrderPageGiftCardHistoryController::dateText() const {
  return QString::fromStdString(DateTimeExtension::format(day(), "MM/dd/yyyy"));
}

// Strictly later than the limit: on the earliest day itself there is no step back, just as there
// is no step forward from today.
bool CardOrderPageGiftCardHistoryController::canStepBack() const { return earliest() < day(); }

bool CardOrderPageGiftCardHistoryController::canStepForward() const { return day() < now().date(); }

QVariantList CardOrderPageGiftCardHistoryController::columns() const {
  return {column("cardOrderPage.time", 1, "left"),     column("cardOrderPage.cashier", 1.2, "left"),
          column("cardOrderPage.status", 1, "left"),   column("cardOrderPage.giftCards", 2.6, "left"),
          column("cardOrderPage.payment", 1.4, "left"), column("cardOrderPage.total", 1, "right")};
}

// Rows keep the order of m_orders, because openPreview uses the row number as an index into it.
// The cells must stay in the order of columns().
QVariantList CardOrderPageGiftCardHistoryController::rows() const {
  QVariantList out;
  for (const auto& o : m_orders) {
    const QString time =
        o->created ? QString::fromStdString(DateTimeExtension::format(o->created->toLocal(), "h:mm a")) : QString();
    const std::string status = m_deps.translator ? OrderConstants::translateOrderStatus(o->orderStatus, *m_deps.translator)
                                                 : o->orderStatus;
    out.push_back(QStringList{time, QString::fromStdString(o->createdBy), QString::fromStdString(status),
                              QString::fromStdString(o->getCardNumbers()), QString::fromStdString(o->getPaymentString()),
                              money(o->totalAmount)});
  }
  return out;
}

// Replaces the list only after a successful answer; a failed request leaves m_orders as it was.
// Without a card-order service nothing happens.
QCoro::Task<void> CardOrderPageGiftCardHistoryController::load() {
  const QPointer<CardOrderPageGiftCardHistoryController> self(this);
  if (!m_deps.cardOrders) co_return;
  std::vector<std::shared_ptr<CardOrder>> orders;
  try {
    orders = co_await m_deps.cardOrders->getGiftCardOrders(day());
  } catch (const RequestError&) {
    co_return;  // reported by the client
  }
  if (!self) co_return;
  // Null entries must go first, since the sort below and rows() dereference each order.
  orders.erase(std::remove(orders.begin(), orders.end(), nullptr), orders.end());
  // Newest first; an order without a date last.
  std::stable_sort(orders.begin(), orders.end(), [](const auto& a, const auto& b) {
    // A dated order goes before an undated one, and two undated ones count as equal, so the stable
    // sort keeps their order. Orders at 9:00, undated and 11:00 come out as 11:00, 9:00, undated.
    if (!a->created || !b->created) return a->created.has_value() && !b->created.has_value();
    return *b->created < *a->created;
  });
  m_orders = std::move(orders);
  Q_EMIT rowsChanged();
}

// The limits are taken from the clock again here, so a day from any caller is held in range, not
// just one from the picker. With today March 31, February 20 becomes March 1 and April 2 becomes
// March 31.
QCoro::Task<void> CardOrderPageGiftCardHistoryController::chooseDate(DateTime chosen) {
  DateTime d = chosen.toLocal().date();
  if (d < earliest()) d = earliest();
  if (now().date() < d) d = now().date();
  m_chosen = d;
  // dateText shares this signal, so the new date shows at once, before the load has answered.
  Q_EMIT rowsChanged();
  co_await load();
}

QCoro::Task<void> CardOrderPageGiftCardHistoryController::openPreview(int row) {
  const QPointer<CardOrderPageGiftCardHistoryController> self(this);
  if (row < 0 || row >= static_cast<int>(m_orders.size())) co_return;
  // A copy, because a reload can replace m_orders while the preview is open and the row number
  // would then point at another order.
  const CardOrder order = *m_orders[static_cast<std::size_t>(row)];
  const GiftCardPreviewChoice choice = co_await m_dialogs.preview(order);
  if (!self) co_return;
  if (choice == GiftCardPreviewChoice::Void) co_await handleVoid(order);
  if (choice == GiftCardPreviewChoice::TipAdjust) co_await handleTipAdjust(order);
}

// The dialog's answer picks the way. Without a reference number the tip is saved on the card order
// as a cash tip, under its lock; with one, it goes to that card transaction through the API. A
// closed dialog changes nothing.
QCoro::Task<void> CardOrderPageGiftCardHistoryController::handleTipAdjust(CardOrder order) {
  const QPointer<CardOrderPageGiftCardHistoryController> self(this);
  TipAdjustInputs inputs;
  inputs.title = text("cardOrderPage.tipAdjust");
  inputs.baseAmount = order.subtotalAmount;
  inputs.amountEntry = true;
  std::vector<PaymentDetail> cards;
  for (const PaymentDetail& p : order.paymentList)
    if (isCardTender(p)) cards.push_back(p);
  inputs.cardTenders = std::move(cards);
  const std::optional<TipAdjustDialogResult> result = co_await m_dialogs.tip(std::move(inputs));
  if (!self || !result) co_return;
  CardOrderService* cardOrders = m_deps.cardOrders;
  bool saved = false;
  try {
    if (!result->posReferenceNumber) {
      if (!cardOrders || !order.id) co_return;
      if (co_await cardOrders->lockOrder(*order.id)) {
        // The lock is released whatever the save answered.
        bool failed = false;
        // C++ allows no co_await inside a catch handler, so the failure is kept in a flag and the
        // unlock follows after the block. Without this inner try, a failed save would jump to the
        // outer catch and skip the unlock.
        try {
          saved = co_await cardOrders->setCardOrderCashTips(result->tipAmount);
        } catch (const RequestError&) {
          failed = true;
        }
        co_await cardOrders->unlockOrder();
        if (failed) co_return;
      }
    } else {
      // The temporary ApiService lives until the awaited call is done, because both stand in one
      // full expression. A failure throws, so reaching the next line means the tip was accepted.
      co_await ApiService(m_deps.env).ccTransaction().tipAdjust(*result->posReferenceNumber, result->tipAmount);
      saved = true;
    }
  } catch (const RequestError&) {
    co_return;  // reported by the client
  }
  if (!self) co_return;
  if (saved && m_deps.alerts) m_deps.alerts->showSuccessAlert(text("cardOrderPage.tipsUpdated").toStdString());
  co_await load();
}

// Checks the order's age and asks for a passcode before voidOrder does any work. The member who
// passes the gate is handed on as the one who authorised the void, even when someone else is
// signed in.
QCoro::Task<void> CardOrderPageGiftCardHistoryController::handleVoid(CardOrder order) {
  const QPointer<CardOrderPageGiftCardHistoryController> self(this);
  const std::optional<Staff> signedIn = m_deps.staff ? m_deps.staff->staff() : std::nullopt;
  // Only a day's orders: younger than 24 whole hours.
  if (!order.created || order.created->microsSinceEpoch() + DurationConstants::DAY <= now().microsSinceEpoch()) {
    if (m_deps.alerts) m_deps.alerts->showInfoAlert(text("cardOrderPage.todayVoidOnly").toStdString());
    co_return;
  }
  std::vector<StaffPermission> rights{StaffPermission::voidOrders};
  // For the signed-in member's own order, voidOrders is what the gate is asked for;
  // fullAccessOrder joins it for someone else's. Ownership is matched by nickname, and with nobody
  // signed in the order counts as someone else's.
  if (!signedIn || order.createdBy != signedIn->nickName)
    rights = {StaffPermission::fullAccessOrder, StaffPermission::voidOrders};
  if (!m_deps.askStaff) co_return;
  const std::optional<Staff> member = co_await m_deps.askStaff(std::move(rights), true);
  if (!self || !member) co_return;
  co_await voidOrder(std::move(order), *member);
}

// Returns false only when a terminal void did not succeed, which makes voidOrder stop before the
// gift cards. True lets it go on, also when there is nothing to void or no service to ask. The
// references point into voidOrder's frame, which stays alive while it awaits this. A RequestError
// is left to the caller.
QCoro::Task<bool> CardOrderPageGiftCardHistoryController::voidCardPayments(const CardOrder& order,
                                                                          const Staff& authorisedBy) {
  // Copied out of m_deps before the first wait; from here on no member is touched, so the card
  // voids can finish even if the controller is gone.
  CreditCardService* creditCards = m_deps.creditCards;
  const PaymentTerminalService* terminals = m_deps.terminals;
  const std::shared_ptr<Dialogs> alerts = m_deps.alerts;
  const std::shared_ptr<const Translator> translator = m_deps.translator;
  const HttpEnvironmentPtr env = m_deps.env;
  PrintService* print = m_deps.print;
  const auto text = [translator](const char* key) { return translator ? translator->tr(key) : std::string(key); };
  if (!creditCards || !order.id) co_return true;
  const std::vector<CcTransactionResponse> transactions =
      co_await creditCards->getCardOrderCreditCardTransactions(*order.id);
  for (const CcTransactionResponse& t : transactions) {
    // A void done before (a retried road) is done; a refund is never voided.
    if (cardVoidStep(t) != CardVoidStep::Void) continue;
    // Starts as false, so having no terminal service counts as a refused void and not as a
    // success.
    bool voided = false;
    if (terminals)
      voided = co_await terminals->voidCC(t.creditTerminalType.value_or(""), t.terminalIP, t.POSReferenceNumber, t.RefNum);
    if (!voided) {
      if (alerts) alerts->showFailedAlert(text("alert.voidFailed") + " " + t.cardNum + ", " + text("alert.contactKelthPOS"));
      // Stops at the first refusal. With three cards and the second refused, the first stays
      // voided and the third is not tried; on a later attempt the step check above passes over the
      // first.
      co_return false;
    }
    // Recorded only after the terminal has voided the payment, so the record never runs ahead of
    // the money.
    const std::optional<CcTransactionResponse> recorded = co_await creditCards->voidCC(t.POSReferenceNumber, authorisedBy);
    if (recorded) {
      if (alerts) alerts->showSuccessAlert(text("alert.voidSuccess") + " " + t.cardNum);
      if (print) print->printCreditCardTransaction(*recorded, false, 0, 0);
      continue;
    }
    // Money went back on the card with no record of it: say so, and leave a
    // line for the reconciliation (no card data in it).
    const std::string lastFour = StringExtension::last(t.cardNum, 4);
    // An unrecorded void does not stop the loop: the payment is already reversed on the terminal,
    // so the remaining cards and the rest of the void go on.
    if (alerts && translator)
      alerts->showFailedAlert(
          translator->tr("cardOrderPage.voidUnrecorded", {{"cardNum", lastFour}, {"amount", MathUtils::currencyFormat(t.totalAmount)}}));
    if (env)
      co_await LogService(env).error("gift-card order " + *order.id + ": card void not recorded, reference " +
                                     t.POSReferenceNumber + ", amount " + twoDecimals(t.totalAmount));
  }
  co_return true;
}

// Order and member are taken by value, so they live in this coroutine's frame through every wait.
// Closing the reason question without an answer ends the void before anything is changed.
QCoro::Task<void> CardOrderPageGiftCardHistoryController::voidOrder(CardOrder order, Staff authorisedBy) {
  const QPointer<CardOrderPageGiftCardHistoryController> self(this);
  const std::optional<QString> reason = co_await m_dialogs.voidReason();
  if (!self || !reason) co_return;
  // Everything the road needs, held here: the tab may go while it runs.
  CardOrderService* cardOrders = m_deps.cardOrders;
  PrintService* print = m_deps.print;
  const std::shared_ptr<Dialogs> alerts = m_deps.alerts;
  const std::shared_ptr<const Translator> translator = m_deps.translator;
  const auto text = [translator](const char* key) { return translator ? translator->tr(key) : std::string(key); };
  // Opened after the reason is given, so it does not cover that question. It lives in the
  // coroutine frame, and each co_return below closes it through its destructor.
  Overlay overlay(alerts, text("cardOrderPage.voidingWait"));
  if (order.cardOrderType != "gift card" || !cardOrders || !order.id) co_return;
  // Built now, while the controller was just checked to be alive; m_deps is not read again after
  // the waits that follow.
  const CloudService cloud = cloudOf(m_deps);
  const TerminalIdentity terminal = m_deps.storage ? TerminalIdentity::fromStorage(*m_deps.storage) : TerminalIdentity{};
  // One moment for the whole void, so all the void changes below carry the same time.
  const DateTime at = now();
  try {
    // The card payments go back first: a refused card void stops the road
    // before any gift card is taken off.
    if (!co_await voidCardPayments(order, authorisedBy)) co_return;
  } catch (const RequestError&) {
    co_return;  // reported by the client
  }
  {
    // Then the value comes off the cards; a card the cloud will not delete
    // is taken down by a void change. A failure on the way leaves the cards
    // not reached as they were and names those done.
    std::vector<std::shared_ptr<GiftCardTransaction>> changes;
    // Only the last four digits are collected, as these end up in the alert text.
    std::vector<std::string> done;
    bool failed = false;
    try {
      // Cards are deleted one by one, and refused ones are gathered for one batch. If 1111 and
      // 3333 are deleted but 2222 is refused, done holds 1111 and 3333 and the batch holds 2222.
      // An exception in the loop skips the batch, so the changes gathered so far are not sent.
      for (const auto& line : order.detailsList) {
        if (!line) continue;
        if (co_await cloud.deleteGiftCard(line->cardNumber)) {
          done.push_back(StringExtension::last(line->cardNumber, 4));
          continue;
        }
        // Both amount and balance carry the line's full total, and an authorising member without
        // an id is written as 0.
        auto change = std::make_shared<GiftCardTransaction>();
        change->cardNumber = line->cardNumber;
        change->amt = line->totalAmount;
        change->balance = line->totalAmount;
        change->issueBy = authorisedBy.id.value_or(0);
        change->voidCard(terminal, at);
        changes.push_back(std::move(change));
      }
      // Read before the batch is moved into the call, since changes is no longer usable
      // afterwards. The digits join done only when the cloud accepts the batch.
      std::vector<std::string> changed;
      for (const auto& c : changes) changed.push_back(StringExtension::last(c->cardNumber, 4));
      if (co_await cloud.adjustGiftCard(std::move(changes))) done.insert(done.end(), changed.begin(), changed.end());
      else failed = true;
    } catch (const RequestError&) {
      failed = true;  // reported by the client
    }
    if (failed) {
      if (alerts) {
        // With nothing taken down the plain failure text is enough. Otherwise the alert lists the
        // cards already done, for example "1111, 3333", so staff can tell them from those still
        // holding value.
        if (done.empty()) {
          alerts->showFailedAlert(text("cardOrderPage.giftCardVoidFailed"));
        } else {
          std::string list;
          for (const std::string& d : done) list += (list.empty() ? "" : ", ") + d;
          alerts->showFailedAlert(translator ? translator->tr("cardOrderPage.giftCardVoidPartly", {{"cards", list}})
                                             : std::string("cardOrderPage.giftCardVoidPartly"));
        }
      }
      // The card order itself is not voided while some of its gift cards may still hold value,
      // although the card payments have gone back by now.
      co_return;
    }
  }
  bool locked = false;
  try {
    // Card payments and gift cards are already reversed here; this last stage marks the order
    // itself. A refused lock leaves voided false and ends in the same alert as a refused void.
    locked = co_await cardOrders->lockOrder(*order.id) != nullptr;
    bool voided = false;
    if (locked) voided = co_await cardOrders->voidCardOrder(reason->toStdString(), authorisedBy);
    if (!voided) {
      if (alerts) alerts->showFailedAlert(text("alert.voidError"));
    } else {
      if (order.doesPaymentOfTypeExist() && print) print->openCashDrawer();
      // The order is fetched again after the void, and the print is made only when one comes back.
      const auto current = co_await cardOrders->getOrder();
      if (current && print) co_await print->printCurrentCardOrder();
    }
  } catch (const RequestError&) {
  }
  // In a try block of its own, after the one above, so that a failed void or print does not skip
  // the unlock, and a failed unlock does not skip the reload.
  try {
    co_await cardOrders->unlockOrder();
  } catch (const RequestError&) {
  }
  // The void has run to its end even if the page was closed meanwhile; only the list refresh needs
  // the controller.
  if (self) co_await load();
}

// This, the row tap and the date picker start their work through the same guard. The awaitable
// methods do not use it themselves, so a caller awaiting them directly goes around it.
void CardOrderPageGiftCardHistoryController::shown() { m_guard->trigger([this] { return load(); }, "gift-card orders"); }

void CardOrderPageGiftCardHistoryController::tapRow(int row) {
  m_guard->trigger([this, row] { return openPreview(row); }, "gift-card order preview");
}

}  // namespace kelth

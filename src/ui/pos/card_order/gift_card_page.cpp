/*
 * Sells gift cards on one card order and switches between that tab and the order history. In the
 * sale tab a tap starts a coroutine through one shared guard; it asks through the dialogs, calls
 * the cloud or the card-order service, and hands a returned order to take(), which replaces the
 * order shown and signals the view. The controller can be destroyed during a wait, so the
 * coroutines hold a QPointer to it and test it before using members again. The page owns the deps
 * and dialogs the sale tab borrows by reference.
 */
#include "ui/pos/card_order/gift_card_page.h"

#include <QPointer>
#include <QVariantMap>

#include "core/format/string_extension.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "payments/card_order/first_line.h"
#include "services/cloud/cloud_service.h"
#include "services/staff/staff_service.h"
#include "ui/pos/card_order/gift_card_history.h"
#include "ui/pos/card_order/gift_card_helpers.h"
#include "ui/pos/card_order/gift_card_history_dialog.h"
#include "ui/pos/shell/pos_route_args.h"

namespace kelth {

using giftcard::money;
using giftcard::cloudOf;
using giftcard::Overlay;

// ---- the gift-card tab

CardOrderPageGiftCardOrderController::CardOrderPageGiftCardOrderController(GiftCardPagesDeps& deps,
                                                                           GiftCardDialogs& dialogs, bool firstOpen,
                                                                           std::function<void()> showHistory,
                                                                           std::function<void()> leavePage,
                                                                           QObject* parent)
    : QObject(parent), m_deps(deps), m_dialogs(dialogs), m_firstOpen(firstOpen), m_showHistory(std::move(showHistory)),
      m_leavePage(std::move(leavePage)), m_guard(std::make_unique<FutureAction>(deps.alerts)) {}

CardOrderPageGiftCardOrderController::~CardOrderPageGiftCardOrderController() = default;

QString CardOrderPageGiftCardOrderController::text(const char* key) const {
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

// Gives an empty list until the first line has been added, and skips null details.
QVariantList CardOrderPageGiftCardOrderController::lines() const {
  QVariantList out;
  if (!m_order) return out;
  for (const auto& d : m_order->detailsList) {
    if (!d) continue;
    out.push_back(QVariantMap{{"id", QString::fromStdString(d->id)},
                              {"cardNumber", QString::fromStdString(d->cardNumber)},
                              {"cardText", cardTitle(m_deps.translator.get(), "cardOrderPage.giftCard", d->cardNumber)},
                              {"balanceText", money(d->cardBalance)},
                              {"reloadText", money(d->subtotalAmount) + " | " + text("cardOrderPage.edit")},
                              {"isNew", d->isNewCard}});
  }
  return out;
}

QString CardOrderPageGiftCardOrderController::totalText() const {
  return text("cardOrderPage.total") + ": " + money(m_order ? m_order->totalAmount : 0);
}

// A null answer leaves the order already shown in place. Otherwise the whole order is replaced,
// not merged, and the signal makes the view read both the lines and the total again.
void CardOrderPageGiftCardOrderController::take(const std::shared_ptr<CardOrder>& order) {
  if (!order) return;
  m_order = order;
  Q_EMIT orderChanged();
}

// Asks for a card number, looks it up, asks for an amount where one is needed, then adds the line.
// A dismissed number popup ends it with nothing changed.
QCoro::Task<void> CardOrderPageGiftCardOrderController::addCard() {
  const QPointer<CardOrderPageGiftCardOrderController> self(this);
  // Worked out before the wait: the history button is offered only while the tab was built on the
  // page's first opening and has no order yet.
  const bool historyButton = m_firstOpen && !m_order;
  const std::optional<QString> entered = co_await m_dialogs.cardNumber(text("cardOrderPage.cardNumber"), historyButton);
  if (!self || !entered) co_return;
  // The popup's history button answers with this marker in place of a card number, so it is
  // checked before the text is treated as one.
  if (*entered == QLatin1String(kOrderHistory)) {
    if (m_showHistory) m_showHistory();
    co_return;
  }
  const std::string number = StringExtension::toAlphaNumberic(entered->toStdString());
  // An entry with no letters or digits, such as "--", ends up empty. Without an order there is
  // nothing to stay for and the page is left; with one, the user returns to its lines.
  if (number.empty()) {
    if (!m_order && m_leavePage) m_leavePage();
    co_return;
  }
  std::optional<GiftCard> known;
  try {
    // The overlay lives only inside this block, so it is gone before the amount popup opens.
    Overlay overlay(m_deps.alerts);
    known = co_await cloudOf(m_deps).getGiftCard(number);
  } catch (const RequestError&) {
    co_return;  // reported by the client
  }
  if (!self) co_return;
  double amount = 0;
  // The amount is asked for on the first line, or when the cloud does not know the card. A known
  // card joining an existing order skips the popup and is added with 0, which reload() can change
  // later.
  if (!m_order || !known) {
    const std::optional<double> typed =
        co_await m_dialogs.amount(cardTitle(m_deps.translator.get(), "cardOrderPage.loadBalance", number));
    if (!self) co_return;
    // The first card is added whatever the dialog answered; a later new one
    // only with an amount.
    if (!typed && m_order) co_return;
    amount = typed.value_or(0);
  }
  co_await addLine(number, amount);
}

// Creates the card order first when the tab has none, then adds the line to it. The detail call
// names no order, so the service must already hold the right one by then.
QCoro::Task<void> CardOrderPageGiftCardOrderController::addLine(std::string cardNumber, double amount) {
  const QPointer<CardOrderPageGiftCardOrderController> self(this);
  CardOrderService* cards = m_deps.cardOrders;
  if (!cards) co_return;
  Overlay overlay(m_deps.alerts);
  try {
    if (!m_order) {
      // The nickname is left empty when there is no staff service or no current staff member.
      const std::string staff = m_deps.staff && m_deps.staff->staff() ? m_deps.staff->staff()->nickName : "";
      // Without a created order there is nothing to put the line on, so a negative answer stops
      // here.
      if (!co_await createCardOrderForFirstLine(*cards, FirstLineKind::GiftCard, staff)) co_return;
      if (!self) co_return;
    }
    const auto order = co_await cards->createGiftCardDetail(std::move(cardNumber), amount);
    if (self) take(order);
  } catch (const RequestError&) {
  }
}

// The typed amount replaces the line's price rather than adding to it. Only a dismissed popup is
// turned away; a typed 0 is passed on.
QCoro::Task<void> CardOrderPageGiftCardOrderController::reload(std::string lineId, std::string cardNumber) {
  const QPointer<CardOrderPageGiftCardOrderController> self(this);
  const std::optional<double> typed =
      co_await m_dialogs.amount(cardTitle(m_deps.translator.get(), "cardOrderPage.loadBalance", cardNumber));
  if (!self || !typed || !m_deps.cardOrders) co_return;
  try {
    const auto order = co_await m_deps.cardOrders->setCardDetailPriceOverride(std::move(lineId), *typed);
    if (self) take(order);
  } catch (const RequestError&) {
  }
}

QCoro::Task<void> CardOrderPageGiftCardOrderController::remove(std::string lineId) {
  const QPointer<CardOrderPageGiftCardOrderController> self(this);
  if (!m_deps.cardOrders) co_return;
  try {
    // A line is removed by setting its quantity to 0; the order that comes back no longer needs
    // editing here and simply replaces the old one.
    const auto order = co_await m_deps.cardOrders->setCardDetailQuantity(std::move(lineId), 0);
    if (self) take(order);
  } catch (const RequestError&) {
  }
}

QCoro::Task<void> CardOrderPageGiftCardOrderController::pay() {
  const QPointer<CardOrderPageGiftCardOrderController> self(this);
  if (!m_order || !m_deps.cardOrders) co_return;
  std::shared_ptr<CardOrder> order;
  try {
    order = co_await m_deps.cardOrders->removeExtraneousGiftCardDetails();
  } catch (const RequestError&) {
    co_return;
  }
  if (!self || !order) co_return;
  // The cleaned order is shown before the empty check. If its only line was dropped, the list is
  // already blank when the alert appears, and the payment page is not opened.
  take(order);
  if (order->detailsList.empty()) {
    if (m_deps.alerts) m_deps.alerts->showInfoAlert(text("alert.orderEmpty").toStdString());
    co_return;
  }
  if (m_deps.push) m_deps.push("/card-order-payment", QVariant::fromValue(CardOrderArg{order}));
}

// Needs both the card and its entries before the dialog opens. An unknown card or a failed request
// ends it without a dialog.
QCoro::Task<void> CardOrderPageGiftCardOrderController::cardHistory(std::string cardNumber) {
  const QPointer<CardOrderPageGiftCardOrderController> self(this);
  std::optional<GiftCard> card;
  std::vector<GiftCardTransactionHistory> entries;
  try {
    const CloudService cloud = cloudOf(m_deps);
    card = co_await cloud.getGiftCard(cardNumber);
    // Tested between the two requests so that the second is not sent for a closed tab or an
    // unknown card.
    if (!self || !card) co_return;
    entries = co_await cloud.getGiftCardTransactionHistory(cardNumber);
  } catch (const RequestError&) {
    co_return;
  }
  if (!self) co_return;
  co_await m_dialogs.history(std::move(*card), std::move(entries));
}

void CardOrderPageGiftCardOrderController::shown() { m_guard->trigger([this] { return addCard(); }, "gift-card number"); }

void CardOrderPageGiftCardOrderController::tapAddCard() { shown(); }

void CardOrderPageGiftCardOrderController::tapReload(const QString& lineId, const QString& cardNumber) {
  // The strings are copied into the lambda, and reload() takes its own copies, because the
  // references passed in last only for this call while the coroutine goes on waiting.
  m_guard->trigger([this, id = lineId.toStdString(), number = cardNumber.toStdString()] { return reload(id, number); },
                   "gift-card reload amount");
}

void CardOrderPageGiftCardOrderController::tapRemove(const QString& lineId) {
  m_guard->trigger([this, id = lineId.toStdString()] { return remove(id); }, "gift-card line removal");
}

void CardOrderPageGiftCardOrderController::tapPay() { m_guard->trigger([this] { return pay(); }, "gift-card pay"); }

void CardOrderPageGiftCardOrderController::tapHistory(const QString& cardNumber) {
  // A new card has no history yet.
  if (m_order)
    for (const auto& d : m_order->detailsList)
      if (d && d->cardNumber == cardNumber.toStdString() && d->isNewCard) return;
  m_guard->trigger([this, number = cardNumber.toStdString()] { return cardHistory(number); }, "gift-card history");
}

// ---- the page

CardOrderPageGiftCardController::CardOrderPageGiftCardController(GiftCardPagesDeps deps, int startTab, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_scope(m_deps.host) {
  // Must be set before show(), which dereferences the dialogs to build the tab. Dialogs supplied
  // in the deps win over ones made on the page's own scope.
  m_dialogs = m_deps.dialogs ? m_deps.dialogs
                             : makeBodyGiftCardDialogs(&m_scope, m_deps.store, m_deps.translator, m_deps.preview);
  show(startTab == 1 ? 1 : 0);
}

CardOrderPageGiftCardController::~CardOrderPageGiftCardController() {
  // Tabs first: their roads hold the page's dialogs.
  m_orderTab.reset();
  m_historyTab.reset();
}

// Pressing the current tab does not rebuild it, so its order stays. The signal is still sent
// because firstOpen shares it and may just have changed.
void CardOrderPageGiftCardController::pressTab(int tab) {
  m_firstOpen = false;
  if (tab == m_tab) {
    Q_EMIT tabChanged();
    return;
  }
  // Anything other than 1 opens the gift-card tab.
  show(tab == 1 ? 1 : 0);
}

void CardOrderPageGiftCardController::showHistory() {
  m_firstOpen = false;
  show(1);
}

// Drops the current tab and builds the requested one from nothing. A sale tab reached again from
// the history therefore starts without an order, and its next card creates a new one.
void CardOrderPageGiftCardController::show(int tab) {
  // A tab going may be the one whose road asked for the switch: it goes
  // once that road has returned.
  if (m_orderTab) m_orderTab.release()->deleteLater();
  if (m_historyTab) m_historyTab.release()->deleteLater();
  m_tab = tab;
  if (tab == 0) {
    // The callback holds the page weakly and does nothing once the page is gone.
    const QPointer<CardOrderPageGiftCardController> self(this);
    m_orderTab = std::make_unique<CardOrderPageGiftCardOrderController>(
        m_deps, *m_dialogs, m_firstOpen,
        [self] {
          if (self) self->showHistory();
        },
        [leave = m_deps.leave] {
          if (leave) leave();
        });
  } else {
    m_historyTab = std::make_unique<CardOrderPageGiftCardHistoryController>(m_deps, *m_dialogs);
  }
  // Sent last, once the tab number and both tab pointers agree, since the view rereads all of them
  // on this one signal.
  Q_EMIT tabChanged();
}

}  // namespace kelth

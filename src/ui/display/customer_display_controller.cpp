/*
 * Turns messages from the staff POS into what the customer window shows. onEventFromWindow()
 * stores a settings message straight away; any other message becomes m_last, from which
 * followCardFlow() starts, updates or ends the card flow and redraw() rebuilds the body, summary
 * and complete view. The free functions above the class hold the rules for choosing pages, rows
 * and sizes and keep no state. Store changes lead to a redraw as well, and new store data first
 * replaces the preview through readSizes().
 */
#include "ui/display/customer_display_controller.h"

#include <QDebug>
#include <QVariantMap>

#include <exception>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "core/window_message_bus.h"
#include "records/catalog/data.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"
#include "ui/display/customer_card_flow.h"
#include "ui/controls/order/order_rows.h"

namespace kelth::display {

namespace {

constexpr const char* kOrder = "order";
constexpr const char* kCreditCardPayment = "credit_card_payment";
constexpr const char* kSwipeCard = "swipe_card";
constexpr const char* kUpdateSettings = "update_settings";
constexpr const char* kCancel = "cancel";

std::string displayMoney(double amount) { return MathUtils::currencyFormat(amount); }
std::string displayMinus(double amount) { return "-" + displayMoney(amount); }

// The argument's JSON text; none when the message carried no text.
std::optional<std::string> argumentText(const MessageItem& message) {
  if (!message.arguments.is_string()) return std::nullopt;
  return message.arguments.get<std::string>();
}

}  // namespace

// Parses the text anew on each call, so one message can yield several separate Order objects.
// Another method, a missing text and a text that fails to parse all give null, which callers treat
// as no order.
std::shared_ptr<const Order> messageOrder(const MessageItem& message) {
  if (message.method != kOrder && message.method != kCreditCardPayment) return nullptr;
  const std::optional<std::string> text = argumentText(message);
  if (!text) return nullptr;
  try {
    return std::make_shared<const Order>(fromJsonText<Order>(*text));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A message that matches no case, including the empty one before anything has arrived, falls
// through to the main page.
CustomerDisplayPage getPage(const MessageItem& message) {
  if (message.method == kSwipeCard) return CustomerDisplayPage::SwipeCard;
  // A card payment for something that is not an order has nothing to pay.
  if (message.method == kCreditCardPayment && messageOrder(message)) return CustomerDisplayPage::CardPayment;
  return CustomerDisplayPage::Main;
}

CustomerDisplayBody getBody(const MessageItem& message, const QStringList& adImages) {
  CustomerDisplayBody body;
  body.adImages = !adImages.isEmpty();
  // A card payment message stops here too: its order is left out of the body, because the card
  // flow receives that order separately.
  if (message.method != kOrder) return body;
  body.order = messageOrder(message);
  // An order that does not read shows advertising, as "reset" does.
  if (!body.order) return body;
  body.header = true;
  body.orderView = true;
  body.complete = body.order->orderStatus == "paid";
  return body;
}

CustomerDisplaySizes customerDisplaySizes(const Data* data) {
  // A missing data record, a missing display setting and an unset type all end as an empty
  // optional, which equals neither 2 nor 3 and so gets the default sizes.
  const std::optional<std::int64_t> type =
      data && data->posDisplaySetting ? data->posDisplaySetting->customerDisplayType : std::nullopt;
  // The values follow the field order heading, summary, total, line: type 2 gives a heading of 16,
  // a summary of 18, a total of 24 and lines of 16.
  if (type == 2) return {16, 18, 24, 16};
  if (type == 3) return {18, 24, 30, 20};
  return {};
}

// Nothing is added up here; the amounts are the order's own. Subtotal and total are shown even at
// zero, list entries get a row whatever their amount, and the single fees need an amount above
// zero. An order with subtotal 10, one discount of 2, one tax of 0.80, total 8.80 and no fees or
// payments gives four rows: subtotal, discount, tax, total.
std::vector<SummaryRow> customerDisplaySummary(const Order& order, const Translator& translator) {
  std::vector<SummaryRow> rows;
  auto add = [&](const char* kind, std::string label, std::string amount) {
    rows.push_back({kind, std::move(label), std::move(amount)});
  };
  add("subtotal", translator.tr("subTotal"), displayMoney(order.subtotalAmount));
  for (const auto& p : order.promotionList) add("promotion", p.name, displayMinus(p.amount));
  for (const auto& d : order.discountList) add("discount", d.name, displayMinus(d.amount));
  for (const auto& s : order.surchargeList) add("surcharge", s.name, displayMoney(s.amount));
  if (order.serviceChargeAmount > 0)
    add("serviceCharge", translator.tr("pos.orderPreview.serviceCharge"), displayMoney(order.serviceChargeAmount));
  for (const auto& t : order.taxList) add("tax", t.getName(), displayMoney(t.amount));
  if (order.deliveryFee > 0) add("deliveryFee", translator.tr("deliveryFee"), displayMoney(order.deliveryFee));
  if (order.gratutityAmount > 0) add("gratuity", translator.tr("gratuity"), displayMoney(order.gratutityAmount));
  if (order.tipsAmount > 0) add("tips", translator.tr("tips"), displayMoney(order.tipsAmount));
  add("total", translator.tr("total"), displayMoney(order.totalAmount));
  for (const auto& p : order.paymentList) add("payment", p.getPaymentName(), displayMoney(p.paidAmount));
  return rows;
}

CompleteView completeView(const Order& order, const Translator& translator) {
  CompleteView view;
  view.title = "#" + order.getOrderNumber();
  view.total = displayMoney(order.totalAmount);
  view.paid = displayMoney(order.paidAmount);
  const std::string payment = order.getPaymentString();
  // The payment text is compared with fixed English words to find the two cases that have a
  // translation. Any other text, such as "Cash", is shown as it comes.
  if (payment.empty() || payment == "Free") {
    view.paymentType = translator.tr("labels.free");
  } else if (payment == "Multi-Payment") {
    view.paymentType = translator.tr("labels.multiPayment");
  } else {
    view.paymentType = payment;
  }
  view.change = displayMoney(order.changeAmount);
  return view;
}

CustomerDisplayController::CustomerDisplayController(QObject* parent)
    : CustomerDisplayController(CustomerDisplayDeps{}, parent) {}

CustomerDisplayController::CustomerDisplayController(CustomerDisplayDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
  if (m_deps.store) {
    // readSizes() leaves a new preview without an order, so redraw() has to follow it to fill the
    // preview again.
    connect(m_deps.store.get(), &StoreData::cachedDataChanged, this, [this] {
      readSizes();
      redraw();
    });
    // The lines' names come from the menu tables, published after the data.
    connect(m_deps.store.get(), &StoreData::menuTablesChanged, this, &CustomerDisplayController::redraw);
  }
  // The order matters: readSizes() creates m_preview, and redraw() uses that pointer without a
  // null check.
  readSizes();
  redraw();
}

CustomerDisplayController::~CustomerDisplayController() { pageEnded(); }

void CustomerDisplayController::pageStarted() {
  // A second start while already listening returns here; another connection would handle each
  // message twice.
  if (m_listener || !m_deps.bus) return;
  m_listener = connect(m_deps.bus.data(), &WindowMessageBus::messageReceived, this,
                       [this](int from, const std::string& method, const std::optional<std::string>& argument) {
                         std::optional<QString> text;
                         if (argument) text = QString::fromStdString(*argument);
                         onEventFromWindow(QString::fromStdString(method), from, text);
                       });
}

void CustomerDisplayController::pageEnded() {
  if (m_listener) disconnect(m_listener);
  m_listener = {};
}

void CustomerDisplayController::firstFrameShown() {
  if (m_loadStarted || !m_deps.loadStoreData) return;
  // Set before the load starts, so later frames do not start it again. A call without a loader
  // returns earlier and leaves the flag unset.
  m_loadStarted = true;
  // The load logs its own failure; the page goes on with what it has.
  startDetached(m_deps.loadStoreData(), "customer display store data");
}

void CustomerDisplayController::sendMessageToPOS() {
  if (!m_deps.bus) return;
  startDetached(m_deps.bus->send(WindowMessageBus::kMainWindowId, kCancel, std::nullopt), "customer display cancel");
}

QString CustomerDisplayController::onEventFromWindow(const QString& method, int fromWindowId,
                                                     const std::optional<QString>& argument) {
  Q_UNUSED(fromWindowId);
  const std::string name = method.toStdString();
  // A missing argument becomes JSON null and a present one a JSON string, even when it is empty;
  // argumentText() tells the two apart by type.
  const Json arguments = argument ? Json(argument->toStdString()) : Json(nullptr);
  if (name == kUpdateSettings) {
    // Covers both parsing and storing. A failure is only logged, the sender gets the usual answer,
    // and m_last stays as it was, so the page does not change.
    try {
      const PosTerminalSetting setting = fromJsonText<PosTerminalSetting>(argument ? argument->toStdString() : "");
      if (m_deps.storage) StoredRecords(*m_deps.storage).setPosTerminalSetting(setting);
    } catch (const std::exception& e) {
      log(std::string("customer display: settings not stored, ") + e.what());
    }
  } else {
    m_last = MessageItem{name, arguments};
    if ((name == kOrder || name == kCreditCardPayment) && !messageOrder(m_last))
      log("customer display: the " + name + " message carries no order; advertising shown");
    // Runs before redraw() so that the card flow already exists, or is already gone, when
    // shownChanged makes the page name be read again.
    followCardFlow();
    redraw();
  }
  return QString::fromLatin1(kAnswerPrefix) + m_deps.windowText;
}

void CustomerDisplayController::setAdImages(const QStringList& urls) {
  if (urls == m_adImages) return;
  m_adImages = urls;
  Q_EMIT adImagesChanged();
  // The body's adImages flag is derived from this list, so it has to be worked out again.
  redraw();
}

QString CustomerDisplayController::pageName() const {
  switch (getPage(m_last)) {
    case CustomerDisplayPage::SwipeCard: return "swipeCard";
    case CustomerDisplayPage::CardPayment: return "cardPayment";
    case CustomerDisplayPage::Main: break;
  }
  return "main";
}

QVariantList CustomerDisplayController::summaryRows() const {
  QVariantList out;
  for (const SummaryRow& row : m_summary) {
    out.push_back(QVariantMap{{"kind", QString::fromStdString(row.kind)},
                              {"label", QString::fromStdString(row.label)},
                              {"amount", QString::fromStdString(row.amount)}});
  }
  return out;
}

void CustomerDisplayController::redraw() {
  m_body = getBody(m_last, m_adImages);
  // Cleared first so that nothing of an earlier order remains when the new message has none.
  // Without a translator the order view still appears, but without summary rows.
  m_complete = {};
  m_summary.clear();
  if (m_body.order && m_deps.translator) {
    m_summary = customerDisplaySummary(*m_body.order, *m_deps.translator);
    if (m_body.complete) m_complete = completeView(*m_body.order, *m_deps.translator);
  }
  m_preview->setOrder(m_body.orderView ? m_body.order : nullptr);
  Q_EMIT shownChanged();
}

void CustomerDisplayController::readSizes() {
  const CustomerDisplaySizes sizes = customerDisplaySizes(m_deps.store ? m_deps.store->cachedData().get() : nullptr);
  m_sizes = sizes;
  PreviewOptions options;
  options.fontSize = sizes.line;
  // The font size is handed over at construction, so a new size means a new preview. The old one
  // is deleted later from the event loop, after sizesChanged has told its users to switch.
  if (m_preview) m_preview->deleteLater();
  m_preview = new OrderDetailPreview(m_deps.lookup, options, this);
  Q_EMIT sizesChanged();
}

void CustomerDisplayController::followCardFlow() {
  if (getPage(m_last) != CustomerDisplayPage::CardPayment) {
    if (!m_cardFlow) return;
    // The page and its state go; a charge it started goes on in the window's card payments.
    CustomerFacingDisplaySecondaryController* gone = m_cardFlow;
    // Cleared and announced before the delete, so bindings let go of the controller while it still
    // exists.
    m_cardFlow = nullptr;
    Q_EMIT cardFlowChanged();
    delete gone;
    return;
  }
  // Not null here: getPage() returned CardPayment only because this same message parsed as an
  // order.
  const std::shared_ptr<const Order> order = messageOrder(m_last);
  // A repeated payment message updates the running flow instead of restarting it; the tip and
  // terminal settings stay those read at its start.
  if (m_cardFlow) return m_cardFlow->takeOrder(*order);
  std::optional<TipsSetting> tips;
  if (m_deps.store && m_deps.store->cachedData()) tips = m_deps.store->cachedData()->tipsSetting;
  // No stored terminal settings: no tip step, no signature, no terminal.
  PosTerminalPaymentSetting payment;
  if (m_deps.storage) payment = StoredRecords(*m_deps.storage).paymentSetting().setting.value_or(payment);
  CardFlowDeps deps;
  deps.payments = m_deps.cardPayments;
  deps.dialogs = m_deps.dialogs;
  deps.timers = m_deps.timers;
  deps.sendCancel = [this] { sendMessageToPOS(); };
  // The closure holds its own shared pointer, which keeps the translator alive as long as the
  // closure.
  if (m_deps.translator)
    deps.translate = [translator = m_deps.translator](const QString& key) {
      return QString::fromStdString(translator->tr(key.toStdString()));
    };
  m_cardFlow = new CustomerFacingDisplaySecondaryController(std::move(deps), *order, tips, payment, this);
  // Announced before start(), so the page can bind to the controller before its first step runs.
  Q_EMIT cardFlowChanged();
  m_cardFlow->start();
}

void CustomerDisplayController::log(const std::string& line) const {
  if (m_deps.developerLog) return m_deps.developerLog(line);
  qInfo().noquote() << QString::fromStdString(line);
}

}  // namespace kelth::display

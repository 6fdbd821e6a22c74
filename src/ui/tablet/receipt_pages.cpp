/*
 * Takes the guest from the receipt choice to the thank-you page and back to the start.
 * ReceiptPageController offers the kinds the store settings allow and pushes either an entry page
 * or the thank-you page; ReceiptEntryController checks the typed contact, waits for the taps to go
 * quiet and then sends. Both describe the last page through orderCompletePage(), whose factory
 * makes the controller that starts the return timer. The order is read from the shell's holder at
 * the time of use, and navigation happens only while the acting page is on top, so late taps and
 * timers cannot move another page.
 */
#include "ui/tablet/receipt_pages.h"

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/log_service.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/guest_contact.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {
std::shared_ptr<const Order> currentOrderOf(const TabletShell* shell) {
  return shell && shell->deps().currentOrder ? shell->deps().currentOrder->value() : nullptr;
}

QString orderNumberOf(const TabletShell* shell) {
  const auto order = currentOrderOf(shell);
  return order ? QString::fromStdString(order->orderNumber) : QString();
}

void logLine(TabletShell* shell, std::string line) {
  if (shell && shell->deps().env) startDetached(LogService(shell->deps().env).info(std::move(line)), "tablet log line");
}

// The page is the context object of the connection, so Qt drops the callback when the page is
// destroyed. That is why callers may capture a plain this.
void watchOrder(TabletShell& shell, QObject* page, std::function<void()> redraw) {
  if (shell.deps().currentOrder) QObject::connect(shell.deps().currentOrder, &Holder::changed, page, std::move(redraw));
}
}  // namespace

QString returnText(const OrderCompleteArgs& args, const std::function<QString(const QString&, const QVariantMap&)>& tr) {
  if (args.kind == QLatin1String("print")) return tr(QStringLiteral("kiosk.orderComplete.print"), {});
  if (args.kind == QLatin1String("sent"))
    return tr(QStringLiteral("kiosk.orderComplete.sent"), {{QStringLiteral("address"), args.address}});
  return {};
}

TabletPage orderCompletePage(TabletShell& shell, OrderCompleteArgs args) {
  TabletPage p;
  p.name = QStringLiteral("OrderCompletePage");
  p.page = tabletPage("OrderCompletePage");
  // The factory is stored in the page value and may run later, so it holds the shell weakly and
  // keeps its own copy of args. With the shell gone it yields no controller.
  p.controller = [shell = QPointer(&shell), args]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<OrderCompletePageController>(*shell, args);
  };
  return p;
}

// ---- the receipt choice

ReceiptPageController::ReceiptPageController(QObject* parent) : QObject(parent) {}

void ReceiptPageController::open(TabletShell& shell) {
  m_shell = &shell;
  watchOrder(shell, this, [this] { redraw(); });
  redraw();
}

void ReceiptPageController::redraw() {
  // The local shared pointer keeps the store data alive while offeredReceiptKinds() reads the
  // settings through a raw pointer into it.
  const auto data = m_shell && m_shell->deps().store ? m_shell->deps().store->cachedData() : nullptr;
  m_kinds = offeredReceiptKinds(data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr);
  // Added last and without a condition, so the list is not empty even when the settings are
  // missing, and choose() can accept "none".
  m_kinds << QStringLiteral("none");
  Q_EMIT changed();
}

QString ReceiptPageController::orderNumber() const { return orderNumberOf(m_shell); }

QString ReceiptPageController::billAmount() const {
  const auto order = currentOrderOf(m_shell);
  return QString::number(order ? order->totalAmount : 0.0, 'f', 2);
}

void ReceiptPageController::choose(const QString& kind) {
  // A second tap as the next page slides in does nothing.
  if (!m_shell || m_shell->navigator().topController() != this || !m_kinds.contains(kind)) return;
  TabletShell& shell = *m_shell;
  if (kind == QLatin1String("text")) {
    logLine(&shell, "go to text receipt page");
    shell.navigator().push("/receipttext");
  } else if (kind == QLatin1String("email")) {
    logLine(&shell, "go to email receipt page");
    shell.navigator().push("/receiptemail");
  } else if (kind == QLatin1String("print")) {
    // Without a printer of its own the terminal prints nothing, and still thanks.
    const bool printer = shell.deps().storage && !shell.deps().storage->printerId().empty();
    if (const auto order = currentOrderOf(&shell); printer && order && shell.deps().printOrder)
      startDetached(shell.deps().printOrder(order), "tablet receipt print");
    logLine(&shell, "go to thank you page");
    shell.navigator().push("/order-complete", QVariant::fromValue(orderCompletePage(shell, {"print", {}})));
  } else {
    logLine(&shell, "no print receipt and go to thank you page");
    shell.navigator().push("/order-complete", QVariant::fromValue(orderCompletePage(shell, {})));
  }
}

// ---- the e-mail and phone entries

ReceiptEntryController::ReceiptEntryController(TabletShell& shell, QString channel, QObject* parent)
    : QObject(parent), m_shell(&shell), m_channel(std::move(channel)) {
  // footerVisible is computed from the keyboard state, so its change has to be passed on as a
  // change of this controller.
  connect(&m_keyboard, &KeyboardState::shownChanged, this, &ReceiptEntryController::changed);
  watchOrder(shell, this, [this] { Q_EMIT changed(); });
}

QString ReceiptEntryController::orderNumber() const { return orderNumberOf(m_shell); }

// Also covers a shell that has gone: once this returns true, the caller may dereference m_shell.
bool ReceiptEntryController::onTop() const { return m_shell && m_shell->navigator().topController() == this; }

void ReceiptEntryController::type(const QString& typed) {
  m_text = m_channel == QLatin1String("text") ? maskedPhone(typed) : typed;
  // Emitted even when the mask refused the character, so the field shows the kept text.
  Q_EMIT changed();
}

void ReceiptEntryController::cancel() {
  if (onTop()) m_shell->navigator().pop();
}

void ReceiptEntryController::clear() {
  m_text.clear();
  m_error.clear();
  Q_EMIT changed();
}

QString ReceiptEntryController::check() const {
  if (m_channel != QLatin1String("text")) return receiptEmailCheck(m_text);
  // The empty field is tested first because it has its own message; otherwise the length test
  // would catch it. The length is that of the masked text, so 11 characters give phoneCheck and 12
  // pass.
  if (m_text.isEmpty()) return QStringLiteral("kiosk.receiptText.phoneNull");
  if (m_text.size() < 12) return QStringLiteral("kiosk.receiptText.phoneCheck");
  return {};
}

void ReceiptEntryController::done() {
  if (!onTop()) return;
  m_error = check();
  // Emitted before the early return, so that a new error appears and an old one disappears once
  // the field is valid.
  Q_EMIT changed();
  if (!m_error.isEmpty()) return;
  const QString tag = m_channel == QLatin1String("text") ? QStringLiteral("sendText") : QStringLiteral("sendEmail");
  // The text is not captured: send() reads and checks the field as it stands when the quiet time
  // ends, so an edit made meanwhile counts. The tag differs by channel because the debouncer
  // belongs to the shell and is shared.
  m_shell->debouncer().debounce(tag, kSendQuiet, [self = QPointer(this)] {
    if (self) self->send();
  });
}

void ReceiptEntryController::send() {
  // Left, or edited into an invalid text, while the taps went quiet.
  if (!onTop() || !check().isEmpty()) return;
  TabletShell& shell = *m_shell;
  const bool text = m_channel == QLatin1String("text");
  const auto order = currentOrderOf(&shell);
  // The service gets the phone as bare digits, while the thank-you page below is given the text as
  // the guest saw it in the field.
  const std::string contact = (text ? phoneDigits(m_text) : m_text).toStdString();
  if (order && shell.deps().sendEReceipt)
    startDetached(shell.deps().sendEReceipt(contact, text ? "text" : "email", order->id), "tablet e-receipt");
  // Built before navigating, since it needs m_text. After replaceTop() only locals are used,
  // because that call takes this page off the stack and the controller may go with it.
  const QVariant thanks = QVariant::fromValue(orderCompletePage(shell, {"sent", m_text}));
  // The phone entry is replaced by the thank-you page, whereas the e-mail entry stays beneath it
  // on the stack.
  if (text) {
    shell.navigator().replaceTop("/order-complete", thanks);
    logLine(&shell, "go to thank you page after input phone");
  } else {
    shell.navigator().push("/order-complete", thanks);
    logLine(&shell, "go to thank you page after input email");
  }
}

// ---- the thank-you page

OrderCompletePageController::OrderCompletePageController(TabletShell& shell, OrderCompleteArgs args, QObject* parent)
    : QObject(parent), m_shell(&shell), m_args(std::move(args)) {
  watchOrder(shell, this, [this] { Q_EMIT changed(); });
  // The countdown starts when the controller is made. The timer belongs to the shell and can
  // outlast the page, so it holds the page weakly.
  shell.timers().singleShot(kReturn, [self = QPointer(this)] {
    if (self) self->expired();
  });
}

QString OrderCompletePageController::orderNumber() const { return orderNumberOf(m_shell); }

QString OrderCompletePageController::receiptLine() const {
  I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  return returnText(m_args, [i18n](const QString& key, const QVariantMap& values) {
    // Without translations the key itself is shown instead of an empty line.
    return i18n ? i18n->tr(key, values) : key;
  });
}

void OrderCompletePageController::expired() {
  // The page holder is the route's controller; a page already left (its
  // closing slide keeps it a moment) returns nowhere.
  if (m_left || !m_shell || m_shell->navigator().topController() != parent()) return;
  // Set before goHome(), so that a repeated call stops at the check above.
  m_left = true;
  logLine(m_shell, kReturnLog);
  m_shell->goHome();
}

}  // namespace kelth::tablet

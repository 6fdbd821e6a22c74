/*
 * Runs the gift-certificate page over one card order held by the card order service. Taps go
 * through the guard into coroutines that send a change, take the order that comes back and choose
 * the selected line again before emitting changed(). Quantity changes of every kind, deleting
 * included, end in setQuantity(). Each coroutine that touches the page after a wait first checks
 * that the page still exists.
 */
#include "ui/pos/card_order/certificate_page.h"

#include <QPointer>

#include <algorithm>
#include <utility>

#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "payments/card_order/first_line.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/popups/number_input_popup_controller.h"

namespace kelth {

namespace {

QString certificateMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

QVariantMap certificateTotalRow(const char* kind, const QString& label, double amount) {
  return {{"kind", kind}, {"label", label}, {"amount", certificateMoney(amount)}};
}

}  // namespace

WindowCertificatePageDialogs::WindowCertificatePageDialogs(DialogService* window, BodyDialogs* host)
    : m_window(window), m_host(host) {}

QCoro::Task<std::optional<std::int64_t>> WindowCertificatePageDialogs::quantity() {
  if (!m_host) co_return std::nullopt;
  // The dialog gets only a raw pointer; this shared_ptr, kept alive across the wait, owns the
  // controller until the popup has closed.
  auto popup = std::make_shared<NumberInputPopupController>(QStringLiteral("Enter Quantity"),
                                                            NumberInputPopupController::Type::Int);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/card_order/CertificateQuantityPopup.qml");
  dialog.properties = {{"controller", QVariant::fromValue(popup.get())}};
  dialog.barrierDismissible = false;
  const std::optional<QVariant> value = co_await m_host->open(std::move(dialog));
  // Closing without a value and a value that is no number both give nullopt, so the caller handles
  // a single "nothing entered" case.
  if (!value || !value->isValid()) co_return std::nullopt;
  bool number = false;
  const qlonglong entered = value->toLongLong(&number);
  if (!number) co_return std::nullopt;
  co_return std::int64_t(entered);
}

void WindowCertificatePageDialogs::infoAlert(const QString& text) {
  if (m_window) m_window->showInfoAlert(text);
}

CardOrderPageCertificateController::CardOrderPageCertificateController(CertificatePageDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_scope(m_deps.window) {
  // The window's dialogs point at m_scope, a member of this page, so they must not open anything
  // once the page is gone.
  m_dialogs = m_deps.dialogs ? m_deps.dialogs
                             : std::make_shared<WindowCertificatePageDialogs>(m_deps.window, &m_scope);
  m_guard = std::make_unique<FutureAction>(m_deps.reporter);
}

CardOrderPageCertificateController::~CardOrderPageCertificateController() = default;

QString CardOrderPageCertificateController::text(const char* key) const {
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

std::string CardOrderPageCertificateController::nickName() const {
  return m_deps.staff && m_deps.staff->staff() ? m_deps.staff->staff()->nickName : std::string();
}

// The pointer reaches into m_order and dangles once an answer replaces it, so don't keep it across
// a co_await.
const CardOrderDetail* CardOrderPageCertificateController::selectedLine() const {
  if (!m_order || !m_selected) return nullptr;
  for (const auto& d : m_order->detailsList)
    if (d && d->id == *m_selected) return d.get();
  return nullptr;
}

QCoro::Task<> CardOrderPageCertificateController::addCertificate(std::int64_t certificateId) {
  QPointer<CardOrderPageCertificateController> self(this);
  CardOrderService* cards = m_deps.cardOrders;
  if (!cards) co_return;
  // The order is created only with the first certificate. If creation fails, no line is requested.
  if (!m_order) {
    const bool created = co_await createCardOrderForFirstLine(*cards, FirstLineKind::Certificate, nickName());
    if (!self || !created) co_return;
  }
  const auto answer = co_await cards->createCertificateDetail(certificateId);
  if (!self || !answer) co_return;
  m_order = *answer;
  m_selected.reset();
  // The last line in the answer becomes the selected one, so plus, minus and delete then act on
  // it.
  if (!m_order->detailsList.empty() && m_order->detailsList.back()) m_selected = m_order->detailsList.back()->id;
  Q_EMIT changed();
}

QCoro::Task<> CardOrderPageCertificateController::changeQuantity(int by) {
  const CardOrderDetail* line = selectedLine();
  if (!line) co_return;
  // Only the upper end is capped: 999 plus 1 stays 999, while 1 minus 1 sends 0, the same request
  // as tapDelete().
  co_await setQuantity(std::min<std::int64_t>(line->quantity + by, kMaxQuantity));
}

QCoro::Task<> CardOrderPageCertificateController::setQuantity(std::int64_t quantity) {
  QPointer<CardOrderPageCertificateController> self(this);
  CardOrderService* cards = m_deps.cardOrders;
  if (!m_selected || !cards) co_return;
  // Copied because the id is needed after the wait, when m_selected may have changed.
  const std::string id = *m_selected;
  const auto answer = co_await cards->setCardDetailQuantity(id, quantity);
  if (!self || !answer) co_return;
  m_order = *answer;
  // The selection stays on the same line if the answer still has it, otherwise it moves to the
  // last one. With lines A, B, C and B gone from the answer, C is selected.
  const bool stays = std::any_of(m_order->detailsList.begin(), m_order->detailsList.end(),
                                 [&](const auto& d) { return d && d->id == id; });
  m_selected.reset();
  if (stays) m_selected = id;
  else if (!m_order->detailsList.empty() && m_order->detailsList.back()) m_selected = m_order->detailsList.back()->id;
  Q_EMIT changed();
}

QCoro::Task<> CardOrderPageCertificateController::enterQuantity(QString lineId) {
  QPointer<CardOrderPageCertificateController> self(this);
  // The line is selected before the popup opens, because setQuantity() works on the selection. It
  // stays selected even if the popup is cancelled.
  m_selected = lineId.toStdString();
  Q_EMIT changed();
  // The local copy keeps the dialogs alive through the wait even if the page is destroyed
  // meanwhile.
  const std::shared_ptr<CertificatePageDialogs> dialogs = m_dialogs;
  const std::optional<std::int64_t> entered = co_await dialogs->quantity();
  // A typed 0 is ignored and doesn't remove the line; 1500 is sent as 999.
  if (!self || !entered || *entered <= 0) co_return;
  co_await setQuantity(std::min(*entered, kMaxQuantity));
}

void CardOrderPageCertificateController::pay() {
  if (!m_order || m_order->detailsList.empty()) {
    m_dialogs->infoAlert(text("alert.orderEmpty"));
    return;
  }
  if (m_deps.openPayment) m_deps.openPayment(*m_order);
}

void CardOrderPageCertificateController::tapCertificate(qint64 certificateId) {
  m_guard->trigger([this, certificateId] { return addCertificate(certificateId); }, "certificate add");
}

void CardOrderPageCertificateController::tapLine(const QString& lineId) {
  // Moving the selection during a running change would be undone or misdirected, since
  // setQuantity() resets it when its answer arrives.
  if (m_guard->busy()) return;
  m_selected = lineId.toStdString();
  Q_EMIT changed();
}

void CardOrderPageCertificateController::tapQuantity(const QString& lineId) {
  m_guard->trigger([this, lineId] { return enterQuantity(lineId); }, "certificate quantity");
}

void CardOrderPageCertificateController::tapAdd() {
  m_guard->trigger([this] { return changeQuantity(1); }, "certificate add one");
}

void CardOrderPageCertificateController::tapMinus() {
  m_guard->trigger([this] { return changeQuantity(-1); }, "certificate minus one");
}

void CardOrderPageCertificateController::tapDelete() {
  m_guard->trigger([this] { return setQuantity(0); }, "certificate delete");
}

void CardOrderPageCertificateController::tapPay() {
  // Paying waits for a running change, so the payment page isn't handed an order about to be
  // replaced.
  if (m_guard->busy()) return;
  pay();
}

QVariantList CardOrderPageCertificateController::certificates() const {
  QVariantList out;
  if (!m_deps.store) return out;
  // Reads only what the store has cached; without data the list is empty.
  const auto data = m_deps.store->cachedData();
  if (!data) return out;
  for (const Certificate& c : data->certificates)
    out.push_back(QVariantMap{{"id", qint64(c.id)}, {"name", QString::fromStdString(c.name)}, {"price", certificateMoney(c.price)}});
  return out;
}

QVariantList CardOrderPageCertificateController::lines() const {
  QVariantList out;
  if (!m_order) return out;
  for (const auto& d : m_order->detailsList) {
    if (!d) continue;
    out.push_back(QVariantMap{{"id", QString::fromStdString(d->id)},
                              {"quantity", qint64(d->quantity)},
                              {"number", QString::fromStdString(d->displayedCardNumber)},
                              {"amount", certificateMoney(d->subtotalAmount)},
                              {"selected", m_selected && *m_selected == d->id}});
  }
  return out;
}

QVariantList CardOrderPageCertificateController::totals() const {
  // Before the first certificate a default order stands in, so the subtotal and total rows still
  // show. Tips appear only above 0, and payments follow the total, one row each.
  const CardOrder order = m_order.value_or(CardOrder{});
  QVariantList out;
  out.push_back(certificateTotalRow("subtotal", text("cardOrderPage.subtotal"), order.subtotalAmount));
  if (order.tipsAmount > 0) out.push_back(certificateTotalRow("tips", text("cardOrderPage.tips"), order.tipsAmount));
  out.push_back(certificateTotalRow("total", text("cardOrderPage.total"), order.totalAmount));
  for (const PaymentDetail& p : order.paymentList)
    out.push_back(certificateTotalRow("payment", QString::fromStdString(p.getPaymentName()), p.paidAmount));
  return out;
}

}  // namespace kelth

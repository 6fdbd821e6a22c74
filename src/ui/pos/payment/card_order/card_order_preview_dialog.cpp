/*
 * Decides when the preview is built which actions an order allows, then turns each tap into a
 * closing answer or a print. showCardOrderPreview owns the controller, hands it to the QML body
 * and waits; tap emits closeRequested, and the value that comes back from the dialog is checked
 * and turned into the enum. Printing goes through m_guard, whose busy state is what QML sees as
 * printing. The order is a copy held by the controller, so the rows drawn do not change while the
 * dialog is open.
 */
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>

#include "core/constants/enums.h"
#include "core/format/date_time_extension.h"
#include "payments/card_order/card_order_service.h"
#include "printing/print_service.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/payment/card_order/card_order_rows.h"

namespace kelth {

namespace {

constexpr int kVoidGlyph = 62227;
constexpr int kPrintGlyph = 62165;
constexpr int kTipGlyph = 62149;

// The map keys are the names QML reads. labelKey can differ from action, as tip adjust shows with
// "tipAdjustAbv".
QVariantMap sideBarButton(const char* action, const char* labelKey, int glyph) {
  return {{"action", QString(action)}, {"labelKey", QString(labelKey)}, {"glyph", glyph}};
}

}  // namespace

CardOrderPreviewDialogController::CardOrderPreviewDialogController(CardOrderPreviewDeps deps, CardOrder order,
                                                                   QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_order(std::move(order)) {
  // Built after m_deps is filled, since it takes the reporter from there; the parent given to it
  // deletes it.
  m_guard = new FutureAction(m_deps.reporter, this);
  connect(m_guard, &FutureAction::busyChanged, this, &CardOrderPreviewDialogController::printingChanged);
  if (m_order.created)
    m_createdText = QString::fromStdString(DateTimeExtension::format(m_order.created->toLocal(), "MM-dd-yyyy hh:mm a"));
  const DateTime now = m_deps.clock ? m_deps.clock() : DateTime::nowLocal();
  // Without a creation time its age is unknown: no void.
  if (paid() && m_order.created && DateTimeExtension::isWithinHours(*m_order.created, now)) m_actions << "void";
  m_actions << "print";
  if (paid()) m_actions << "tipAdjust";
}

CardOrderPreviewDialogController::~CardOrderPreviewDialogController() = default;

QVariantList CardOrderPreviewDialogController::lines() const { return detailRowsForQml(cardOrderDetailRows(m_order)); }

QVariantList CardOrderPreviewDialogController::totals() const { return totalRowsForQml(cardOrderTotalRows(m_order)); }

QVariantList CardOrderPreviewDialogController::buttons() const {
  QVariantList out;
  for (const QString& a : m_actions) {
    if (a == "void") out << sideBarButton("void", "void", kVoidGlyph);
    if (a == "print") out << sideBarButton("print", "print", kPrintGlyph);
    if (a == "tipAdjust") out << sideBarButton("tipAdjust", "tipAdjustAbv", kTipGlyph);
  }
  return out;
}

bool CardOrderPreviewDialogController::printing() const { return m_guard->busy(); }

void CardOrderPreviewDialogController::tap(const QString& action) {
  // Checked against the offered list, so a tap naming an action this order does not allow does
  // nothing.
  if (!m_actions.contains(action)) return;
  if (action == "void") {
    Q_EMIT closeRequested(static_cast<int>(OrderPreviewDialogSelection::VOID));
  } else if (action == "tipAdjust") {
    Q_EMIT closeRequested(static_cast<int>(OrderPreviewDialogSelection::TIP_ADJUST));
  } else if (action == "print") {
    m_guard->trigger([this]() -> QCoro::Task<> { co_await printOrder(); }, "card order preview print");
  }
}

// Members are copied to locals before the first wait and not read after it, so the rest, the
// unlock included, needs nothing from the controller.
QCoro::Task<bool> CardOrderPreviewDialogController::printOrder() {
  CardOrderService* cards = m_deps.cardOrders;
  PrintService* print = m_deps.print;
  if (!cards) co_return false;
  const std::string id = m_order.id.value_or("");
  bool printed = false;
  std::exception_ptr failure;
  try {
    // An order without an id cannot be locked: as a refused lock.
    if (!id.empty() && co_await cards->lockOrder(id) && co_await cards->getOrder() && print) {
      co_await print->printCurrentCardOrder();
      printed = true;
    }
  } catch (...) {
    // A coroutine cannot co_await inside a catch block, so the exception is kept, the unlock
    // awaited, and the failure rethrown after it.
    failure = std::current_exception();
  }
  // Whatever happened above, the card order is not left locked here.
  co_await cards->unlockOrder();
  if (failure) std::rethrow_exception(failure);
  co_return printed;
}

QCoro::Task<std::optional<OrderPreviewDialogSelection>> showCardOrderPreview(BodyDialogs& dialogs,
                                                                             CardOrderPreviewDeps deps,
                                                                             CardOrder order,
                                                                             bool barrierDismissible) {
  // Held in the coroutine's frame while the dialog is open, which keeps the raw pointer given to
  // QML valid until the answer arrives.
  auto c = std::make_unique<CardOrderPreviewDialogController>(std::move(deps), std::move(order));
  BodyDialog d;
  d.body = QStringLiteral("Pos/payment/card_order/CardOrderPreviewDialog.qml");
  d.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(c.get()))}};
  d.barrierDismissible = barrierDismissible;
  const std::optional<QVariant> v = co_await dialogs.open(std::move(d));
  // A number from QML can arrive as an int or a double; a value of another type counts as no
  // answer, as does a number matching neither choice below.
  if (!v || (v->typeId() != QMetaType::Int && v->typeId() != QMetaType::Double)) co_return std::nullopt;
  const int answer = v->toInt();
  if (answer == static_cast<int>(OrderPreviewDialogSelection::VOID)) co_return OrderPreviewDialogSelection::VOID;
  if (answer == static_cast<int>(OrderPreviewDialogSelection::TIP_ADJUST))
    co_return OrderPreviewDialogSelection::TIP_ADJUST;
  co_return std::nullopt;
}

}  // namespace kelth

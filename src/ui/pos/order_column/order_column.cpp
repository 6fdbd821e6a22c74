/*
 * Puts the order column together: one set of deps is prepared, then copied into the five
 * controllers, so they share one guard and one dialog scope. The same deps also convert to the
 * shared action panel's form, where the delete-reason dialog and the item transfer are supplied as
 * coroutines. Scope and guard have to be in place before the first controller is built, and the
 * destructor closes the dialogs while the controllers still exist.
 */
#include "ui/pos/order_column/order_column.h"

#include "core/http/dialogs.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/order_column/item_transfer_controller.h"

namespace kelth {

namespace {
// Coroutines with their own copies: the panel may go while one runs.
QCoro::Task<std::optional<std::string>> deleteReason(BodyDialogs* dialogs, std::shared_ptr<const StoreData> store) {
  if (!dialogs) co_return std::nullopt;
  auto reasons = std::make_unique<DeleteReasonController>(store);
  BodyDialog dialog;
  dialog.body = "Pos/order_column/DeleteReasonView.qml";
  // The dialog gets a bare pointer; the controller stays in this coroutine's frame, so it outlives
  // the wait below.
  dialog.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(reasons.get()))}};
  dialog.horizontalInset = 680;
  const std::optional<QVariant> reason = co_await dialogs->open(dialog);
  if (!reason) co_return std::nullopt;
  co_return reason->toString().toStdString();
}

QCoro::Task<> transfer(OrderColumnDeps deps) {
  ItemTransferController transfer(std::move(deps));
  co_await transfer.run();
}
}  // namespace

OrderColumnDeps::operator ActionPanelDeps() const {
  ActionPanelDeps d;
  d.orders = orders;
  d.currentOrder = currentOrder;
  d.holders = holders;
  d.lookup = lookup;
  d.store = store;
  d.storage = storage;
  d.alerts = alerts;
  d.dialogs = dialogs;
  d.gate = gate;
  d.staff = staff;
  d.timers = timers;
  d.askNumber = askNumber;
  d.askNote = askNote;
  d.delaySend = delaySend;
  d.clock = clock;
  // The transfer gets the same guard as the panel, even when these deps came without one.
  const OrderColumnDeps own = withGuard(*this);
  d.guard = own.guard;
  // Captures copies rather than `this`, since the callback may run after this deps object is gone.
  d.askDeleteReason = [dialogs = dialogs, store = store] { return deleteReason(dialogs, store); };
  d.transferItems = [column = own] { return transfer(column); };
  d.discountDialog = QStringLiteral("Pos/order_column/DiscountDialog.qml");
  d.seatDialog = QStringLiteral("Controls/order/AssignSeatDialog.qml");
  return d;
}

OrderColumnDeps withGuard(OrderColumnDeps deps) {
  if (!deps.guard) deps.guard = std::make_shared<FutureAction>(deps.alerts);
  return deps;
}

OrderColumn::OrderColumn(OrderColumnDeps deps, LineActions actions, ActionPanelCallbacks callbacks, QObject* parent)
    : QObject(parent), m_dialogs(deps.dialogs) {
  deps.dialogs = &m_dialogs;
  // Done once here: a part given no guard would make its own, and taps in different parts would no
  // longer exclude each other.
  deps = withGuard(std::move(deps));
  m_header = std::make_unique<OrderHeaderController>(deps);
  m_seatPanel = std::make_unique<SeatPanelController>(deps);
  m_lines = std::make_unique<OrderDetailListModel>(deps);
  m_footer = std::make_unique<OrderFooterController>(deps);
  m_actionPanel = std::make_unique<ActionPanelController>(deps, std::move(actions), std::move(callbacks));
}

OrderColumn::~OrderColumn() {
  // Open dialogs answer none before their controllers go.
  m_dialogs.closeAll();
}

}  // namespace kelth

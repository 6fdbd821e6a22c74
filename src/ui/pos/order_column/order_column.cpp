#include "ui/pos/order_column/order_column.h"

#include "core/http/dialogs.h"
#include "ui/controls/future_action.h"

namespace kelth {

OrderColumnDeps withGuard(OrderColumnDeps deps) {
  if (!deps.guard) deps.guard = std::make_shared<FutureAction>(deps.alerts);
  return deps;
}

OrderColumn::OrderColumn(OrderColumnDeps deps, LineActions actions, ActionPanelCallbacks callbacks, QObject* parent)
    : QObject(parent), m_dialogs(deps.dialogs) {
  deps.dialogs = &m_dialogs;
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

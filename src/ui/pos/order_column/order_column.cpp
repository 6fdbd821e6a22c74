#include "ui/pos/order_column/order_column.h"

namespace kelth {

OrderColumn::OrderColumn(OrderColumnDeps deps, LineActions actions, ActionPanelCallbacks callbacks, QObject* parent)
    : QObject(parent) {
  if (!deps.dialogs) {
    m_host = std::make_unique<BodyDialogHost>();
    deps.dialogs = m_host.get();
  }
  m_header = std::make_unique<OrderHeaderController>(deps);
  m_seatPanel = std::make_unique<SeatPanelController>(deps);
  m_lines = std::make_unique<OrderDetailListModel>(deps);
  m_footer = std::make_unique<OrderFooterController>(deps);
  m_actionPanel = std::make_unique<ActionPanelController>(deps, std::move(actions), std::move(callbacks));
}

OrderColumn::~OrderColumn() {
  // Open dialogs answer none before their controllers go.
  if (m_host) m_host->closeAll();
}

}  // namespace kelth

#pragma once

// The order column of the order-taking page as one object: its header, seat
// panel, line list, footer and action panel with their controllers. Their
// dialogs open on the window's host through the column's scope, so they
// close when the column goes.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "ui/pos/order_column/action_panel_controller.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/order_column/order_column_deps.h"
#include "ui/pos/order_column/order_detail_list_model.h"
#include "ui/pos/order_column/order_footer_controller.h"
#include "ui/pos/order_column/order_header_controller.h"
#include "ui/pos/order_column/seat_panel_controller.h"

namespace kelth {

class OrderColumn : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the order-taking page's owner")
  Q_PROPERTY(OrderHeaderController* header READ header CONSTANT)
  Q_PROPERTY(SeatPanelController* seatPanel READ seatPanel CONSTANT)
  Q_PROPERTY(OrderDetailListModel* lines READ lines CONSTANT)
  Q_PROPERTY(OrderFooterController* footer READ footer CONSTANT)
  Q_PROPERTY(ActionPanelController* actionPanel READ actionPanel CONSTANT)

 public:
  // Without `deps.dialogs` its dialogs answer none.
  OrderColumn(OrderColumnDeps deps, LineActions actions, ActionPanelCallbacks callbacks = {},
              QObject* parent = nullptr);
  ~OrderColumn() override;

  OrderHeaderController* header() const { return m_header.get(); }
  SeatPanelController* seatPanel() const { return m_seatPanel.get(); }
  OrderDetailListModel* lines() const { return m_lines.get(); }
  OrderFooterController* footer() const { return m_footer.get(); }
  ActionPanelController* actionPanel() const { return m_actionPanel.get(); }
  BodyDialogs& dialogs() { return m_dialogs; }

 private:
  BodyDialogScope m_dialogs;
  std::unique_ptr<OrderHeaderController> m_header;
  std::unique_ptr<SeatPanelController> m_seatPanel;
  std::unique_ptr<OrderDetailListModel> m_lines;
  std::unique_ptr<OrderFooterController> m_footer;
  std::unique_ptr<ActionPanelController> m_actionPanel;
};

}  // namespace kelth

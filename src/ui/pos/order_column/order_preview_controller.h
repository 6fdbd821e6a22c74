#pragma once

// The order preview: loads one order without locking it, makes it the
// current order and shows it on the customer display; its header texts, the
// PAID, VOID and COMBINED stamps and the action buttons by source and status.
// A tapped action closes the dialog with the action's name; the opener
// carries it out.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "records/order/party.h"
#include "ui/controls/order/order_rows.h"

namespace kelth {

class CurrentOrder;
class OrderDetailPreview;
class OrderLookup;
class PaymentInfoView;
class CustomerFacingDisplayRelay;
class Dialogs;
class OrderService;
class PartyIdHolder;
class Translator;
struct Order;

struct OrderPreviewDeps {
  OrderService* orders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  PartyIdHolder* partyId = nullptr;
  CustomerFacingDisplayRelay* displayRelay = nullptr;  // none: nothing shown
  std::shared_ptr<Dialogs> alerts;                     // the failure toast
  std::shared_ptr<const Translator> translator;
  const OrderLookup* lookup = nullptr;  // none: no line rows
  bool showSendTime = false;            // the terminal's setting, read when the preview opens
};

struct OrderPreviewArgs {
  std::string orderId;
  std::optional<Party> party;
  std::string source;  // "floor_plan" or "all_order"
  bool showActions = false;
  std::optional<std::string> partyOrderStatus;
};

class OrderPreviewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the preview's opener")
  Q_PROPERTY(QString state READ state NOTIFY changed)
  Q_PROPERTY(bool floorPlan READ floorPlan CONSTANT)
  Q_PROPERTY(bool showActions READ showActions CONSTANT)
  Q_PROPERTY(bool showBalance READ showBalance CONSTANT)
  // The floor-plan header: one row of texts; any other: columns of two lines.
  Q_PROPERTY(QStringList headerRow READ headerRow NOTIFY changed)
  Q_PROPERTY(QVariantList headerColumns READ headerColumns NOTIFY changed)
  Q_PROPERTY(QStringList customerLines READ customerLines NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(double paidOpacity READ paidOpacity NOTIFY changed)
  Q_PROPERTY(double voidOpacity READ voidOpacity NOTIFY changed)
  Q_PROPERTY(double combinedOpacity READ combinedOpacity NOTIFY changed)
  Q_PROPERTY(QString stampText READ stampText NOTIFY changed)
  // Each {action, label, glyph, enabled}.
  Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
  Q_PROPERTY(bool dineInPanel READ dineInPanel CONSTANT)
  // The rows of the previewed order (it is the current order while shown).
  Q_PROPERTY(OrderDetailPreview* lines READ lines CONSTANT)
  Q_PROPERTY(PaymentInfoView* totals READ totals CONSTANT)

 public:
  enum class OrderPreviewActionButton { load, void_order, reopen, print, pay, tip };
  enum class OrderPreviewDineinActionButton {
    load, send, discount, split, check, pay, print, shareTable, clearTable, void_order, tip, combine,
    combineParty, switchTable, changeServer, orderType
  };

  OrderPreviewController(OrderPreviewDeps deps, OrderPreviewArgs args, QObject* parent = nullptr);
  ~OrderPreviewController() override;

  QString state() const { return m_state; }
  bool floorPlan() const { return m_args.source != "all_order"; }
  bool showActions() const { return m_args.showActions; }
  bool showBalance() const { return m_args.source == "all_order"; }
  bool dineInPanel() const { return floorPlan(); }
  QStringList headerRow() const;
  QVariantList headerColumns() const;
  QStringList customerLines() const;
  QString note() const;
  double paidOpacity() const;
  double voidOpacity() const;
  double combinedOpacity() const;
  QString stampText() const;
  QVariantList actions() const;
  OrderDetailPreview* lines() const { return m_lines.get(); }
  PaymentInfoView* totals() const { return m_totals.get(); }
  // The names of the actions offered for the held order.
  QStringList actionNames() const;
  // The order-type label of the preview header.
  QString orderTypeLabel() const;

  // Loads the order; false (the dialog closes with nothing) when none came.
  QCoro::Task<bool> load();
  Q_INVOKABLE void start();
  Q_INVOKABLE void tapAction(const QString& action);

 Q_SIGNALS:
  void changed();
  // The dialog closes with this value (an action name; invalid: nothing).
  void closeRequested(const QVariant& value);

 private:
  QString text(const std::string& key) const;
  const Order& order() const;

  OrderPreviewDeps m_deps;
  OrderPreviewArgs m_args;
  QString m_state = QStringLiteral("loading");
  std::shared_ptr<const Order> m_order;
  std::unique_ptr<OrderDetailPreview> m_lines;
  std::unique_ptr<PaymentInfoView> m_totals;
};

}  // namespace kelth

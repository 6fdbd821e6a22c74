#pragma once

// "/order-preview": one existing order, read-only, with its amounts and the
// grid of what can be done with it. Loading fetches the order (which locks
// it) and locks it again; the lock is held until the back road releases it.
// A lock that ends without an order leaves the page unlocked: a veil over
// the lines and only print, new party and take-over. Opened from the order
// list its back road closes it; from anywhere else it opens a fresh table map.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/order/party.h"
#include "records/org/staff_permission.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
struct Order;
struct TableDialogDeps;
}  // namespace kelth

namespace kelth::handheld {

class OrderDetailViewController;

// The route's argument: the order, and the table and party when opened from
// the table map (the order list gives neither).
struct OrderPreview {
  std::string orderId;
  std::string name;
  std::optional<Party> party;
};

// The page object of "/order-preview" for `preview`.
HandheldPage orderPreviewPage(HandheldShell& shell, OrderPreview preview);

// The buttons, in this order; each name is its label's translation key.
enum class PreviewButton {
  load,
  send,
  discount,
  split,
  check,
  pay,
  shareTable,
  clearTable,
  tip,
  combine,
  switchTable,
  changeServer,
  unlock,
};
const char* previewButtonName(PreviewButton button);
// The buttons shown for the order's status, the lock and whether a party is known.
std::vector<PreviewButton> previewButtons(bool locked, const std::string& orderStatus, bool withParty);

// What a button asks first: the right (none: no question), and whether it
// does nothing on a paid order.
struct PreviewRule {
  std::optional<StaffPermission> permission;
  bool notPaid = false;
};
PreviewRule previewRule(PreviewButton button, const Order& order, const std::string& staffNickName);

class OrderPreviewController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldOrderPreviewController)
  QML_UNCREATABLE("made by the order preview's route")
  Q_MOC_INCLUDE("ui/handheld/order_detail_view.h")
  Q_PROPERTY(kelth::handheld::OrderDetailViewController* lines READ lines CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
  Q_PROPERTY(QString stamp READ stamp NOTIFY orderChanged)
  Q_PROPERTY(QVariantList amounts READ amounts NOTIFY orderChanged)
  Q_PROPERTY(QStringList buttons READ buttonNames NOTIFY buttonsChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  // Loads after the frame that shows it, once the opened-from route is known.
  OrderPreviewController(HandheldShell& shell, OrderPreview preview, QObject* parent = nullptr);
  ~OrderPreviewController() override;

  OrderDetailViewController* lines() const { return m_lines; }
  bool loading() const { return m_loading; }
  bool locked() const { return m_locked; }
  const std::shared_ptr<const Order>& order() const { return m_order; }
  const OrderPreview& preview() const { return m_preview; }
  const std::string& openedFrom() const { return m_openedFrom; }
  // "paid", "void" or "" for no stamp.
  QString stamp() const;
  // The amounts block's eight cells, row by row: {key, value, emphasised,
  // error}; the balance cell is empty while nothing is due.
  QVariantList amounts() const;
  std::vector<PreviewButton> buttons() const;
  QStringList buttonNames() const;
  bool busy() const { return m_guard.busy(); }

  // The load: fetch (and lock), lock, then the current order and the party.
  QCoro::Task<void> load();
  // A button by its name; a tap while another action runs does nothing.
  Q_INVOKABLE void tap(const QString& button);
  // The action, awaitable; false when it did not start.
  QCoro::Task<bool> run(PreviewButton button);
  Q_INVOKABLE void back();

 Q_SIGNALS:
  void loadingChanged();
  void lockedChanged();
  void orderChanged();
  void buttonsChanged();
  void busyChanged();

 private:
  QCoro::Task<void> act(PreviewButton button);
  QCoro::Task<bool> allowed(StaffPermission permission);
  QCoro::Task<void> send();
  QCoro::Task<void> print();
  QCoro::Task<void> newParty();
  QCoro::Task<void> discount();
  QCoro::Task<void> tip();
  QCoro::Task<void> combine();
  QCoro::Task<void> switchTable();
  QCoro::Task<void> changeServer();
  QCoro::Task<void> takeOver();
  QCoro::Task<void> clearTable();
  void start();
  void setOrder(std::shared_ptr<const Order> order);
  void setLocked(bool locked);
  void setLoading(bool loading);
  // Only while this page is the top route: a page already left decides nothing.
  bool onTop() const;
  void replaceWith(const std::string& route, const QVariant& argument = {});
  TableDialogDeps tableDialogDeps() const;
  bool paid() const;

  QPointer<HandheldShell> m_shell;
  OrderPreview m_preview;
  std::string m_openedFrom;
  OrderDetailViewController* m_lines;  // a child
  std::shared_ptr<const Order> m_order;
  bool m_loading = true;
  bool m_locked = false;
  bool m_left = false;
  bool m_going = false;  // being destroyed: its dialogs answer none
  FutureAction m_guard;
  BodyDialogScope m_dialogs;
};

}  // namespace kelth::handheld

Q_DECLARE_METATYPE(kelth::handheld::OrderPreview)

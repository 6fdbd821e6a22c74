#pragma once

// The order action panel: thirteen actions on the chosen parts (staff POS)
// or lines (handheld), filtered by the order and the branch settings and,
// on the staff POS, disabled by the part selection. Guarded actions ask the
// rights gate first; a refused right or a dialog closed without a value
// changes nothing. What only one front end has comes through the deps' seams.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/org/staff_permission.h"
#include "ui/controls/order/action_panel_deps.h"

namespace kelth {

class Debouncer;
class DiscountService;
struct DiscountSurcharge;

// The staff POS's batch changes of the chosen parts and the discount and
// comp services, as the panel calls them.
struct LineActions {
  std::function<QCoro::Task<>(std::string type)> updatePosQuantity;  // "add" or "minus"
  std::function<QCoro::Task<>(double price)> updatePosPrice;
  std::function<QCoro::Task<>(std::optional<std::string> reason)> deletePosItems;
  std::function<QCoro::Task<>()> setItemComp;
  std::function<QCoro::Task<>()> setOrderComp;
  std::function<QCoro::Task<>(DiscountSurcharge value)> updatePosDiscounts;  // staff POS
  std::function<QCoro::Task<>(DiscountSurcharge value)> discount;            // other modes
};

// The batch, discount and comp roads on the window's order and discount
// services; both belong to the window and outlive every page.
LineActions serviceLineActions(OrderService& orders, DiscountService& discounts);

// The panel's callbacks, each called with false; an unset one is skipped.
struct ActionPanelCallbacks {
  std::function<void(bool)> onLineRemoved;
  std::function<void(bool)> onDeleteFirst;
  std::function<void(bool)> onDeleteSecond;
};

class ActionPanelController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made with the order column")
  // Each {action, label, glyph, enabled}: the cells (staff POS) or buttons (handheld).
  Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
  Q_PROPERTY(bool handheld READ handheld NOTIFY cellsChanged)
  Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY cellsChanged)

 public:
  enum class TakingOrderActionButton {
    specialRequest,
    add,
    minus,
    deleteItem,
    delaySend,
    assignSeat,
    discount,
    comp,
    breakline,
    note,
    priceOverride,
    transferItem,
    togo
  };
  static constexpr int kActionCount = 13;

  ActionPanelController(ActionPanelDeps deps, LineActions actions, ActionPanelCallbacks callbacks = {},
                        QObject* parent = nullptr);
  ~ActionPanelController() override;

  QVariantList cells() const;
  bool handheld() const;
  QString subtotalText() const;
  // The label key of an action ("specialRequest" ... "togo").
  static QString key(TakingOrderActionButton action);
  // Whether the staff POS column shows the action for the held order.
  bool shown(TakingOrderActionButton action) const;
  // Whether the staff POS cell takes taps under the part selection.
  bool enabled(TakingOrderActionButton action) const;

  // A tap on the cell or button of `key`.
  Q_INVOKABLE void tap(const QString& key);
  QCoro::Task<> run(TakingOrderActionButton action);

 Q_SIGNALS:
  void cellsChanged();

 private:
  bool somethingChosen() const;
  bool chosenLineSent() const;  // any chosen part's line (pos) / the first chosen line (handheld)
  std::string posMode() const;
  bool dineIn() const;
  QString text(const std::string& key) const;

  QCoro::Task<> specialRequest();
  QCoro::Task<> add();
  QCoro::Task<> minus();
  void deleteTapped();
  QCoro::Task<> deleteItem();
  QCoro::Task<> deleteWithReason();
  QCoro::Task<> delaySend();
  QCoro::Task<> assignSeat();
  QCoro::Task<> discountDialog();
  QCoro::Task<> comp();
  QCoro::Task<> breakLine();
  QCoro::Task<> noteDialog();
  QCoro::Task<> priceOverride();
  QCoro::Task<> transferItem();
  QCoro::Task<> togo();
  QCoro::Task<bool> granted(StaffPermission permission);
  void call(const std::function<void(bool)>& callback) const;

  ActionPanelDeps m_deps;
  LineActions m_actions;
  ActionPanelCallbacks m_callbacks;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<Debouncer> m_debouncer;
};

}  // namespace kelth

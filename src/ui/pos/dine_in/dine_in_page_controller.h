#pragma once

// The dine-in page "/dine-in": the floor plan of one area, and everything a
// table tap leads to (the passcode, the table's parties, a new order, the
// pickers of a shared table, the party actions, the order preview and what
// it closes with). It also reopens the current order's preview when the
// notification panel asks for it through `showOrderPreview`.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/order/party.h"
#include "records/org/staff.h"
#include "records/org/staff_permission.h"
#include "records/payment/payment_detail.h"
#include "records/wire/tip_adjust_dialog_result.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/floor_plan/floor_plan_controller.h"
#include "ui/pos/order_column/order_preview_controller.h"

namespace kelth {

class CreditCardService;
class CurrentOrder;
class DiscountService;
class KitchenService;
class OrderService;
class PartyService;
class PaymentTerminalService;
class PrintService;
class StaffService;
class TenderPaymentService;
class TimerSource;
struct DiscountSurcharge;
struct FloorSectionTable;
struct Order;
struct TableDialogDeps;

// What the tip dialog is opened with.
struct TipAdjustRequest {
  std::string title;  // "Update Tips" or "Add Tips"
  double baseAmount = 0;
  bool amountEntry = false;
  std::vector<PaymentDetail> cardPayments;
};

// The window's services the page works with.
struct DineInServices {
  HttpEnvironmentPtr env;
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<LocalStorage> storage;
  Holders* holders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  StaffService* staff = nullptr;
  OrderService* orders = nullptr;
  KitchenService* kitchen = nullptr;
  DiscountService* discounts = nullptr;
  const PartyService* parties = nullptr;
  PrintService* print = nullptr;
  CreditCardService* creditCards = nullptr;
  const PaymentTerminalService* terminals = nullptr;
  std::shared_ptr<TenderPaymentService> tenders;  // the cash tip of a paid order
  std::function<OrderPreviewDeps()> preview;
  std::string cloudHost;  // house-account refunds; "" for the build's
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<const Translator> translator;
  // A titled yes/no question that a tap beside does not close; none: the
  // window's dialogs ask it.
  std::function<QCoro::Task<std::optional<bool>>(std::string title, std::string text)> confirmDialog;
  // The "Notice" yes/no alert.
  std::function<QCoro::Task<std::optional<bool>>(std::string text)> confirmAlert;
  // The tip dialog; none: the tip action opens nothing.
  std::function<QCoro::Task<std::optional<TipAdjustDialogResult>>(TipAdjustRequest)> tipDialog;
  std::function<DateTime()> clock;
};

struct VoidWorkflowDeps;
// The void workflow on these services.
VoidWorkflowDeps voidWorkflowDeps(const DineInServices& services);

struct DineInPageDeps {
  FloorPlanDeps floor;
  DineInServices services;
  TimerSource* timers = nullptr;  // the preview's reopening
  // The staff passcode dialog; the authorising member, none when refused.
  std::function<QCoro::Task<std::optional<Staff>>(std::vector<StaffPermission>, bool checkCurrentStaff)> askStaff;
  std::function<void(const std::string& route, const QVariant& argument)> push;
  // Pops the dine-in page and pushes the route in its place.
  std::function<void(const std::string& route, const QVariant& argument)> replace;
  std::function<QCoro::Task<std::optional<QVariant>>(const std::string& route, const QVariant& argument)> pushForResult;
  // Whether the page is the top route; none: always.
  std::function<bool()> shown;
};

class DineInPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dine-in route")
  Q_MOC_INCLUDE("ui/pos/floor_plan/floor_plan_controller.h")
  Q_PROPERTY(FloorPlanController* floor READ floor CONSTANT)
  Q_PROPERTY(QString areaType READ areaType CONSTANT)

 public:
  using DineinAction = OrderPreviewController::OrderPreviewDineinActionButton;
  static constexpr int kReopenDelayMs = 500;
  static constexpr int kPreviewWidth = 450;

  explicit DineInPageController(DineInPageDeps deps, QObject* parent = nullptr);
  ~DineInPageController() override;

  // Opens the floor plan and, while asked, schedules the preview's reopening.
  void open();

  void setShown(std::function<bool()> shown) { m_deps.shown = std::move(shown); }
  FloorPlanController* floor() const { return m_floor; }
  QString areaType() const { return QString::fromStdString(m_deps.floor.areaType); }
  bool dinein() const { return m_deps.floor.areaType == "dinein"; }

  // The roads, each awaited to its end (dialogs included).
  QCoro::Task<> tableOnClicked(std::shared_ptr<FloorSectionTable> table);
  QCoro::Task<> loadTable(std::string tableName);
  QCoro::Task<> handleTableOrderList(std::vector<Party> parties, std::string tableName);
  QCoro::Task<> newOrder(std::string tableName);
  QCoro::Task<> handlePartyAction(Party party, std::string action);
  QCoro::Task<> showOrderPreview(Party party, std::string tableName, std::string orderId, std::string status);
  // True when the signed-in member holds the rights or another member's PIN
  // was entered.
  QCoro::Task<bool> checkPermission(std::vector<StaffPermission> permissions);
  QCoro::Task<> handleOrderPreviewResponse(DineinAction action, std::string tableName, Party party);
  QCoro::Task<> printCheck();
  // The reopening of the current order's preview.
  QCoro::Task<> reopenPreview();

  static std::optional<DineinAction> actionOf(const QString& name);

 private:
  QCoro::Task<std::optional<Staff>> askStaff(std::vector<StaffPermission> permissions, bool checkCurrentStaff);
  QCoro::Task<std::optional<bool>> confirmDialog(std::string titleKey, std::string textKey);
  QCoro::Task<std::optional<std::int64_t>> guestNumber();
  QCoro::Task<> undoSplit(Party party);
  QCoro::Task<> checkParty(Party party);
  QCoro::Task<> discount();
  QCoro::Task<> split();
  QCoro::Task<> pay();
  QCoro::Task<> voidOrder();
  QCoro::Task<> tip();
  QCoro::Task<> orderType();
  TableDialogDeps tableDialogDeps() const;
  // Sends unsent lines under the lock of `orderId`, prints and asks the check.
  QCoro::Task<> printAndRequestCheck(std::string orderId, bool sendFirst);
  void onTableTapped(std::shared_ptr<FloorSectionTable> table);
  void onShowOrderPreviewChanged();
  void scheduleReopen();
  std::shared_ptr<const Order> currentOrder() const;
  std::string textOf(const std::string& key) const;
  bool skipTablePin() const;

  DineInPageDeps m_deps;
  FloorPlanController* m_floor;
  BodyDialogScope m_scope;  // what the page opened closes with it
  bool m_lastShowPreview = false;
};

}  // namespace kelth

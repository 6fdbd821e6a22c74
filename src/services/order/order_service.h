#pragma once

// The window's current order and every operation on it: each sends one
// request for the terminal's current order, replaces the held order by the
// order the server answers (never merging), rebuilds the selection from that
// answer and, where the screen expects it, shows the order on the customer
// display. A failure changes nothing: the held order is only ever replaced by
// a whole order read from a reply.

#include <QCoroTask>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http/custom_response.h"
#include "core/http/http_environment.h"
#include "records/org/staff.h"
#include "services/order/lock_service.h"

namespace kelth {

class ApiService;
class CurrentOrder;
class CustomerFacingDisplayRelay;
class OrderLookup;
class SecondaryScreenService;
class StaffService;
struct Holders;
struct MenuMenuItem;
struct Order;
struct OrderModifierDetail;
struct CreateOrderRequest;
struct OrderTransferDetailRequest;

struct OrderServiceDeps {
  HttpEnvironmentPtr env;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;
  const StaffService* staff = nullptr;  // none: nobody signed in
  const OrderLookup* lookup = nullptr;
  SecondaryScreenService* secondaryScreen = nullptr;
  CustomerFacingDisplayRelay* displayRelay = nullptr;
  // The staff POS's batch changes of the selected parts (quantity; note and
  // note price). Nothing happens while they are not set.
  std::function<QCoro::Task<>(std::int64_t)> updatePosQuantity;
  std::function<QCoro::Task<>(std::string, double)> updatePosNotes;
};

struct AddItemOptions {
  bool ignoreGrouping = false;
  std::optional<std::string> name;
  std::optional<double> openFoodPrice;
  std::optional<std::int64_t> quantity;
  std::optional<double> weight;
};

class OrderService : public QObject {
  Q_OBJECT
 public:
  explicit OrderService(OrderServiceDeps deps, QObject* parent = nullptr);
  ~OrderService() override;

  std::shared_ptr<const Order> order() const;

  QCoro::Task<std::shared_ptr<const Order>> createOrder(CreateOrderRequest request);
  QCoro::Task<std::shared_ptr<const Order>> getOrderById(std::string orderId, bool lockOrder = true);
  QCoro::Task<std::shared_ptr<const Order>> getOrderFromVesk();
  QCoro::Task<bool> isOrderPaid(std::string orderId);
  QCoro::Task<bool> holdOrder();
  QCoro::Task<> reopenOrder();
  // `authorisedBy`: the member the rights gate named (none: the signed-in one).
  QCoro::Task<> deleteOrder(std::string voidReason, bool doPrint = false,
                            std::optional<Staff> authorisedBy = std::nullopt);
  QCoro::Task<> clearData();
  std::optional<std::string> verifyOrder();
  QCoro::Task<CustomResponse> isValidOrder();
  void showOrderInSecondaryScreen();
  void showSecondaryScreenMainPage();

  // Lines.
  QCoro::Task<std::shared_ptr<const Order>> addItem(std::shared_ptr<const MenuMenuItem> item,
                                                    AddItemOptions options = {});
  QCoro::Task<> setQuantity(std::int64_t quantity);
  QCoro::Task<> setPriceOverride(double price);
  QCoro::Task<> setNote(std::string detailId, std::string note, double notePrice);
  QCoro::Task<> deleteItem(std::string deleteReason = "Not a right one");
  QCoro::Task<> deleteComboModifierItem(OrderModifierDetail modifier);
  QCoro::Task<> setBreakLine(std::optional<std::string> detailId = std::nullopt);
  QCoro::Task<> setItemToSeat(std::int64_t seat);
  QCoro::Task<bool> transferItems(OrderTransferDetailRequest request);
  QCoro::Task<> toggleTogo();

 private:
  std::string posMode() const;
  std::optional<std::string> staffName() const;
  void store(std::shared_ptr<Order> reply);
  // The whole-line selection: the lines of the reply's current seat with
  // that id (empty when the reply has no such seat).
  void reselectLinesWithId(const Order& reply, const std::string& id);
  void reselectLastLiveLine(const Order& reply);

  OrderServiceDeps m_deps;
  std::shared_ptr<const ApiService> m_api;
  LockService m_locks;
};

}  // namespace kelth

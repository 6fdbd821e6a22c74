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
#include <stdexcept>
#include <string>
#include <vector>

#include "core/date_time.h"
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
struct Customer;
struct SimpleOrder;
struct OrderTransferDetailRequest;

struct OrderServiceDeps {
  HttpEnvironmentPtr env;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;
  const StaffService* staff = nullptr;  // none: nobody signed in
  const OrderLookup* lookup = nullptr;
  SecondaryScreenService* secondaryScreen = nullptr;
  CustomerFacingDisplayRelay* displayRelay = nullptr;
};

struct AddItemOptions {
  bool ignoreGrouping = false;
  std::optional<std::string> name;
  std::optional<double> openFoodPrice;
  std::optional<std::int64_t> quantity;
  std::optional<double> weight;
};

// An operation that names the signed-in member was asked while nobody is.
class StaffRequiredError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OrderReadBack;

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
  // True when the server voided it; the order is unlocked either way.
  QCoro::Task<bool> deleteOrder(std::string voidReason, bool doPrint = false,
                            std::optional<Staff> authorisedBy = std::nullopt);
  QCoro::Task<> clearData();
  // Leaves the held order as clearData does; one this service created that
  // is left without a line or a tender is voided first, so that no empty
  // order stays open on the overview.
  QCoro::Task<> leaveOrder();
  // The order createOrder made last, until it is left; empty when none.
  const std::string& createdOrderId() const { return m_createdId; }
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

  // The staff POS's batch changes of every selected part at once. Parts the
  // held order no longer holds are left out; the list goes even when empty.
  // Quantity: the given one when 0 or more, else the part's own plus one
  // ("add") or minus one. Afterwards one part stays selected (or none).
  QCoro::Task<> updatePosQuantity(std::int64_t quantity = -1, std::optional<std::string> type = std::nullopt);
  // Parts on the current seat only; the selection is left as it is.
  QCoro::Task<> updatePosPrice(double price);
  // Parts on the current seat only; the selected lines are refreshed quietly.
  QCoro::Task<> updatePosNotes(std::string note, double notePrice);
  // Throws StaffRequiredError, sending nothing, while nobody is signed in.
  // Afterwards the order's last line is selected (none without lines).
  QCoro::Task<> deletePosItems(std::optional<std::string> reason = std::nullopt);

  // Header.
  QCoro::Task<> setOrderType(std::string orderType, std::optional<std::string> tableName = std::nullopt);
  QCoro::Task<std::shared_ptr<const Order>> setTip(double tips);
  QCoro::Task<std::shared_ptr<const Order>> taxExempt(std::string taxId);
  QCoro::Task<> setOrderNote(std::string note);
  // Stores the reply only when the server answered one.
  QCoro::Task<> setDueTime(DateTime time, std::int64_t prepMinutes);
  QCoro::Task<> setGuestNumber(std::int64_t guests);
  // Raises the guest count (not awaited) and makes the seat it adds current at once.
  void addSeat();
  QCoro::Task<> setSeats();
  QCoro::Task<bool> assignStaff(std::string staff);
  QCoro::Task<> updateCustomer(Customer customer);
  // Throws StaffRequiredError, sending nothing, while nobody is signed in.
  // `authorisedBy`: the member the rights gate named (none: the signed-in one).
  QCoro::Task<bool> combineOrder(std::vector<std::string> orderIds, std::optional<Staff> authorisedBy = std::nullopt);
  // On success the held order, as it then is, takes the number.
  QCoro::Task<> trackingNumber(std::string number);
  QCoro::Task<std::optional<std::int64_t>> getPrepTime();
  QCoro::Task<CustomResponse> reorderByOrderId(std::string orderId);

  // Rows and lists; only the sequence number replaces the held order.
  QCoro::Task<SimpleOrder> getSimpleOrder(std::string orderId);
  QCoro::Task<std::vector<SimpleOrder>> getSimpleOrders(DateTime start, DateTime end);
  QCoro::Task<std::vector<std::shared_ptr<Order>>> getOrdersByDate(std::string start, std::string end,
                                                                   std::string search);
  QCoro::Task<std::shared_ptr<const Order>> getSeqNumber();

 private:
  std::string posMode() const;
  std::optional<std::string> staffName() const;
  void store(std::shared_ptr<Order> reply);
  // The held order read back when a change's outcome is unknown.
  OrderReadBack readBack() const;
  // The whole-line selection: the lines of the reply's current seat with
  // that id (empty when the reply has no such seat).
  void reselectLinesWithId(const Order& reply, const std::string& id);
  void reselectLastLiveLine(const Order& reply);

  OrderServiceDeps m_deps;
  std::shared_ptr<const ApiService> m_api;
  LockService m_locks;
  // The order createOrder made last, until it is left.
  std::string m_createdId;
  // Leaves of the held order begun so far (clearData).
  std::uint64_t m_leavesBegun = 0;
};

}  // namespace kelth

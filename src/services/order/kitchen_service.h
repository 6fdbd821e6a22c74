#pragma once

// Sends the current order's lines to the kitchen, stores the order the server
// answers, prints the handheld's own kitchen ticket and the to-go number slip,
// and releases the order on the roads that leave it.

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "core/http/http_environment.h"
#include "services/order/lock_service.h"
#include "services/order/printer_service.h"

namespace kelth {

class ApiService;
class CurrentOrder;
class StoreData;
struct Holders;
struct Order;

struct KitchenDeps {
  HttpEnvironmentPtr env;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;
  std::shared_ptr<const StoreData> store;
  // The handheld's kitchen ticket of the lines sent; nothing when empty.
  std::function<void(std::shared_ptr<const Order>)> printKitchenReceipt;
  // Where a failed send's text goes; nothing when empty.
  std::function<void(const std::string&)> reportError;
};

class KitchenService : public QObject {
  Q_OBJECT
 public:
  explicit KitchenService(KitchenDeps deps, QObject* parent = nullptr);
  ~KitchenService() override;

  // Every unsent line; unlocks afterwards. False (text to the error hook) on failure.
  QCoro::Task<bool> sendAll();
  // The new lines; unlocks afterwards unless `unlockOrder` is false (the
  // payment road unlocks itself).
  QCoro::Task<bool> sendNew(bool unlockOrder = true);
  // The unsent lines, keeping the order locked.
  QCoro::Task<bool> sendUnsent();
  // The selected lines in multi-select, else the new lines; then the to-go
  // number slip when the store prints one.
  QCoro::Task<bool> sendOrder();
  QCoro::Task<> sendSlip(std::shared_ptr<const Order> order);

 private:
  enum class Road { All, New, Unsent };
  QCoro::Task<bool> send(Road road, bool unlockAfter);
  QCoro::Task<bool> sendSelected();
  std::string posMode() const;
  void printTicket(std::shared_ptr<const Order> order) const;

  KitchenDeps m_deps;
  std::shared_ptr<const ApiService> m_api;
  LockService m_locks;
  PrinterService m_printer;
};

}  // namespace kelth

#pragma once

// The thin roads to the local server for what is not an order line: the
// parties at tables and bar seats, the floor plan, the terminal
// notifications, the report times and rows, the online-order queue and the
// merging of like lines. Each sends one request and hands back the answer;
// the decisions are which route a bar order takes, when a request is
// skipped, and how the table-side call for service reaches the staff.
// One of each per window.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "services/holders/holder.h"

namespace kelth {

class ApiService;
class CurrentOrder;
class StoreData;
struct FloorSection;
struct FloorSectionTable;
struct OnlineOrders;
struct Order;
struct Party;
struct PosNotification;
struct SummaryOrder;

// The id of the party the screens work on; the empty text at start.
class PartyIdHolder : public ValueHolder<std::string> {
 public:
  explicit PartyIdHolder(QObject* parent = nullptr) : ValueHolder([] { return std::string(); }, parent) {}
};

// An operation reading the current order takes the bar route when its type
// is "bar", the table route otherwise.
class PartyService {
 public:
  PartyService(HttpEnvironmentPtr env, const CurrentOrder* currentOrder);

  QCoro::Task<Party> getPartyByOrderId(std::string orderId) const;
  QCoro::Task<std::vector<Party>> getParties() const;
  // `type` "dinein": the table's parties; any other: the bar seat's.
  QCoro::Task<std::vector<Party>> getPartiesByTableName(std::string name, std::string type = "dinein") const;
  QCoro::Task<bool> combineParty(std::string mainParty, std::vector<std::string> parties) const;
  QCoro::Task<bool> createPartyTable(std::string partyId, std::string tableName) const;
  // True without a request when the current order is no table order; no
  // party id (or an empty one): the current order's party.
  QCoro::Task<bool> clearTable(std::optional<std::string> partyId = std::nullopt) const;

 private:
  bool bar() const;
  std::shared_ptr<const ApiService> m_api;
  const CurrentOrder* m_currentOrder;
};

class FloorPlanService {
 public:
  explicit FloorPlanService(HttpEnvironmentPtr env);
  // The section's tables with their orders; empty unless answered.
  QCoro::Task<std::vector<std::shared_ptr<FloorSectionTable>>> getFloorOrdersById(std::string sectionId) const;
  // `type` "dinein": a dining-room section; any other: a bar.
  QCoro::Task<std::shared_ptr<FloorSection>> getFloorPlanById(std::string sectionId, std::string type) const;
  QCoro::Task<std::vector<std::string>> getFloorPlanTables(std::string type) const;

 private:
  std::shared_ptr<const ApiService> m_api;
};

class NotificationService {
 public:
  explicit NotificationService(HttpEnvironmentPtr env);
  QCoro::Task<std::vector<std::shared_ptr<PosNotification>>> getNotifications(bool readNotification = false) const;
  QCoro::Task<bool> markNotificationRead(std::string notificationId) const;
  // The table-side call for service, to the terminals held in
  // `notifierPOSs`, straight to the server's API port: no terminal header,
  // no failure reporting. Status 200: the new notification's id. Another
  // answered status: its body as a toast and the empty text. A failed
  // request: its text as a toast, and the failure goes on to the caller.
  QCoro::Task<std::string> sendNotificationToPOS(std::string description, std::string tableName) const;

 private:
  HttpEnvironmentPtr m_env;
  std::shared_ptr<const ApiService> m_api;
};

class ReportService {
 public:
  explicit ReportService(HttpEnvironmentPtr env);
  // The first 19 characters of the server's text (its local date and
  // time), or the whole text when shorter: a store never closed out answers "".
  QCoro::Task<std::string> getLastCloseoutTime() const;
  // End first, then start.
  QCoro::Task<std::vector<SummaryOrder>> getSummaryOrders(std::string endTime, std::string startTime) const;

 private:
  std::shared_ptr<const ApiService> m_api;
};

class ExternalOrderService {
 public:
  explicit ExternalOrderService(HttpEnvironmentPtr env);
  QCoro::Task<OnlineOrders> getOnlineOrders() const;
  QCoro::Task<bool> markCompleted() const;
  QCoro::Task<bool> markReady() const;
  QCoro::Task<bool> markRejected(std::string staff, std::optional<std::string> reason,
                                 std::optional<std::string> explanation) const;
  QCoro::Task<bool> markScheduled(std::string staff, std::int64_t duration) const;
  QCoro::Task<bool> markInprogress(std::string staff, std::int64_t duration) const;
  QCoro::Task<bool> markCatering(std::string staff) const;

 private:
  std::shared_ptr<const ApiService> m_api;
};

// The split pages' merging of like lines; the order goes back to the caller,
// not into the current-order holder.
class MergeItemService {
 public:
  MergeItemService(HttpEnvironmentPtr env, std::shared_ptr<const StoreData> store);
  // None, sending nothing, unless the store groups like products (no store
  // data loaded: not grouped).
  QCoro::Task<std::shared_ptr<Order>> mergeItems() const;
  QCoro::Task<std::shared_ptr<Order>> unmergeItems() const;

 private:
  std::shared_ptr<const ApiService> m_api;
  std::shared_ptr<const StoreData> m_store;
};

// The window's request services, each with its client.
struct StoreRequestServices {
  FloorPlanService floorPlan;
  NotificationService notification;
  ReportService report;
  ExternalOrderService externalOrder;
  MergeItemService mergeItem;
};

}  // namespace kelth

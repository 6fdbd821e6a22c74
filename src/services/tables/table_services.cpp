/*
 * Turns calls from the screens into awaited API requests, picking the bar or the table route where
 * there is a choice. Each service has its own shared ApiService, and its coroutines copy what they
 * need from the service before they suspend. PartyService picks the route from the current order
 * at the moment of the call, or from a type argument, and may look up a party before clearing its
 * table. The notification to the terminals goes around ApiService, with a client and failure
 * toasts of its own.
 */
#include "services/tables/table_services.h"

#include <chrono>

#include "api/api_service.h"
#include "api/external_order_api.h"
#include "api/floor_plan_api.h"
#include "api/notification_api.h"
#include "api/order_api.h"
#include "api/party_api.h"
#include "api/report_api.h"
#include "core/http/request_error.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/party.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {

std::shared_ptr<const ApiService> apiOn(HttpEnvironmentPtr env) {
  return std::make_shared<const ApiService>(std::move(env));
}

constexpr auto kToastDuration = std::chrono::seconds(3);

}  // namespace

// currentOrder is not owned and may be null, which counts as no order; it is read on each call, so
// it must outlive this service.
PartyService::PartyService(HttpEnvironmentPtr env, const CurrentOrder* currentOrder)
    : m_api(apiOn(std::move(env))), m_currentOrder(currentOrder) {}

bool PartyService::bar() const { return m_currentOrder && m_currentOrder->value()->orderType == "bar"; }

QCoro::Task<Party> PartyService::getPartyByOrderId(std::string orderId) const {
  // A suspended coroutine does not keep its service alive; this local pointer lives in the
  // coroutine frame, so the API object lasts until the answer is in.
  const auto api = m_api;
  co_return co_await api->party().getPartyByOrderId(std::move(orderId));
}

QCoro::Task<std::vector<Party>> PartyService::getParties() const {
  const auto api = m_api;
  if (bar()) co_return co_await api->party().getBarParties();
  co_return co_await api->party().getParties();
}

// The route follows the type argument, not the current order, so a bar seat can be looked up while
// a table order is held.
QCoro::Task<std::vector<Party>> PartyService::getPartiesByTableName(std::string name, std::string type) const {
  const auto api = m_api;
  if (type == "dinein") co_return co_await api->party().getPartiesByName(std::move(name));
  co_return co_await api->party().getPartiesByBarName(std::move(name));
}

QCoro::Task<bool> PartyService::combineParty(std::string mainParty, std::vector<std::string> parties) const {
  const auto api = m_api;
  if (bar()) co_return co_await api->party().combineBar(std::move(mainParty), std::move(parties));
  co_return co_await api->party().combine(std::move(mainParty), std::move(parties));
}

QCoro::Task<bool> PartyService::createPartyTable(std::string partyId, std::string tableName) const {
  const auto api = m_api;
  if (bar()) co_return co_await api->party().createBarTable(std::move(partyId), std::move(tableName));
  co_return co_await api->party().createTable(std::move(partyId), std::move(tableName));
}

QCoro::Task<bool> PartyService::clearTable(std::optional<std::string> partyId) const {
  const auto api = m_api;
  // One snapshot of the order decides both route and party, even if the holder moves to another
  // order during the lookup below.
  const auto held = m_currentOrder ? m_currentOrder->value() : std::make_shared<const Order>();
  if (!held->isTableOrder()) co_return true;
  const bool toBar = held->orderType == "bar";
  std::string id = partyId.value_or("");
  // A missing id and an empty one both lead to the lookup. With party id "7" one request goes out;
  // with none, the first finds the party of held->id and the second clears it.
  if (id.empty()) id = (co_await api->party().getPartyByOrderId(held->id)).id.value_or("");
  if (toBar) co_return co_await api->party().clearBartable(std::move(id));
  co_return co_await api->party().cleartable(std::move(id));
}

FloorPlanService::FloorPlanService(HttpEnvironmentPtr env) : m_api(apiOn(std::move(env))) {}

QCoro::Task<std::vector<std::shared_ptr<FloorSectionTable>>> FloorPlanService::getFloorOrdersById(
    std::string sectionId) const {
  const auto api = m_api;
  co_return co_await api->floorPlan().getById(std::move(sectionId));
}

QCoro::Task<std::shared_ptr<FloorSection>> FloorPlanService::getFloorPlanById(std::string sectionId,
                                                                              std::string type) const {
  const auto api = m_api;
  if (type == "dinein") co_return co_await api->floorPlan().getDineinPlanById(std::move(sectionId));
  co_return co_await api->floorPlan().getBarPlanById(std::move(sectionId));
}

QCoro::Task<std::vector<std::string>> FloorPlanService::getFloorPlanTables(std::string type) const {
  const auto api = m_api;
  if (type == "dinein") co_return co_await api->floorPlan().getTables();
  co_return co_await api->floorPlan().getBarTables();
}

// m_env is declared before m_api and so copies env before it is moved from; swapping the two
// members would make it copy a moved-from pointer.
NotificationService::NotificationService(HttpEnvironmentPtr env) : m_env(env), m_api(apiOn(std::move(env))) {}

QCoro::Task<std::vector<std::shared_ptr<PosNotification>>> NotificationService::getNotifications(
    bool readNotification) const {
  const auto api = m_api;
  co_return co_await api->notification().getNotifications(readNotification);
}

QCoro::Task<bool> NotificationService::markNotificationRead(std::string notificationId) const {
  const auto api = m_api;
  co_return co_await api->notification().markRead(std::move(notificationId));
}

QCoro::Task<std::string> NotificationService::sendNotificationToPOS(std::string description,
                                                                    std::string tableName) const {
  // The local keeps the environment alive across the await, and the toast lambda refers to this
  // local rather than to the service.
  const HttpEnvironmentPtr env = m_env;
  Json body = Json::object();
  body["title"] = "Table " + tableName;
  body["description"] = description;
  body["orderID"] = nullptr;
  body["playSound"] = true;
  body["posIDs"] = env->storage ? env->storage->notifierPOSs() : std::vector<std::string>{};
  const auto client = makeClient(env, ClientProfile::Notification);
  const auto toast = [&env](const std::string& text) {
    if (env->reporter) env->reporter->showToast(text, ToastPosition::Bottom, kToastDuration);
  };
  HttpReply reply;
  try {
    reply = co_await client->post("/v2/Notification", std::move(body));
  } catch (const RequestError& error) {
    toast(error.description());
    // Rethrown after the toast, so a caller can tell a failed request from the empty text of an
    // answered one.
    throw;
  }
  if (reply.status == 200) {
    // The id becomes text whatever its JSON type: the number 42 gives "42" through dump, while a
    // null or missing id, or a body that is no object, gives the empty text. Dumping a string
    // would add quotes, hence its own case.
    const Json id = reply.data.is_object() ? reply.data.value("id", Json()) : Json();
    co_return id.is_string() ? id.get<std::string>() : id.is_null() ? std::string() : id.dump();
  }
  toast(reply.data.is_string() ? reply.data.get<std::string>() : reply.data.dump());
  co_return std::string();
}

ReportService::ReportService(HttpEnvironmentPtr env) : m_api(apiOn(std::move(env))) {}

QCoro::Task<std::string> ReportService::getLastCloseoutTime() const {
  const auto api = m_api;
  const std::string text = co_await api->report().lastCloseOutTime();
  // A date of 10 characters, a separator and a time of 8 make 19, so a 23-character text with
  // milliseconds loses its last 4.
  co_return text.substr(0, std::min<std::size_t>(text.size(), 19));
}

QCoro::Task<std::vector<SummaryOrder>> ReportService::getSummaryOrders(std::string endTime,
                                                                       std::string startTime) const {
  const auto api = m_api;
  // The API call takes the start first, the reverse of this method; both are plain strings, so the
  // compiler would not notice a swap.
  co_return co_await api->report().summaryOrders(std::move(startTime), std::move(endTime));
}

ExternalOrderService::ExternalOrderService(HttpEnvironmentPtr env) : m_api(apiOn(std::move(env))) {}

QCoro::Task<OnlineOrders> ExternalOrderService::getOnlineOrders() const {
  const auto api = m_api;
  co_return co_await api->externalOrder().getOrders();
}

QCoro::Task<bool> ExternalOrderService::markCompleted() const {
  const auto api = m_api;
  co_return co_await api->externalOrder().markCompleted();
}

QCoro::Task<bool> ExternalOrderService::markReady() const {
  const auto api = m_api;
  co_return co_await api->externalOrder().markReady();
}

QCoro::Task<bool> ExternalOrderService::markRejected(std::string staff, std::optional<std::string> reason,
                                                     std::optional<std::string> explanation) const {
  const auto api = m_api;
  co_return co_await api->externalOrder().markRejected(std::move(staff), std::move(reason), std::move(explanation));
}

// The duration is handed on unconverted, so the caller must give it in the unit the API call
// expects.
QCoro::Task<bool> ExternalOrderService::markScheduled(std::string staff, std::int64_t duration) const {
  const auto api = m_api;
  co_return co_await api->externalOrder().markScheduled(std::move(staff), duration);
}

QCoro::Task<bool> ExternalOrderService::markInprogress(std::string staff, std::int64_t duration) const {
  const auto api = m_api;
  co_return co_await api->externalOrder().markInprogress(std::move(staff), duration);
}

QCoro::Task<bool> ExternalOrderService::markCatering(std::string staff) const {
  const auto api = m_api;
  co_return co_await api->externalOrder().markCatering(std::move(staff));
}

MergeItemService::MergeItemService(HttpEnvironmentPtr env, std::shared_ptr<const StoreData> store)
    : m_api(apiOn(std::move(env))), m_store(std::move(store)) {}

QCoro::Task<std::shared_ptr<Order>> MergeItemService::mergeItems() const {
  const auto api = m_api;
  const auto data = m_store ? m_store->cachedData() : nullptr;
  // Every missing link counts as not grouped: no store, no cached data, no display setting or an
  // unset flag.
  const bool grouped = data && data->posDisplaySetting && data->posDisplaySetting->groupSameProduct.value_or(false);
  // The null order tells the caller that no merge was asked for, so it has to be checked before
  // use.
  if (!grouped) co_return std::shared_ptr<Order>();
  co_return co_await api->order().mergeItems();
}

// Unlike mergeItems this consults no setting, so the request goes out even when grouping is
// switched off.
QCoro::Task<std::shared_ptr<Order>> MergeItemService::unmergeItems() const {
  const auto api = m_api;
  co_return co_await api->order().unmergeItems();
}

}  // namespace kelth

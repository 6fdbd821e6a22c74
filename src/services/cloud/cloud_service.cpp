/*
 * Sends the gift-card, loyalty, house-account and customer requests to the cloud and reduces each
 * reply to a plain result. A method builds a client with the headers of its route, forms the
 * request, awaits the reply and applies a rule to status, code and data. Reads mostly go through
 * dataRule and list writes through writeList; the remaining methods judge the reply themselves.
 * Missing data usually becomes an empty value, while set-up and transport exceptions reach the
 * awaiting caller, except in getCustomerById and updateCustomer, which catch them.
 */
#include "services/cloud/cloud_service.h"

#include "core/query.h"
#include "records/catalog/floor_section.h"
#include "records/customer/customer.h"
#include "records/customer/gift_card.h"
#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "records/org/reward_setting.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_support.h"

namespace kelth {

using namespace cloud;

namespace {

constexpr const char* kJson = "application/json";

// The three shared frames: statuses up to 499 are answers, and the
// interceptor reports every one but 200 and 204.
std::shared_ptr<HttpClient> getFrame(const HttpEnvironmentPtr& env, const std::string& host, const char* op) {
  // The company id is looked up while the client is being built, so this happens before anything
  // is sent.
  return client(env, op, host, {{"content-type", kJson}, {"company_id", branchCompanyId(*env, op)}},
                AcceptRule::UpTo499, Intercepted::Yes);
}
// Adds a device_type to the headers of getFrame. It is "POS" here and "pos" in posHeaders, so the
// two header sets are not interchangeable.
std::shared_ptr<HttpClient> postFrame(const HttpEnvironmentPtr& env, const std::string& host, const char* op) {
  return client(env, op, host,
                {{"content-type", kJson}, {"device_type", "POS"}, {"company_id", branchCompanyId(*env, op)}},
                AcceptRule::UpTo499, Intercepted::Yes);
}
std::shared_ptr<HttpClient> putFrame(const HttpEnvironmentPtr& env, const std::string& host, const char* op) {
  return getFrame(env, host, op);  // the same headers
}

// The own set-ups: 2xx only.
std::shared_ptr<HttpClient> own(const HttpEnvironmentPtr& env, const std::string& host, const char* op,
                                HttpHeaders headers, Intercepted intercepted = Intercepted::Yes) {
  // Callers that test for 200 afterwards still do so with effect, as this rule also lets other 2xx
  // statuses through.
  return client(env, op, host, std::move(headers), AcceptRule::Success2xx, intercepted);
}
HttpHeaders posHeaders() { return {{"content-type", kJson}, {"device_type", "pos"}}; }

// Reads the reply's data as T. A status other than 200, no data, or data that does not read as T
// all give nullopt, so callers cannot tell these cases apart. A 404 passes the shared frames as an
// answer and ends here as "nothing found".
template <class T>
std::optional<T> dataRule(const HttpReply& reply) {
  if (reply.status != 200) return std::nullopt;
  const Json* data = dataMember(reply);
  if (!data) return std::nullopt;
  return readAs<T>(*data);
}

// Needs both: a 200 whose code is not "0" is a failure.
bool codeRule(const HttpReply& reply) { return reply.status == 200 && codeText(reply) == "0"; }

// The card number stays out of the developer log.
HttpRequest giftCardGet(const char* op, const std::string& company, const std::string& card, const char* tail,
                        std::string query = {}) {
  // Shared by the real path and the logged one, so the two differ only in the card number.
  const std::string head = "/api/v1/gift-cards/" + pathSegment(op, company) + "/";
  HttpRequest r = request(HttpMethod::Get, head + pathSegment(op, card) + tail, std::move(query));
  // Must be set on every request with a card number in its path. The query is not part of the
  // logged path.
  r.logPath = head + maskedCardNumber(card) + tail;
  return r;
}

// The local midnight of a day, as the queries write it.
DateTime localMidnight(const DateTime& day) { return day.toLocal().date(); }

// Sends a whole list in one request and answers with a single verdict for it. It takes its
// arguments by value because a coroutine may outlive the caller's objects while suspended.
template <class T>
QCoro::Task<bool> writeList(HttpEnvironmentPtr env, std::string host, const char* op, HttpMethod method,
                            std::string path, std::vector<std::shared_ptr<T>> list, bool accept204) {
  // Nothing to write counts as success, and since this comes before the client is built, a missing
  // company id goes unnoticed.
  if (list.empty()) co_return true;
  // Only Put gets the put frame; any other method is sent with the post headers.
  auto c = method == HttpMethod::Put ? putFrame(env, host, op) : postFrame(env, host, op);
  HttpRequest r = request(method, std::move(path), {}, toJson(list));
  const HttpReply reply = co_await c->send(std::move(r));
  // The flag widens the status test alone; the code must read "0" in either case.
  co_return (reply.status == 200 || (accept204 && reply.status == 204)) && codeText(reply) == "0";
}

}  // namespace

// m_host serves all methods but findCustomerByPhoneNumber, which uses m_flavourHost. The clock is
// injected so that the time written into a request can be controlled.
CloudService::CloudService(HttpEnvironmentPtr env, std::string host, std::string flavourHost, Clock now)
    : m_env(std::move(env)), m_host(std::move(host)), m_flavourHost(std::move(flavourHost)), m_now(std::move(now)) {}

CloudService CloudService::forFlavour(HttpEnvironmentPtr env) {
  const std::string host = backOfficeBaseUrl();
  // Both hosts are the same here. The address is read once, so a later change of the environment
  // variable does not reach this object.
  return CloudService(std::move(env), host, host);
}

// ---- gift cards

QCoro::Task<std::optional<GiftCard>> CloudService::getGiftCard(std::string cardNumber) const {
  const auto env = m_env;
  auto c = getFrame(env, m_host, "getGiftCard");
  // The path takes the stored company id, while the company_id header set by getFrame comes from
  // branchCompanyId.
  const std::string company = storedKey(*env, LocalStorage::kCompanyId, "getGiftCard");
  HttpRequest r = giftCardGet("getGiftCard", company, cardNumber, "");
  const HttpReply reply = co_await c->send(std::move(r));
  co_return dataRule<GiftCard>(reply);
}

QCoro::Task<std::vector<GiftCardTransactionHistory>> CloudService::getGiftCardTransactionHistory(
    std::string cardNumber) const {
  const auto env = m_env;
  auto c = getFrame(env, m_host, "getGiftCardTransactionHistory");
  const std::string company = storedKey(*env, LocalStorage::kCompanyId, "getGiftCardTransactionHistory");
  // Asks for the first page only, so a card with more than 100 entries comes back cut to what that
  // page holds.
  HttpRequest r = giftCardGet("getGiftCardTransactionHistory", company, cardNumber, "/tran-history",
                              Query().add("page", 1).add("limit", 100).toString());
  const HttpReply reply = co_await c->send(std::move(r));
  // An empty list can mean no history as well as a failed read.
  co_return dataRule<std::vector<GiftCardTransactionHistory>>(reply).value_or(
      std::vector<GiftCardTransactionHistory>{});
}

QCoro::Task<bool> CloudService::createGiftCard(std::vector<std::shared_ptr<GiftCardTransaction>> cards) const {
  // False means that a 204 is not taken as success.
  return writeList(m_env, m_host, "createGiftCard", HttpMethod::Post, "/api/v1/gift-cards/purchase-multi",
                   std::move(cards), false);
}

QCoro::Task<bool> CloudService::adjustGiftCard(std::vector<std::shared_ptr<GiftCardTransaction>> changes) const {
  // Put selects the put frame, which sends no device_type, unlike the purchase above.
  return writeList(m_env, m_host, "adjustGiftCard", HttpMethod::Put, "/api/v1/gift-cards/adjust-multi",
                   std::move(changes), false);
}

QCoro::Task<bool> CloudService::deleteGiftCard(std::string cardNumber) const {
  const auto env = m_env;
  // Deletion is a POST with a body, so the card number is not in the path and needs no masked log
  // path.
  auto c = postFrame(env, m_host, "deleteGiftCard");
  Json body = Json::object();
  body["CompanyId"] = branchCompanyId(*env, "deleteGiftCard");
  body["BranchId"] = toJson(branchId(*env, "deleteGiftCard"));
  body["CardNumber"] = cardNumber;
  // Local time from the injected clock, taken before the request is sent.
  body["TranDate"] = m_now().toLocal().toIso();
  HttpRequest r = request(HttpMethod::Post, "/api/v1/gift-cards/delete-card", {}, std::move(body));
  const HttpReply reply = co_await c->send(std::move(r));
  co_return codeRule(reply);
}

// ---- loyalty

QCoro::Task<CloudService::CustomerPtr> CloudService::getLoyaltyMember(std::string searchTerm) const {
  auto c = getFrame(m_env, m_host, "getLoyaltyMember");
  HttpRequest r = request(HttpMethod::Get, "/api/v1/reward-customer/find",
                          Query().add("searchTerm", searchTerm).add("withPhone", true).toString());
  const HttpReply reply = co_await c->send(std::move(r));
  // Null stands for both no member and an unusable reply.
  co_return dataRule<CustomerPtr>(reply).value_or(nullptr);
}

QCoro::Task<bool> CloudService::newLoyaltyMemberHistory(
    std::vector<std::shared_ptr<RewardTransaction>> transactions) const {
  // The one list write that also accepts a 204.
  return writeList(m_env, m_host, "newLoyaltyMemberHistory", HttpMethod::Post, "/api/v1/reward-transaction/multi",
                   std::move(transactions), true);
}

QCoro::Task<RewardTransactionHistory> CloudService::getLoyaltyMemberHistory(std::string customerId,
                                                                            std::int64_t sortBy, bool ascending,
                                                                            std::optional<DateTime> day) const {
  auto c = getFrame(m_env, m_host, "getLoyaltyMemberHistory");
  Query query;
  // At most 50 entries are requested, with or without a day.
  query.add("customer_id", customerId).add("sortBy", sortBy).add("ascending", ascending).add("limit", 50);
  if (day) {
    // Covers one local day: for March 14 at 17:20 the range runs from March 14 00:00 to March 15
    // 00:00. Without a day neither key is sent.
    const DateTime start = localMidnight(*day);
    query.addIso("filterStartDate", start).addIso("filterendDate", start.addDays(1));
  }
  HttpRequest r = request(HttpMethod::Get, "/api/v1/reward-transaction", query.toString());
  const HttpReply reply = co_await c->send(std::move(r));
  co_return dataRule<RewardTransactionHistory>(reply).value_or(RewardTransactionHistory{});
}

QCoro::Task<RewardSetting> CloudService::getRewardSetting() const {
  auto c = getFrame(m_env, m_host, "getRewardSetting");
  HttpRequest r = request(HttpMethod::Get, "/api/v1/reward-setting");
  const HttpReply reply = co_await c->send(std::move(r));
  // A failed read yields a default RewardSetting, which the caller cannot tell from settings that
  // were really received.
  co_return dataRule<RewardSetting>(reply).value_or(RewardSetting{});
}

// ---- house accounts

QCoro::Task<std::optional<HouseAccountDTO>> CloudService::getHouseAccount(std::string searchTerm) const {
  auto c = getFrame(m_env, m_host, "getHouseAccount");
  HttpRequest r =
      request(HttpMethod::Get, "/api/v1/house-account/pos", Query().add("searchTerm", searchTerm).toString());
  const HttpReply reply = co_await c->send(std::move(r));
  // Unlike the reward look-ups, absence stays visible to the caller as nullopt.
  co_return dataRule<HouseAccountDTO>(reply);
}

QCoro::Task<bool> CloudService::newHouseAccountHistory(
    std::vector<std::shared_ptr<HouseAccountTransaction>> transactions) const {
  // An empty list reports success without any request, as for the other list writes.
  return writeList(m_env, m_host, "newHouseAccountHistory", HttpMethod::Post,
                   "/api/v1/house-account/pos/transactions", std::move(transactions), false);
}

QCoro::Task<std::vector<HouseAccountHistory>> CloudService::getHouseAccountHistory(std::string searchTerm,
                                                                                   DateTime fromDay,
                                                                                   DateTime toDay) const {
  auto c = getFrame(m_env, m_host, "getHouseAccountHistory");
  HttpRequest r = request(HttpMethod::Get, "/api/v1/house-account/pos/transactions",
                          Query()
                              .add("SearchTerm", searchTerm)
                              .addIso("SDate", localMidnight(fromDay))
                              .addIso("EDate", localMidnight(toDay))
                              .toString());
  const HttpReply reply = co_await c->send(std::move(r));
  co_return dataRule<std::vector<HouseAccountHistory>>(reply).value_or(std::vector<HouseAccountHistory>{});
}

// ---- customers

QCoro::Task<CloudService::CustomerPtr> CloudService::findCustomer(std::string searchTerm) const {
  const auto env = m_env;
  HttpHeaders headers = posHeaders();
  // Takes the stored company id, whereas getCustomerBySearchTerm calls the same route with the one
  // from branchCompanyId.
  headers.emplace_back("company_id", storedKey(*env, LocalStorage::kCompanyId, "findCustomer"));
  auto c = own(env, m_host, "findCustomer", std::move(headers));
  HttpRequest r = request(HttpMethod::Get, "/api/v1/customers/find", Query().add("searchTerm", searchTerm).toString());
  const HttpReply reply = co_await c->send(std::move(r));
  co_return dataRule<CustomerPtr>(reply).value_or(nullptr);
}

QCoro::Task<std::optional<std::string>> CloudService::getCustomerBySearchTerm(std::string searchTerm) const {
  auto c = own(m_env, m_host, "getCustomerBySearchTerm",
               {{"content-type", kJson}, {"company_id", branchCompanyId(*m_env, "getCustomerBySearchTerm")}});
  HttpRequest r = request(HttpMethod::Get, "/api/v1/customers/find", Query().add("searchTerm", searchTerm).toString());
  const HttpReply reply = co_await c->send(std::move(r));
  // No test for 200 here: any accepted 2xx status with a data object is read.
  const Json* data = dataMember(reply);
  if (!data || !data->is_object()) co_return std::nullopt;
  const auto id = data->find("id");
  // Only a text id counts: "42" is returned, while the number 42 gives nullopt.
  if (id == data->end() || !id->is_string()) co_return std::nullopt;
  co_return id->get<std::string>();
}

QCoro::Task<std::vector<CloudService::CustomerPtr>> CloudService::getCustomersBySearchTerm(
    std::string phone, std::optional<std::int64_t> limit) const {
  auto c = own(m_env, m_host, "getCustomersBySearchTerm",
               {{"content-type", kJson}, {"company_id", branchCompanyId(*m_env, "getCustomersBySearchTerm")}});
  Query query;
  query.add("phone", phone);
  // Without a limit the key is left out altogether, so the choice falls to the server.
  if (limit) query.add("limit", *limit);
  HttpRequest r = request(HttpMethod::Get, "/api/v1/customers/pos", query.toString());
  const HttpReply reply = co_await c->send(std::move(r));
  const Json* data = dataMember(reply);
  if (!data) co_return std::vector<CustomerPtr>{};
  // Data that does not read as a customer list gives an empty one, the same as no data.
  co_return readAs<std::vector<CustomerPtr>>(*data).value_or(std::vector<CustomerPtr>{});
}

QCoro::Task<CloudService::CustomerPtr> CloudService::getCustomer(std::string customerId) const {
  // Sends no company_id; the customer is addressed by the id in the path alone.
  auto c = own(m_env, m_host, "getCustomer", posHeaders());
  HttpRequest r = request(HttpMethod::Get, "/api/v1/customers/" + pathSegment("getCustomer", customerId));
  const HttpReply reply = co_await c->send(std::move(r));
  co_return dataRule<CustomerPtr>(reply).value_or(nullptr);
}

QCoro::Task<CloudService::CustomerPtr> CloudService::getCustomerById(std::string customerId) const {
  // The try spans set-up, sending and reading, so every std::exception ends as a null customer.
  // With interception off as well, this is the quiet counterpart of getCustomer, which lets
  // exceptions through.
  try {
    auto c = own(m_env, m_host, "getCustomerById", posHeaders(), Intercepted::No);
    HttpRequest r = request(HttpMethod::Get, "/api/v1/customers/" + pathSegment("getCustomerById", customerId));
    const HttpReply reply = co_await c->send(std::move(r));
    const Json* data = dataMember(reply);
    // The status is not compared with 200; the data decides.
    if (!data) co_return CustomerPtr{};
    co_return readAs<CustomerPtr>(*data).value_or(nullptr);
  } catch (const std::exception&) {
    co_return CustomerPtr{};
  }
}

QCoro::Task<CustomResponse> CloudService::createCustomer(CustomerPtr customer) const {
  // Thrown to the awaiting caller, as there is no try here; updateCustomer handles the same case
  // differently.
  if (!customer) setupFailure("createCustomer", "no customer given");
  auto c = own(m_env, m_host, "createCustomer", posHeaders());
  HttpRequest r = request(HttpMethod::Post, "/api/v1/customers", {}, toJson(customer));
  const HttpReply reply = co_await c->send(std::move(r));
  // Success is a default CustomResponse, and it requires the code to be the number zero, a
  // different test from codeRule's text comparison.
  if (reply.status == 200 && codeIsNumberZero(reply)) co_return CustomResponse{};
  // The 500 is set here whatever the server's status was: a 200 with code 3 also becomes 500. The
  // message may be absent.
  co_return CustomResponse{500, messageOf(reply), std::nullopt};
}

QCoro::Task<CustomResponse> CloudService::updateCustomer(CustomerPtr customer) const {
  const CustomResponse failed{500, std::string(kUpdateFailed), std::nullopt};
  try {
    // Inside the try on purpose of the result type: a missing customer or id comes back as
    // `failed` instead of an exception.
    if (!customer) setupFailure("updateCustomer", "no customer given");
    if (!customer->id || customer->id->empty()) setupFailure("updateCustomer", "the customer has no id");
    auto c = own(m_env, m_host, "updateCustomer", posHeaders());
    Query query;
    // An absent house-account status counts as false, and the key is then not sent at all.
    if (customer->houseAccountStatus.value_or(false)) query.add("update_houseaccount", true);
    HttpRequest r = request(HttpMethod::Put, "/api/v1/customers/" + pathSegment("updateCustomer", *customer->id),
                            query.toString(), toJson(customer));
    const HttpReply reply = co_await c->send(std::move(r));
    if (reply.status == 200 && codeIsNumberZero(reply)) co_return CustomResponse{};
    // Unlike createCustomer, a reply without a message gets the fixed text, so a failure always
    // carries one.
    co_return CustomResponse{500, messageOf(reply).value_or(kUpdateFailed), std::nullopt};
  } catch (const std::exception&) {
    co_return failed;
  }
}

QCoro::Task<std::vector<Json>> CloudService::getCertificates() const {
  auto c = own(m_env, m_host, "getCertificates",
               {{"content-type", kJson}, {"company_id", branchCompanyId(*m_env, "getCertificates")}});
  HttpRequest r = request(HttpMethod::Get, "/api/v1/certificates");
  const HttpReply reply = co_await c->send(std::move(r));
  const Json* data = dataMember(reply);
  std::vector<Json> list;
  if (!data || !data->is_array()) co_return list;
  for (const Json& entry : *data) {
    // One entry that is not an object discards the whole list, including entries already copied:
    // an object followed by a number returns an empty list.
    if (!entry.is_object()) co_return std::vector<Json>{};
    list.push_back(entry);
  }
  co_return list;
}

QCoro::Task<bool> CloudService::saveFloorPlan(std::shared_ptr<FloorSection> section) const {
  // The next line dereferences the section, so this relies on setupFailure not returning. The id
  // is checked because it becomes the last part of the path.
  if (!section) setupFailure("saveFloorPlan", "no floor section given");
  if (!section->id || section->id->empty()) setupFailure("saveFloorPlan", "the floor section has no id");
  auto c = own(m_env, m_host, "saveFloorPlan", posHeaders());
  HttpRequest r =
      request(HttpMethod::Put, "/api/v1/floor-section/" + pathSegment("saveFloorPlan", *section->id), {}, toJson(section));
  const HttpReply reply = co_await c->send(std::move(r));
  // Only the status counts; a code in the body is not looked at.
  co_return reply.status == 200;
}

QCoro::Task<std::string> CloudService::findCustomerByPhoneNumber(std::string phone) const {
  // Uses the flavour host, sends no content-type and is not intercepted, which sets it apart from
  // the other customer look-ups.
  auto c = own(m_env, m_flavourHost, "findCustomerByPhoneNumber",
               {{"company_id", branchCompanyId(*m_env, "findCustomerByPhoneNumber")}}, Intercepted::No);
  HttpRequest r = request(HttpMethod::Get, "/api/v1/customers/pos/phone", Query().add("phone", phone).toString());
  const HttpReply reply = co_await c->send(std::move(r));
  if (reply.status != 200) co_return std::string();
  const Json* data = dataMember(reply);
  // Only the first entry is considered; if it is not an object or has no text id, later ones are
  // not tried. Every miss gives an empty string instead of nullopt, so callers test for emptiness.
  if (!data || !data->is_array() || data->empty() || !data->front().is_object()) co_return std::string();
  const auto id = data->front().find("id");
  if (id == data->front().end() || !id->is_string()) co_return std::string();
  co_return id->get<std::string>();
}

}  // namespace kelth

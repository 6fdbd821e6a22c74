/*
 * Makes two loyalty requests to the cloud, each on a client built inside the call, and turns a
 * std::exception from any step into a return value. Awaiting callers therefore look at the result
 * and need no try block of their own. The instance holds only the environment and the base
 * address, so calls share no reply state.
 */
#include "services/cloud/reward_customer_service.h"

#include "core/query.h"
#include "records/wire/reward_customer_info.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_support.h"

namespace kelth {

using namespace cloud;

RewardCustomerService::RewardCustomerService(HttpEnvironmentPtr env, std::string baseUrl)
    : m_env(std::move(env)), m_baseUrl(std::move(baseUrl)) {}

RewardCustomerService::RewardCustomerService(HttpEnvironmentPtr env)
    : RewardCustomerService(std::move(env), cloudServiceBaseUrl()) {}

QCoro::Task<CustomResponse> RewardCustomerService::createRewardCustomer(std::string customerId) const {
  const char* op = "createRewardCustomer";
  try {
    // Built inside the try, so a throw while reading the stored ids ends in the kEnrolFailed
    // answer before a request goes out.
    auto c = client(m_env, op, m_baseUrl,
                    {{"company_id", storedKey(*m_env, LocalStorage::kCompanyId, op)},
                     {"branch_id", storedKey(*m_env, LocalStorage::kBranchId, op)}},
                    AcceptRule::Success2xx, Intercepted::No);
    HttpRequest r =
        request(HttpMethod::Post, "/api/v1/reward-customer", Query().add("customer_id", customerId).toString());
    const HttpReply reply = co_await c->send(std::move(r));
    // Success2xx also lets other 2xx codes through, so a 200 passes this test and comes back as
    // 500 with the reply's own message.
    if (reply.status == 204) co_return CustomResponse{};
    co_return CustomResponse{500, messageOf(reply), std::nullopt};
  } catch (const std::exception&) {
    co_return CustomResponse{500, std::string(kEnrolFailed), std::nullopt};
  }
}

QCoro::Task<std::optional<RewardCustomerInfo>> RewardCustomerService::getRewardCustomerById(
    std::string customerId) const {
  try {
    auto c = client(m_env, "getRewardCustomerById", m_baseUrl, {}, AcceptRule::Success2xx, Intercepted::No);
    HttpRequest r = request(HttpMethod::Get, "/api/v1/reward-customer/" + pathSegment("getRewardCustomerById", customerId));
    const HttpReply reply = co_await c->send(std::move(r));
    const Json* data = dataMember(reply);
    // A 2xx reply without a data member gives the same empty result as a request that threw.
    if (!data) co_return std::nullopt;
    co_return readAs<RewardCustomerInfo>(*data);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace kelth

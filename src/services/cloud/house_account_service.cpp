/*
 * Looks up a house account with one GET per call, the stored company id going out as a header and
 * the customer id as the search term, and reads the account from the reply's "data".
 */
#include "services/cloud/house_account_service.h"

#include "core/query.h"
#include "records/wire/house_account_info.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_support.h"

namespace kelth {

using namespace cloud;

HouseAccountService::HouseAccountService(HttpEnvironmentPtr env, std::string baseUrl)
    : m_env(std::move(env)), m_baseUrl(std::move(baseUrl)) {}

HouseAccountService::HouseAccountService(HttpEnvironmentPtr env)
    : HouseAccountService(std::move(env), cloudServiceBaseUrl()) {}

QCoro::Task<std::optional<HouseAccountInfo>> HouseAccountService::getHouseAccountById(std::string customerId) const {
  const char* op = "getHouseAccountById";
  try {
    // Inside the try, so a missing company id or a refused address also ends as none. The members
    // are read only before the co_await.
    auto c = client(m_env, op, m_baseUrl, {{"company_id", storedKey(*m_env, LocalStorage::kCompanyId, op)}},
                    AcceptRule::Success2xx, Intercepted::No);
    HttpRequest r =
        request(HttpMethod::Get, "/api/v1/house-account/pos", Query().add("searchTerm", customerId).toString());
    const HttpReply reply = co_await c->send(std::move(r));
    const Json* data = dataMember(reply);
    if (!data) co_return std::nullopt;
    // Data that does not read as an account gives none, which the caller cannot tell from a
    // missing account.
    co_return readAs<HouseAccountInfo>(*data);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace kelth

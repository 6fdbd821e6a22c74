/*
 * Builds the guest sign-in and sign-up requests and sorts their replies into answers. Both methods
 * check the environment, build a client, send, and then test the reply's code before they look at
 * its data. Exceptions are not caught here, so setup and transport failures reach the awaiting
 * caller, while a refusal comes back as an answer with accepted false.
 */
#include "services/cloud/self_order_members.h"

#include "core/query.h"
#include "core/settings/local_storage.h"
#include "services/cloud/cloud_support.h"

namespace kelth {

namespace {
constexpr const char* kSignInOp = "selfOrderSignIn";
constexpr const char* kSignUpOp = "selfOrderSignUp";
constexpr const char* kSignInPath = "/api/v1/customers/self-order";
constexpr const char* kSignUpPath = "/api/v1/customers/register-self-order";

// Compared as text within an optional: a reply that yields no code is unequal to "0" and so counts
// as refused.
bool accepted(const HttpReply& reply) { return cloud::codeText(reply) == std::optional<std::string>("0"); }
}  // namespace

SelfOrderMembers::SelfOrderMembers(HttpEnvironmentPtr env, std::string host)
    : m_env(std::move(env)), m_host(std::move(host)) {}

QCoro::Task<SelfOrderSignInAnswer> SelfOrderMembers::signIn(std::string phoneDigits) const {
  // Has to come before the next line, which dereferences m_env.
  if (!m_env) cloud::setupFailure(kSignInOp, "no environment");
  const std::string company = cloud::storedKey(*m_env, LocalStorage::kCompanyId, kSignInOp);
  auto client = cloud::client(m_env, kSignInOp, m_host, {{"company_id", company}}, AcceptRule::Success2xx,
                              cloud::Intercepted::No);
  HttpRequest r = cloud::request(HttpMethod::Get, kSignInPath, Query().add("phoneNumber", phoneDigits).toString());
  // The phone stays out of the developer log.
  r.logPath = kSignInPath;
  const HttpReply reply = co_await client->send(std::move(r));
  SelfOrderSignInAnswer answer;
  answer.accepted = accepted(reply);
  if (!answer.accepted) {
    answer.message = cloud::messageOf(reply).value_or("");
    co_return answer;
  }
  if (const Json* data = cloud::dataMember(reply); data && data->is_object()) {
    // The customer sits one level deeper than usual, as in {code: 0, data: {data: {...}}}. When
    // the inner object is absent the answer stays accepted with no customer, so callers must test
    // both fields.
    const auto it = data->find("data");
    if (it != data->end() && it->is_object()) answer.customer = cloud::readAs<Customer>(*it);
  }
  co_return answer;
}

QCoro::Task<SelfOrderJoinAnswer> SelfOrderMembers::signUp(SelfOrderJoinRequest join) const {
  if (!m_env) cloud::setupFailure(kSignUpOp, "no environment");
  auto client = cloud::client(m_env, kSignUpOp, m_host, {{"device_type", "SelfOrder"}}, AcceptRule::Success2xx,
                              cloud::Intercepted::No);
  // The cloud reads the keys in this order.
  Json body = Json::object();
  // Without a storage object both ids go out as empty strings and the request is still sent.
  body["companyID"] = m_env->storage ? m_env->storage->companyId() : std::string();
  body["branchID"] = m_env->storage ? m_env->storage->branchId() : std::string();
  body["FName"] = join.firstName;
  body["LName"] = join.lastName;
  body["Email"] = join.email;
  body["Phone"] = join.phone;
  body["enableReward"] = true;
  const HttpReply reply = co_await client->send(cloud::request(HttpMethod::Post, kSignUpPath, {}, body));
  SelfOrderJoinAnswer answer;
  answer.accepted = accepted(reply);
  if (!answer.accepted) {
    answer.message = cloud::messageOf(reply).value_or("");
    co_return answer;
  }
  // Here the member is read from the reply's data itself, with no second "data" level as in
  // signIn().
  if (const Json* data = cloud::dataMember(reply)) answer.member = cloud::readAs<Member>(*data);
  co_return answer;
}

}  // namespace kelth

#pragma once

// The guest front ends' member requests to the maker's cloud: the sign-in
// lookup by phone number and the sign-up. Each runs on a client of its own,
// without the failure interceptor, so the calling page shows its failures
// once. A request that gets no reply, a status other than 2xx or no reply in
// time fails with RequestError; one that cannot be built (refused address,
// no stored company id) with CloudSetupError. A reply {code, message, data}
// is an answer: code 0 accepts, any other refuses with its message.

#include <QCoroTask>

#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "records/customer/customer.h"
#include "records/customer/member.h"

namespace kelth {

struct SelfOrderJoinRequest {
  std::string firstName;
  std::string lastName;
  std::string email;  // may be empty
  std::string phone;  // digits only
};

struct SelfOrderSignInAnswer {
  bool accepted = false;
  std::string message;  // of a refusal; empty when it has none
  // The member of that phone; none when the cloud knows none (or its record
  // does not read).
  std::optional<Customer> customer;
};

struct SelfOrderJoinAnswer {
  bool accepted = false;
  std::string message;
  // The new member; none on a refusal, or an accepted reply whose data does
  // not read as a member.
  std::optional<Member> member;
};

class SelfOrderMembers {
 public:
  // `host`: the cloud's base address (the build flavour's back office).
  SelfOrderMembers(HttpEnvironmentPtr env, std::string host);

  // GET "/api/v1/customers/self-order" with "phoneNumber", header "company_id".
  QCoro::Task<SelfOrderSignInAnswer> signIn(std::string phoneDigits) const;
  // POST "/api/v1/customers/register-self-order", header "device_type"
  // "SelfOrder"; the stored company and branch join the request.
  QCoro::Task<SelfOrderJoinAnswer> signUp(SelfOrderJoinRequest join) const;

 private:
  HttpEnvironmentPtr m_env;
  std::string m_host;
};

}  // namespace kelth

#pragma once

// Loyalty enrolment and a member's reward data, straight from the cloud
// service (no interceptor): every failure becomes a plain answer, and nothing
// is shown.

#include <QCoroTask>

#include <optional>
#include <string>

#include "core/http/custom_response.h"
#include "core/http/http_environment.h"

namespace kelth {

struct RewardCustomerInfo;

class RewardCustomerService {
 public:
  static constexpr const char* kEnrolFailed = "Something wrong, please try later";

  explicit RewardCustomerService(HttpEnvironmentPtr env, std::string baseUrl);
  // On the cloud service of the build flavour (or its run-time override).
  explicit RewardCustomerService(HttpEnvironmentPtr env);

  // {200} for status 204 only; any other answer {500, the cloud's message}.
  QCoro::Task<CustomResponse> createRewardCustomer(std::string customerId) const;
  // None when the cloud has no member of that id, or on any failure.
  QCoro::Task<std::optional<RewardCustomerInfo>> getRewardCustomerById(std::string customerId) const;

 private:
  HttpEnvironmentPtr m_env;
  std::string m_baseUrl;
};

}  // namespace kelth

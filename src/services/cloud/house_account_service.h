#pragma once

// Whether a customer has a house account, straight from the cloud service
// (no interceptor): none on any failure, and nothing is shown.

#include <QCoroTask>

#include <optional>
#include <string>

#include "core/http/http_environment.h"

namespace kelth {

struct HouseAccountInfo;

class HouseAccountService {
 public:
  explicit HouseAccountService(HttpEnvironmentPtr env, std::string baseUrl);
  // On the cloud service of the build flavour (or its run-time override).
  explicit HouseAccountService(HttpEnvironmentPtr env);

  QCoro::Task<std::optional<HouseAccountInfo>> getHouseAccountById(std::string customerId) const;

 private:
  HttpEnvironmentPtr m_env;
  std::string m_baseUrl;
};

}  // namespace kelth

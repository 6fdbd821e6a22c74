#pragma once

// Cash payouts of a day on the local server. Runs on the ApiService's own
// client, so failures are reported there.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/custom_response.h"
#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "records/wire/payout.h"

namespace kelth {

class PayoutApi {
 public:
  static constexpr const char* kApiPath = "/api/payout";

  PayoutApi(std::shared_ptr<HttpClient> client, HttpEnvironmentPtr env)
      : m_client(std::move(client)), m_env(std::move(env)) {}

  // The payouts of the day named by `date` (a date-time text), newest first;
  // those without a time go last. Throws RequestError on a status outside
  // 2xx, RecordReadError on a reply that is not a list of payouts.
  QCoro::Task<std::vector<Payout>> payouts(std::string date) const;
  // None unless 200.
  QCoro::Task<std::optional<Payout>> getPayoutById(std::string payoutId) const;
  // Code 200 on status 200, else code 500.
  QCoro::Task<CustomResponse> createPayout(Payout payout) const;
  QCoro::Task<CustomResponse> updatePayout(Payout payout, std::string staff) const;
  QCoro::Task<CustomResponse> voidPayout(std::string payoutId, std::string staff) const;

 private:
  HttpHeaders terminalHeader() const;

  std::shared_ptr<HttpClient> m_client;
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth

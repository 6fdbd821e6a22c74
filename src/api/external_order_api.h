#pragma once

// The online-order queue and the status changes of the terminal's current
// online order; the status routes name no order, so the caller locks the
// chosen order first. Yes/no operations answer true exactly on status 200.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_client.h"
#include "records/order/online_order.h"

namespace kelth {

class ExternalOrderApi {
 public:
  static constexpr const char* kPath = "/v2/external-order";

  explicit ExternalOrderApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  // The queue read from a 2xx reply (any other status throws RequestError);
  // fails on a body that is not an object.
  QCoro::Task<OnlineOrders> getOrders() const;

  // `staff` is the nickname; `duration` the preparation minutes.
  QCoro::Task<bool> markInprogress(std::string staff, std::int64_t duration) const;
  QCoro::Task<bool> markScheduled(std::string staff, std::int64_t duration) const;
  QCoro::Task<bool> markCatering(std::string staff) const;
  // Reason and explanation go as null when absent.
  QCoro::Task<bool> markRejected(std::string staff, std::optional<std::string> reason,
                                 std::optional<std::string> explanation) const;
  QCoro::Task<bool> markReady() const;
  QCoro::Task<bool> markCompleted() const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth

#pragma once

// Line changes made outside the order service's own operations: the
// table-side options page replaces a whole line, and the delay-send dialog
// holds lines back or has the server send them later. Both store the order
// the server answers in the current-order holder and leave the selections
// and the customer display alone.

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "core/http/http_environment.h"

namespace kelth {

class ApiService;
class CurrentOrder;
struct DelaySendReq;
struct OrderDetailReqBody;

class OrderDetailService {
 public:
  OrderDetailService(HttpEnvironmentPtr env, CurrentOrder* currentOrder);

  QCoro::Task<> replaceOrderDetail(std::string detailId, OrderDetailReqBody body) const;

 private:
  std::shared_ptr<const ApiService> m_api;
  CurrentOrder* m_currentOrder;
};

class DelaySendService {
 public:
  DelaySendService(HttpEnvironmentPtr env, CurrentOrder* currentOrder);

  // The entries go out as given, in their order; an empty list as "[]".
  QCoro::Task<> delaySend(std::vector<DelaySendReq> entries) const;

 private:
  std::shared_ptr<const ApiService> m_api;
  CurrentOrder* m_currentOrder;
};

}  // namespace kelth

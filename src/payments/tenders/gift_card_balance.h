#pragma once

// The gift card's balance as the cloud's gift-card record tells it, asked on
// a plain client of its own: no headers, no failure reporting. A lookup that
// cannot be sent or gets no 2xx reply is written to the developer log and
// answers Failed; the caller goes on without it.

#include <QCoroTask>

#include <string>

#include "core/http/http_environment.h"

namespace kelth {

struct GiftCardBalance {
  enum class Kind {
    Failed,  // not sent, no reply or a status outside 200..299
    Found,   // 200 with a "data" member
    Other,   // any other 2xx reply
  };
  Kind kind = Kind::Failed;
  double balance = 0.0;  // Found only: "balance" of "data", 0 when absent
};

// GET <cloudHost>/api/v1/gift-cards/<companyID>/<card number>?branch_id=<id>
// with the stored branch's company and id.
QCoro::Task<GiftCardBalance> lookUpGiftCardBalance(HttpEnvironmentPtr env, std::string cloudHost,
                                                   std::string cardNumber);

}  // namespace kelth

#pragma once

// Whether the branch takes promotion codes, as the online-order service
// tells it: a plain GET on a client of its own (no headers, no failure
// reporting) whose 2xx body is a JSON boolean. Anything else answers false,
// with one developer-log line.

#include <QCoroTask>

#include <string>

#include "core/http/http_environment.h"

namespace kelth {

// The online-order service: KELTH_ONLINE_ORDER_BASE_URL when set at run time,
// else the build's (the option of the same name), else the cloud service's
// address, so the kiosk and the tablet ask the same host.
std::string onlineOrderBaseUrl();

// GET <host>/online-order/promotion/codeAvailable/<companyId>/<branchId> with
// the stored "companyId" and "branchId", each one encoded path segment.
QCoro::Task<bool> checkIsPromoCodeAvailable(HttpEnvironmentPtr env, std::string host);

}  // namespace kelth

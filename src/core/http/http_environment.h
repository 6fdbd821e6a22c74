#pragma once

// What every local-server client is built from: the settings store (server
// address, terminal identity, mode, terminal name), the endpoint override,
// the failure reporter of the UI and the build's mode. One per window, made by
// the composition root and handed to whoever makes an ApiService.

#include <functional>
#include <memory>
#include <string>

#include "core/flavor_utils.h"
#include "core/http/endpoint.h"
#include "core/http/failure_reporter.h"
#include "core/http/http_client.h"
#include "core/http/http_environment_ptr.h"
#include "core/settings/local_storage.h"

namespace kelth {

struct HttpEnvironment {
  std::shared_ptr<LocalStorage> storage;
  Endpoint endpoint;
  std::shared_ptr<FailureReporter> reporter;  // none: failures are only logged
  std::string buildMode = FlavorUtils::getMode();
  std::function<std::string()> appVersion;    // none: the platform's application version

  // The version at this moment (the platform may report it late).
  std::string version() const;
  std::string host() const;
};

// The kinds of client an ApiService hands out.
enum class ClientProfile {
  LocalServer,      // the handle's own client: headers, 200..499, interceptor
  CreditCard,       // port 5000, same headers and rule, no interceptor
  Printer,          // port 5001, no default headers, 200..299, no interceptor
  PaymentTerminal,  // port 5001, no default headers, 200..499, no interceptor
  Notification,     // port 5000, JSON content type only, 200..299, no interceptor
};

// `port` is used by LocalServer only; the others have fixed ports.
std::shared_ptr<HttpClient> makeClient(const HttpEnvironmentPtr& env, ClientProfile profile,
                                       int port = kLocalServerPort);

}  // namespace kelth

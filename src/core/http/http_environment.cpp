/*
 * Builds the HTTP clients for the store's local server and its print and card ports out of one
 * shared environment. makeClient computes the base URL and headers during the call, so a later
 * change of address or device id reaches only clients made afterwards.
 */
#include "core/http/http_environment.h"

#include <QCoreApplication>

#include "core/http/http_interceptor.h"

namespace kelth {

std::string HttpEnvironment::version() const {
  if (appVersion) return appVersion();
  return QCoreApplication::applicationVersion().toStdString();
}

std::string HttpEnvironment::host() const {
  // With no settings store, the built-in default address is the fallback handed to the endpoint.
  return endpoint.hostOr(storage ? storage->serverIp() : std::string(LocalStorage::kDefaultServerIp));
}

std::shared_ptr<HttpClient> makeClient(const HttpEnvironmentPtr& env, ClientProfile profile, int port) {
  const auto baseUrl = [&](int p) { return "http://" + env->host() + ":" + std::to_string(env->endpoint.resolve(p)); };
  const auto localHeaders = [&]() {
    return HttpHeaders{{"content-type", "application/json"},
                       {"pos_id", env->storage ? env->storage->deviceId() : std::string()}};
  };
  switch (profile) {
    case ClientProfile::LocalServer: {
      auto client = HttpClient::create({baseUrl(port), localHeaders(), AcceptRule::UpTo499});
      // The interceptor shares ownership of the environment, so the environment outlives the
      // caller's handle for as long as the interceptor exists.
      client->setInterceptor(std::make_shared<HttpInterceptor>(env));
      return client;
    }
    case ClientProfile::CreditCard:
      return HttpClient::create({baseUrl(kLocalServerPort), localHeaders(), AcceptRule::UpTo499});
    case ClientProfile::Printer:
      return HttpClient::create({baseUrl(kPrintServerPort), {}, AcceptRule::Success2xx});
    case ClientProfile::PaymentTerminal:
      return HttpClient::create({baseUrl(kPrintServerPort), {}, AcceptRule::UpTo499});
    case ClientProfile::Notification:
      return HttpClient::create({baseUrl(kLocalServerPort), {{"content-type", "application/json"}}, AcceptRule::Success2xx});
  }
  // Reached only when `profile` holds a value outside the enumerators, since each listed case
  // returns.
  return nullptr;
}

}  // namespace kelth

#include "api/api_service.h"

namespace kelth {

ApiService::ApiService(HttpEnvironmentPtr env, int port)
    : m_env(std::move(env)), m_client(makeClient(m_env, ClientProfile::LocalServer, port)) {}

}  // namespace kelth

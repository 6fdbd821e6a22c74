#include "core/http/endpoint.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kelth {

namespace {

std::optional<int> portFromEnv(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  bool ok = false;
  const int port = qEnvironmentVariable(name).trimmed().toInt(&ok);
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

Endpoint Endpoint::fromEnvironment() {
  Endpoint e;
  const QString host = qEnvironmentVariable("KELTH_ENDPOINT_HOST").trimmed();
  if (!host.isEmpty()) e.host = host.toStdString();
  if (auto p = portFromEnv("KELTH_ENDPOINT_PORT")) e.port = *p;
  if (auto p = portFromEnv("KELTH_ENDPOINT_PRINT_PORT")) e.printPort = *p;
  return e;
}

int Endpoint::resolve(int requestedPort) const {
  if (requestedPort == kLocalServerPort) return port;
  if (requestedPort == kPrintServerPort) return printPort;
  return requestedPort;
}

}  // namespace kelth

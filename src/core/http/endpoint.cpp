/*
 * Builds the server address settings from environment overrides and maps requested ports onto
 * them.
 */
#include "core/http/endpoint.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "core/env_port.h"

namespace kelth {

Endpoint Endpoint::fromEnvironment() {
  Endpoint e;
  const QString host = qEnvironmentVariable("KELTH_ENDPOINT_HOST").trimmed();
  // A blank host stays unset, so hostOr falls back to the stored address.
  if (!host.isEmpty()) e.host = host.toStdString();
  if (auto p = portFromEnvironment("KELTH_ENDPOINT_PORT")) e.port = *p;
  if (auto p = portFromEnvironment("KELTH_ENDPOINT_PRINT_PORT")) e.printPort = *p;
  return e;
}

int Endpoint::resolve(int requestedPort) const {
  // Compares with the fixed constants, not the configured values.
  if (requestedPort == kLocalServerPort) return port;
  if (requestedPort == kPrintServerPort) return printPort;
  return requestedPort;
}

}  // namespace kelth

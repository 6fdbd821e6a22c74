/*
 * Reads a port number from an environment variable, ignoring blanks around it: " 8080 " gives
 * 8080, "0" gives none.
 */
#include "core/env_port.h"

#include <QString>
#include <QtGlobal>

namespace kelth {

std::optional<int> portFromEnvironment(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  bool ok = false;
  const int port = qEnvironmentVariable(name).trimmed().toInt(&ok);
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace kelth

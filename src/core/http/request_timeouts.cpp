/*
 * Works out a request's time-out anew on each call, so a newly installed figure applies from the
 * next call on. The installed figures are atomics and may be set and read on different threads,
 * but the two are stored one after the other, not as a pair.
 */
#include "core/http/request_timeouts.h"

#include <QString>
#include <QtGlobal>

#include <atomic>

namespace kelth {

namespace {

std::atomic<long long> g_installedLocal{0};
std::atomic<long long> g_installedCloud{0};

std::optional<std::chrono::milliseconds> fromEnvironment(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  bool ok = false;
  const long long ms = qEnvironmentVariable(name).trimmed().toLongLong(&ok);
  // Unusable text counts as not set: "15s", "0" and "-5" fall through to the installed figure,
  // while " 2000 " is trimmed and gives 2000 ms.
  if (!ok || ms <= 0) return std::nullopt;
  return std::chrono::milliseconds(ms);
}

}  // namespace

std::chrono::milliseconds requestTimeout(RequestPeer peer) {
  const bool local = peer == RequestPeer::LocalServer;
  if (auto over = fromEnvironment(local ? "KELTH_LOCAL_SERVER_TIMEOUT_MS" : "KELTH_CLOUD_TIMEOUT_MS")) return *over;
  const long long installed = (local ? g_installedLocal : g_installedCloud).load();
  if (installed > 0) return std::chrono::milliseconds(installed);
  return local ? kLocalServerTimeout : kCloudTimeout;
}

void installRequestTimeouts(std::optional<std::chrono::milliseconds> localServer,
                            std::optional<std::chrono::milliseconds> cloud) {
  // Zero stands for "nothing installed", so an absent, zero or negative figure also clears one
  // installed earlier.
  g_installedLocal = localServer && localServer->count() > 0 ? localServer->count() : 0;
  g_installedCloud = cloud && cloud->count() > 0 ? cloud->count() : 0;
}

}  // namespace kelth

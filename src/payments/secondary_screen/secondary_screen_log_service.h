#pragma once

// The presentation display's own small clients of the local server. The
// display keeps no settings: the server's host comes with each delivery,
// only the endpoint override of tests and the demo applies on top.

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/http/endpoint.h"
#include "core/http/http_client.h"
#include "payments/terminal/terminal_transport.h"

namespace kelth {

class LocalStorage;
class TimerSource;
class Translator;
struct SecondaryScreenPaymentData;

// What the display's card road runs on. Nothing of it is read from the
// settings store but the PAX certificate pins, kept beside the staff
// driver's in the POS window's store.
struct SecondaryScreenRoadDeps {
  std::shared_ptr<LocalStorage> storage;          // the pin store; none: nothing is pinned, nothing trusted
  std::shared_ptr<const Translator> translator;  // none: the English texts
  Endpoint endpoint = Endpoint::fromEnvironment();
  TerminalPorts ports = TerminalPorts::fromEnvironment();
  TerminalTimeouts timeouts;
  TimerSource* timers = nullptr;     // pauses and the post's retry; none: the Qt event loop
  TimerSource* deadlines = nullptr;  // terminal time-outs; none: each request's own timer
  std::function<DateTime()> clock;   // none: the local clock
};

// "http://<host>:<port>" of the local server (or its override); none when
// the host is no host.
std::optional<std::string> secondaryScreenServerUrl(const Endpoint& endpoint, const std::string& serverIp);
// A client of that server: 2xx only, no interceptor (nothing is shown).
std::shared_ptr<HttpClient> secondaryScreenServerClient(const Endpoint& endpoint, const std::string& serverIp,
                                                        HttpHeaders headers = {});

class SecondaryScreenLogService {
 public:
  explicit SecondaryScreenLogService(Endpoint endpoint = Endpoint::fromEnvironment())
      : m_endpoint(std::move(endpoint)) {}

  static std::string line(const std::string& terminalName, const std::string& version, const std::string& message);

  // Sent without waiting; every failure is swallowed.
  void info(const std::string& host, const std::string& terminalName, const std::string& version,
            std::string message) const;
  void error(const std::string& host, const std::string& terminalName, const std::string& version,
             std::string message) const;
  // The same with the host, name and version of the payment data.
  void info(const SecondaryScreenPaymentData& data, std::string message) const;
  void error(const SecondaryScreenPaymentData& data, std::string message) const;

 private:
  void send(const char* path, const std::string& host, std::string text) const;

  Endpoint m_endpoint;
};

}  // namespace kelth

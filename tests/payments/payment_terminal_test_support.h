#pragma once

// Card-terminal stand-ins beside a stand-in local server (for the remote log
// and the print port), terminal settings stored, and a terminal context that
// points the drivers at the stand-ins' ports with short time-outs.

#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event/timer_source.h"
#include "core/http_test_support.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/stored_records.h"
#include "standin/dejavoo_terminal.h"
#include "standin/pax_terminal.h"

namespace kelth::testing {

// Records each wait and lets it elapse at once, so pauses run on virtual time.
class InstantTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    delays.push_back(delay);
    QTimer::singleShot(0, std::move(fire));
  }
  std::vector<std::chrono::milliseconds> delays;
};

class CardTerminalBed {
 public:
  CardTerminalBed()
      : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {
    pax.listen();
    dejavoo.listen();
    storeTerminal("pax");
  }

  void storeTerminal(const std::string& type, bool requestTip = false, bool requestSignature = false) {
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = type;
    setting.paymentSetting.ipAddress = "127.0.0.1";
    setting.paymentSetting.requestTip = requestTip;
    setting.paymentSetting.requestSignature = requestSignature;
    StoredRecords(*http.storage).setPosTerminalSetting(setting);
  }

  TerminalContext context(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    TerminalContext c;
    c.env = http.env();
    c.ports.pax = pax.port();
    c.ports.dejavoo = dejavoo.port();
    c.timeouts = {timeout, timeout, timeout};
    c.timers = &timers;
    return c;
  }
  PaymentTerminalApi api(const std::string& type, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return PaymentTerminalApi(type, context(timeout));
  }

  // Log lines are posted without waiting; a loaded machine may take its time.
  static constexpr int kLogWaitMs = 10000;

  // The remote log lines that reached the local server, once `count` came.
  std::vector<std::string> logLines(const std::string& level, std::size_t count = 0) {
    waitUntil([&] { return http.server.requestsTo("POST", "/api/log/" + level).size() >= count; }, kLogWaitMs);
    std::vector<std::string> out;
    for (const auto& r : http.server.requestsTo("POST", "/api/log/" + level)) out.push_back(r.json().get<std::string>());
    return out;
  }
  // Whether a line holding `part` reached the local server.
  bool logged(const std::string& level, const std::string& part) {
    return waitUntil([&] {
      for (const auto& l : logLines(level))
        if (l.find(part) != std::string::npos) return true;
      return false;
    }, kLogWaitMs);
  }
  // Every line, once at least `atLeast` came.
  std::vector<std::string> allLogLines(std::size_t atLeast) {
    const auto count = [&] {
      return http.server.requestsTo("POST", "/api/log/info").size() +
             http.server.requestsTo("POST", "/api/log/error").size();
    };
    EXPECT_TRUE(waitUntil([&] { return count() >= atLeast; }, kLogWaitMs));
    auto out = logLines("info");
    for (auto& l : logLines("error")) out.push_back(l);
    return out;
  }

  HttpTestBed http;
  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  standin::DejavooTerminal dejavoo;
  InstantTimers timers;
};

}  // namespace kelth::testing

#pragma once

// The payment terminals of a test: the PAX stand-in's port (a closed Dejavoo
// port unless given), 10-second time-outs, pauses on the test's timers.

#include <chrono>

#include "payments/terminal/terminal_context.h"

namespace kelth::testing {

inline TerminalContext standInTerminals(HttpEnvironmentPtr env, int paxPort, TimerSource* timers, int dejavooPort = 1) {
  TerminalContext t;
  t.env = std::move(env);
  t.ports.pax = paxPort;
  t.ports.dejavoo = dejavooPort;
  t.timeouts = {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::seconds(10)};
  t.timers = timers;
  return t;
}

}  // namespace kelth::testing

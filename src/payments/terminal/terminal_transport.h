#pragma once

// The card terminals' own HTTP: one request per connection of its own, sent
// exactly once (a sale that went out may have charged the card, so it is
// never sent again by the transport), a time-out per request, and for PAX a
// certificate pinned per terminal address. The local-server client does none
// of this, so the drivers use this.

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelth {

class LocalStorage;
class TimerSource;

// A terminal that did not answer within its time-out. The payment roads
// catch it and show it; a late reply is ignored.
class TerminalTimeout : public std::runtime_error {
 public:
  explicit TerminalTimeout(std::chrono::milliseconds after)
      : std::runtime_error("The card terminal did not answer in time"), m_after(after) {}
  std::chrono::milliseconds after() const { return m_after; }

 private:
  std::chrono::milliseconds m_after;
};

// Delivered with the body for status 200; otherwise the body (201..499) or
// the transport's text ("null" when it has none).
struct TerminalDelivery {
  bool delivered = false;
  std::string text;
  bool transportFailure = false;  // no reply, or a status outside 200..499
  bool pinRefused = false;        // the PAX certificate differs from the pinned one
};

// Fixed ports of the terminal kinds; the demo and tests point them elsewhere.
struct TerminalPorts {
  int pax = 10009;
  int dejavoo = 8443;
  // KELTH_PAX_PORT and KELTH_DEJAVOO_PORT; unset or malformed keep the defaults.
  static TerminalPorts fromEnvironment();
};

struct TerminalTimeouts {
  std::chrono::milliseconds cardholder{std::chrono::seconds(120)};
  std::chrono::milliseconds lookup{std::chrono::seconds(30)};
  std::chrono::milliseconds batch{std::chrono::seconds(600)};
  // KELTH_CARD_TERMINAL_TIMEOUT_MS replaces the wait for the cardholder (the
  // demo and tests, whose stand-in answers at once); unset or malformed keep it.
  static TerminalTimeouts fromEnvironment();
};

// Certificate fingerprints (SHA-256, hex) of the PAX terminals by address.
class TerminalPins {
 public:
  explicit TerminalPins(std::shared_ptr<LocalStorage> storage) : m_storage(std::move(storage)) {}
  std::optional<std::string> pinFor(const std::string& address) const;
  void pin(const std::string& address, const std::string& fingerprint);
  // Called by every page that saves a terminal address.
  void clear(const std::string& address);

 private:
  std::shared_ptr<LocalStorage> m_storage;
};

// Saving a terminal address forgets the certificate pinned for it.
void clearTerminalPin(const std::shared_ptr<LocalStorage>& storage, const std::string& address);

struct PinnedTls {
  TerminalPins pins;
  std::string address;
  // Called once when a first certificate was pinned.
  std::function<void()> onPinned;
};

// GET (query appended unchanged) or POST without a body. Throws
// TerminalTimeout when no reply came within `timeout`: a timer of its own,
// or a wait on `deadlines` when given (virtual time). A connection closed
// without a reply is a transport failure, never a second send.
QCoro::Task<TerminalDelivery> terminalRequest(bool post, std::string url, std::chrono::milliseconds timeout,
                                              std::optional<PinnedTls> tls = std::nullopt,
                                              TimerSource* deadlines = nullptr);

// A pause on the given timers (the Qt event loop's when none).
QCoro::Task<> terminalPause(TimerSource* timers, std::chrono::milliseconds delay);

}  // namespace kelth

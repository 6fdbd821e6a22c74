#pragma once

// The access code of a settings gate (the kiosk's, the table-side tablet's):
// four digits, set by the installation's setup step and kept only as a
// salted PBKDF2-HMAC-SHA256 derivation in a file beside the settings store
// ("<gate>-access.code"). The code is never stored in the clear and neither
// it nor its derivation is ever logged.
//
// Wrong entries back off: after three wrong entries in a row every further
// entry is refused without a comparison until a wait has passed, 30 seconds
// at first and doubling with each further wrong entry up to 15 minutes. The
// count and the end of the wait live in the settings store, so a restart
// keeps them; a right entry clears both.

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelth {

class SpUtil;

class SettingsAccessCode {
 public:
  enum class Check {
    Accepted,
    Wrong,         // compared and wrong (or not four digits)
    Waiting,       // refused unchecked: a wait runs
    NotInstalled,  // no code was set up for this gate
  };
  // Milliseconds since the epoch.
  using Clock = std::function<std::int64_t()>;

  static constexpr int kDigits = 4;
  static constexpr int kFreeTries = 3;
  static constexpr std::chrono::seconds kFirstWait{30};
  static constexpr std::chrono::seconds kLongestWait{15 * 60};
  static constexpr int kIterations = 200000;

  // `store`: the settings store, whose folder also holds the code's file.
  // No clock: the system's.
  SettingsAccessCode(std::string gate, std::shared_ptr<SpUtil> store, Clock clock = {});

  // The file of `gate`'s code beside the settings file.
  static QString codeFilePath(const QString& settingsFile, const std::string& gate);
  // The setup step: derives `code` with a fresh random salt and writes it for
  // `gate` (readable by the owner only). False, nothing written, with the
  // reason in `error`, unless the code is exactly four digits and the file
  // could be written.
  static bool install(const QString& settingsFile, const std::string& gate, const QString& code,
                      QString* error = nullptr);

  bool installed() const;
  // One entry: compared in constant time unless a wait runs.
  Check check(const QString& entry);

  // Wrong entries in a row so far.
  int failures() const;
  // The end of the running wait (ms since the epoch); none when none runs.
  std::optional<std::int64_t> waitingUntil() const;

 private:
  struct Stored;
  std::optional<Stored> readStored() const;
  std::string failuresKey() const { return m_gate + "AccessFailures"; }
  std::string waitKey() const { return m_gate + "AccessWaitUntil"; }
  std::int64_t now() const;

  std::string m_gate;
  std::shared_ptr<SpUtil> m_store;
  Clock m_clock;
};

}  // namespace kelth

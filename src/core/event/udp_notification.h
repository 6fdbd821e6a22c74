#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// One change event of the local server, as deciphered from the event channel.
// Compared by nobody, so it has no equality.
struct UDPNotification {
  std::string CompanyID;
  std::vector<std::string> Targets;  // terminal ids the kind is meant for
  std::string UpdateType;
  std::string Data;  // Base64 of zlib-compressed UTF-8 text, or empty
  std::optional<bool> Beep;
  std::optional<DateTime> Timestamp;

  KELTH_RECORD_BASE(UDPNotification, KF("CompanyID", CompanyID, kRequired),
                    KF("Targets", Targets, kRequired), KF("UpdateType", UpdateType, kRequired),
                    KF("Data", Data, kRequired), KF("Beep", Beep), KF("Timestamp", Timestamp))
};

}  // namespace kelth

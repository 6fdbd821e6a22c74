#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// A message of the notification panel. Mutable: isRead is set once the
// local server confirms the mark-read request.
struct PosNotification {
  std::string id;
  std::string title;
  std::string description;
  DateTime time;
  bool isRead = false;
  // "ONLINE_ORDER", "QR_ORDER", "CUSTOM"; any other kind is kept.
  std::string notificationType;
  std::optional<std::string> orderID;

  KELTH_MUTABLE_RECORD(PosNotification, KF("id", id), KF("title", title),
                       KF("description", description), KF("time", time, kRequired),
                       KF("isRead", isRead), KF("notificationType", notificationType),
                       KF("orderID", orderID))
};

using PosNotificationPtr = std::shared_ptr<PosNotification>;

}  // namespace kelth

#pragma once

// The terminal's notifications and their read mark. Neither route sends a body.

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "core/http/http_client.h"
#include "records/org/pos_notification.h"

namespace kelth {

class NotificationApi {
 public:
  static constexpr const char* kPath = "/v2/notification";

  explicit NotificationApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  // The read (true) or unread notifications; empty for any status but 200.
  QCoro::Task<std::vector<PosNotificationPtr>> getNotifications(bool isRead) const;
  // True exactly on status 200.
  QCoro::Task<bool> markRead(std::string notificationId) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth

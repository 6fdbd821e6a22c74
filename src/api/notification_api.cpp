/*
 * Lists notifications by read state and marks one as read, treating a status other than 200 as an
 * empty list or false.
 */
#include "api/notification_api.h"

#include "core/query.h"

namespace kelth {

QCoro::Task<std::vector<PosNotificationPtr>> NotificationApi::getNotifications(bool isRead) const {
  const auto client = m_client;
  Query q;
  q.add("is_read", isRead);
  const HttpReply reply = co_await client->get(kPath, q.toString());
  if (reply.status != 200) co_return {};
  // A 200 whose body does not read as notifications throws, unlike a refusal.
  co_return fromJson<std::vector<PosNotificationPtr>>(reply.data);
}

QCoro::Task<bool> NotificationApi::markRead(std::string notificationId) const {
  const auto client = m_client;
  const HttpReply reply =
      co_await client->patch(std::string(kPath) + "/mark-read/" + encodePathSegment(notificationId));
  co_return reply.status == 200;
}

}  // namespace kelth

/*
 * Fetches report data over HTTP and records a close-out. The three reads pass the reply through
 * requireSuccess before they use its data, so a refusal's body does not get out as a result;
 * doCloseOut only compares the status. Each request runs on a copy of m_client held by the
 * coroutine, which keeps the client alive over the wait.
 */
#include "api/report_api.h"

#include <stdexcept>

#include "core/query.h"

namespace kelth {

QCoro::Task<std::vector<SummaryOrder>> ReportApi::summaryOrders(std::string startTime, std::string endTime) const {
  const auto client = m_client;
  const std::string query = Query().add("start_time", startTime).add("end_time", endTime).toString();
  const HttpReply reply = co_await client->get(std::string(kApiPath) + "/summary/orders", query);
  co_return fromJson<std::vector<SummaryOrder>>(requireSuccess(reply).data);
}

// Not a coroutine itself: it hands back the task of the text overload, which the strings from
// toQueryString select.
QCoro::Task<Json> ReportApi::closeOut(DateTime start, DateTime end, std::string closeoutBy,
                                      std::optional<std::string> closeoutForStaff,
                                      std::optional<std::string> closeoutForTerminal) const {
  return closeOut(start.toQueryString(), end.toQueryString(), std::move(closeoutBy), std::move(closeoutForStaff),
                  std::move(closeoutForTerminal));
}

QCoro::Task<Json> ReportApi::closeOut(std::string start, std::string end, std::string closeoutBy,
                                      std::optional<std::string> closeoutForStaff,
                                      std::optional<std::string> closeoutForTerminal) const {
  const auto client = m_client;
  const std::string query = Query()
                                .add("start", start)
                                .add("end", end)
                                .add("closeout_by", closeoutBy)
                                .add("closeout_for_staff", closeoutForStaff)
                                .add("closeout_for_terminal", closeoutForTerminal)
                                .toString();
  HttpReply reply = co_await client->get(std::string(kApiPath) + "/closeout", query);
  // A refusal's body is no report to show or print.
  requireSuccess(reply);
  // The move needs reply to be non-const; with a const reply, as in summaryOrders, the whole
  // report would be copied.
  co_return std::move(reply.data);
}

QCoro::Task<std::string> ReportApi::lastCloseOutTime() const {
  const auto client = m_client;
  HttpReply reply = co_await client->get(std::string(kApiPath) + "/last-closeout-time");
  // A refusal ("No close-out" with a 404) is text too, but no time.
  requireSuccess(reply);
  // This is a plain std::runtime_error, so a handler for RequestError alone does not catch it.
  if (!reply.data.is_string()) throw std::runtime_error("last close-out time reply is not text");
  co_return reply.data.get<std::string>();
}

// Posts to the path that lastCloseOutTime reads; a 201 would count as false.
QCoro::Task<bool> ReportApi::doCloseOut() const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(std::string(kApiPath) + "/last-closeout-time");
  co_return reply.status == 200;
}

}  // namespace kelth

#pragma once

// The back office's reports on the local server: the orders of the sales
// summary, the close-out report and the time of the last close-out. Runs on
// the ApiService's own client, so failures are reported there.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_client.h"
#include "core/record.h"
#include "records/wire/summary_order.h"

namespace kelth {

class ReportApi {
 public:
  static constexpr const char* kApiPath = "/api/report";

  explicit ReportApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  // The times travel as the caller wrote them. Throws RequestError on a
  // status outside 2xx, RecordReadError when the reply is not a list of rows.
  QCoro::Task<std::vector<SummaryOrder>> summaryOrders(std::string startTime, std::string endTime) const;
  // The report as the server shaped it (a 2xx reply; any other status throws
  // RequestError); it is only kept and sent to the printer routes. None for
  // staff or terminal means all.
  QCoro::Task<Json> closeOut(DateTime start, DateTime end, std::string closeoutBy,
                             std::optional<std::string> closeoutForStaff,
                             std::optional<std::string> closeoutForTerminal) const;
  // The same with start and end as the caller wrote them (the close-out
  // page's local date-time text keeps microseconds the query form drops).
  QCoro::Task<Json> closeOut(std::string start, std::string end, std::string closeoutBy,
                             std::optional<std::string> closeoutForStaff,
                             std::optional<std::string> closeoutForTerminal) const;
  // ISO-8601 text; throws when the reply is not text.
  QCoro::Task<std::string> lastCloseOutTime() const;
  // Records a new close-out; true on status 200.
  QCoro::Task<bool> doCloseOut() const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth

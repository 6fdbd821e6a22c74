#pragma once

// The card-transaction page's routes: a business day's transactions, those
// not yet batched, tip adjust, batch close and void. Runs on the handle's
// client, so failures are reported by its interceptor.

#include <QCoroTask>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_client.h"
#include "records/wire/cc_transaction_response.h"

namespace kelth {

class CcTransactionApi {
 public:
  static constexpr const char* kApiPath = "/api/creditcard";
  static constexpr const char* kV2Path = "/v2/creditcard";

  explicit CcTransactionApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  struct DayRange {
    DateTime start;
    DateTime end;
  };
  // A business day runs from 06:00 local time to 06:00 the next day, so a
  // sale at 05:30 belongs to the day before. Only `day`'s local date counts.
  static DayRange businessDay(const DateTime& day);

  // The lists and the updated transaction are read from a 2xx reply (any
  // other status throws RequestError); a body that is not one fails with
  // RecordReadError.
  QCoro::Task<std::vector<CcTransactionResponse>> getTransactions(DateTime day) const;
  QCoro::Task<std::vector<CcTransactionResponse>> getUnbatched() const;
  // `transactionId` is the POS reference number throughout.
  QCoro::Task<CcTransactionResponse> tipAdjust(std::string transactionId, double tip) const;
  // The terminal took the adjusted tip; true on 200.
  QCoro::Task<bool> markTipAdjusted(std::string transactionId) const;
  // The terminals whose batch closed; true on 200.
  QCoro::Task<bool> batchClose(std::vector<std::string> terminalAddresses, std::string staff) const;
  // Voids the transaction on the server.
  QCoro::Task<CcTransactionResponse> deleteTransaction(std::string staff, std::string transactionId) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth

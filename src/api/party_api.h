#pragma once

// Parties at dine-in tables and bar seats: reading, moving, copying tables,
// combining, clearing and the check-requested mark. Record and list reads
// take the body of a 2xx reply (any other status throws RequestError); yes/no
// operations answer true exactly on status 200.

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "core/http/http_client.h"
#include "records/order/party.h"

namespace kelth {

class PartyApi {
 public:
  static constexpr const char* kPath = "/v2/party";

  explicit PartyApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  QCoro::Task<std::vector<Party>> getParties() const;
  QCoro::Task<std::vector<Party>> getBarParties() const;
  QCoro::Task<std::vector<Party>> getPartiesByName(std::string tableName) const;
  QCoro::Task<std::vector<Party>> getPartiesByBarName(std::string barName) const;
  // Under the order routes: the party holding that order.
  QCoro::Task<Party> getPartyByOrderId(std::string orderId) const;

  // Moves the party to the table (bar seat) of that name.
  QCoro::Task<bool> createTable(std::string partyId, std::string tableName) const;
  QCoro::Task<bool> createBarTable(std::string partyId, std::string tableName) const;
  // Adds the tables to the party.
  QCoro::Task<bool> copyTable(std::string partyId, std::vector<std::string> tableNames) const;
  // Joins the parties (ids) into the main party.
  QCoro::Task<bool> combine(std::string mainParty, std::vector<std::string> parties) const;
  QCoro::Task<bool> combineBar(std::string mainParty, std::vector<std::string> parties) const;
  QCoro::Task<bool> cleartable(std::string partyId) const;
  QCoro::Task<bool> clearBartable(std::string partyId) const;
  // Marks the party of the terminal's current order.
  QCoro::Task<bool> checkRequested() const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth

#pragma once

// Stand-in of the maker's receipt-code and notification services on
// loopback, one server for both: the receipt code answers {"code"} on the
// production route and {"previewURL"} on the test route (under "/receipt"),
// and every text message or e-mail is kept as received.

#include <memory>
#include <string>
#include <vector>

#include "core/record.h"
#include "standin/local_server.h"

namespace kelth::standin {

class EReceiptStandin {
 public:
  EReceiptStandin();

  // Listens on 127.0.0.1 (port 0 picks one); answers the port, 0 on failure.
  quint16 start(quint16 port = 0);
  std::string baseUrl() const { return m_server.baseUrl(); }

  void setCode(std::string code) { *m_code = std::move(code); }
  std::string previewUrl() const { return baseUrl() + "/preview/" + *m_code; }
  // Every later receipt-code request gets this status instead.
  void failCodeWith(int status);

  // Bodies of the code requests, the text messages and the e-mails, in order.
  std::vector<Json> codeRequests() const;
  std::vector<Json> textMessages() const;
  std::vector<Json> emails() const;

  LocalServer& server() { return m_server; }

 private:
  std::vector<Json> bodiesOf(const std::string& path) const;
  LocalServer m_server;
  std::shared_ptr<std::string> m_code = std::make_shared<std::string>("AB12");
};

}  // namespace kelth::standin

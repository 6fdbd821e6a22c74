#pragma once

// The local server's store data and terminal registration.

#include <QCoroTask>

#include <memory>
#include <string>

#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"

namespace kelth {

class DataApi {
 public:
  static constexpr const char* kApiPath = "/api/data";
  static constexpr const char* kV2Path = "/v2/data";

  DataApi(std::shared_ptr<HttpClient> client, HttpEnvironmentPtr env)
      : m_client(std::move(client)), m_env(std::move(env)) {}

  // The whole store data of the branch. Drops the client's interceptor first:
  // the caller alone deals with failures. Throws RequestError on a status
  // outside 2xx, whatever its body, and when the reply is not a JSON object or
  // does not read as store data.
  QCoro::Task<DataPtr> getData(Branch branch) const;
  // The same request, the body of its 2xx reply unread (getData reads it with readData).
  QCoro::Task<QByteArray> getDataBody(Branch branch) const;
  // Throws when the bytes are not a JSON object or do not read as store data.
  static DataPtr readData(const QByteArray& body);

  // The name the server knows the machine by; throws on a reply that is not text.
  QCoro::Task<std::string> getTerminalName(std::string computerName) const;
  // Renames this terminal (the stored deviceId); true on status 200.
  QCoro::Task<bool> setTerminalName(std::string terminalName) const;
  // The store's terminals as the server lists them (2xx); throws on a non-list.
  QCoro::Task<Json> getTerminals() const;
  // The server's last synchronisation as local "MM/dd/yyyy hh:mm:ss a" in
  // the date language of `languageTag`; "" when the server sends nothing.
  QCoro::Task<std::string> getLastSyncTime(std::string languageTag = {}) const;
  // Asks the server to rebuild its cached store data; true on status 200.
  QCoro::Task<bool> dataInvalidate() const;
  // The same request; the status it answered.
  QCoro::Task<int> dataInvalidateStatus() const;
  // Asks the server to drop its cached floor data; true on status 200.
  QCoro::Task<bool> invalidateFloor() const;

 private:
  std::shared_ptr<HttpClient> m_client;
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth

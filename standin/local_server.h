#pragma once

// Stand-in of the in-store local server. Tests start it in-process on
// 127.0.0.1 with port 0; the demo program on given ports. It records every
// request as received and answers from scripted replies first, then from the
// routes over its in-memory store, else 404.
//
// WebSocket upgrades are handed to whoever connects to newWebSocketConnection
// (the event channel stand-in).

#include <QAbstractHttpServer>
#include <QHostAddress>

#include <deque>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "standin/local_store.h"
#include "standin/recorded_request.h"
#include "standin/route_table.h"
#include "standin/standin_reply.h"

namespace kelth::standin {

class LocalServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  explicit LocalServer(std::shared_ptr<LocalStore> store = std::make_shared<LocalStore>(),
                       QObject* parent = nullptr);
  ~LocalServer() override;

  // Listens and answers the bound port; 0 when listening failed.
  quint16 start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
  quint16 port() const { return m_port; }
  std::string baseUrl() const;

  RouteTable& routes() { return m_routes; }
  LocalStore& store() { return *m_store; }
  const std::shared_ptr<LocalStore>& storeHandle() const { return m_store; }

  // Answers every request of that method and raw path with `reply`.
  void replyWith(const std::string& method, const std::string& path, StandinReply reply);
  // Answers the next such request only; queued once-replies go first.
  void replyOnce(const std::string& method, const std::string& path, StandinReply reply);
  // Handles every request of that method and path as usual, then drops the
  // connection without answering (a reply lost on the way), until cleared.
  void dropRepliesTo(const std::string& method, const std::string& path);
  // Leaves every request of that method and path unhandled, as a server
  // under load does, until released: then they are handled and answered in
  // the order they came.
  void holdRequestsTo(const std::string& method, const std::string& path);
  void releaseHeldRequests();
  // Answers only the held request at `index` (in the order they came); the
  // others stay held, so a test can answer a later request first.
  void releaseHeldRequest(std::size_t index);
  std::size_t heldRequests() const { return m_held.size(); }
  void clearScripts();

  const std::vector<RecordedRequest>& requests() const { return m_requests; }
  std::vector<RecordedRequest> requestsTo(const std::string& method, const std::string& path) const;
  // In order, without the remote-log lines that may fall between any two.
  std::vector<RecordedRequest> drivenRequests() const { return withoutBackground(m_requests); }
  void clearRequests() { m_requests.clear(); }

 signals:
  void requestRecorded();

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  using Key = std::pair<std::string, std::string>;
  StandinReply answer(const RecordedRequest& request);

  std::shared_ptr<LocalStore> m_store;
  RouteTable m_routes;
  std::map<Key, std::deque<StandinReply>> m_once;
  std::map<Key, StandinReply> m_sticky;
  std::set<Key> m_dropped;
  std::set<Key> m_holding;
  struct Held;
  std::deque<std::unique_ptr<Held>> m_held;
  std::vector<RecordedRequest> m_requests;
  quint16 m_port = 0;
};

// A loopback port that nothing listens on at the moment of the call.
quint16 unusedLoopbackPort();

}  // namespace kelth::standin

/*
 * Records each plain HTTP request, then parks it, drops its connection or answers it. answer looks
 * for a one-time reply, a sticky reply, a route and finally gives 404. The scripts are keyed by
 * method and encoded path, without the query, so requests that differ only in their query share
 * one script. Parked requests go through the same answer when released, using the scripts in force
 * at that time.
 */
#include "standin/local_server.h"

#include "standin/http_exchange.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace kelth::standin {


// All that is needed to reply later. The QPointer turns null if the socket is deleted while the
// request waits, and writeReply then leaves out the closing step.
struct LocalServer::Held {
  RecordedRequest request;
  QHttpServerResponder responder;
  QPointer<QTcpSocket> closing;
};

LocalServer::LocalServer(std::shared_ptr<LocalStore> store, QObject* parent)
    : QAbstractHttpServer(parent), m_store(std::move(store)) {
  addAllRoutes(m_routes);
}

// Defined here because m_held's unique_ptr needs the complete Held type to delete it.
LocalServer::~LocalServer() = default;

quint16 LocalServer::start(quint16 port, const QHostAddress& address) {
  m_port = listen(address, port);
  return m_port;
}

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void LocalServer::replyWith(const std::string& method, const std::string& path, StandinReply reply) {
  m_sticky[{method, path}] = std::move(reply);
}

void LocalServer::replyOnce(const std::string& method, const std::string& path, StandinReply reply) {
  m_once[{method, path}].push_back(std::move(reply));
}

void LocalServer::dropRepliesTo(const std::string& method, const std::string& path) {
  m_dropped.insert({method, path});
}

void LocalServer::holdRequestsTo(const std::string& method, const std::string& path) {
  m_holding.insert({method, path});
}

void LocalServer::releaseHeldRequests() {
  // Holding ends first, so new requests are no longer parked. Each release erases its entry, so
  // index 0 is the oldest one left.
  m_holding.clear();
  while (!m_held.empty()) releaseHeldRequest(0);
}

void LocalServer::releaseHeldRequest(std::size_t index) {
  if (index >= m_held.size()) return;
  // Taken out of the list before answering, so slots on requestRecorded already see it gone. The
  // signal fires a second time for this request, which was logged only once, on arrival.
  const std::unique_ptr<Held> held = std::move(m_held[index]);
  m_held.erase(m_held.begin() + std::ptrdiff_t(index));
  writeReply(held->responder, answer(held->request), held->closing);
  emit requestRecorded();
}

void LocalServer::clearScripts() {
  m_once.clear();
  m_sticky.clear();
  // The scripts go before the release, so the held requests are answered by the routes and not by
  // replies just cleared.
  m_dropped.clear();
  releaseHeldRequests();
}

std::vector<RecordedRequest> LocalServer::requestsTo(const std::string& method, const std::string& path) const {
  std::vector<RecordedRequest> out;
  for (const auto& r : m_requests) {
    if (r.method == method && r.path == path) out.push_back(r);
  }
  return out;
}

StandinReply LocalServer::answer(const RecordedRequest& request) {
  const Key key{request.method, request.path};
  // A used-up queue stays in the map, hence the check for empty. With one-time replies 500 and 503
  // and a sticky 200, the answers run 500, 503, 200, 200.
  if (auto it = m_once.find(key); it != m_once.end() && !it->second.empty()) {
    StandinReply reply = std::move(it->second.front());
    it->second.pop_front();
    return reply;
  }
  if (auto it = m_sticky.find(key); it != m_sticky.end()) return it->second;
  if (auto reply = m_routes.dispatch(request, *m_store)) return *reply;
  return StandinReply::text("No route for " + request.method + " " + request.path, 404);
}

bool LocalServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  // A WebSocket upgrade is left unanswered so that the event stand-in takes it.
  if (!request.value("upgrade").isEmpty()) return true;
  RecordedRequest recorded = recordRequest(request);
  m_requests.push_back(recorded);
  if (m_holding.count({recorded.method, recorded.path})) {
    // Must be worked out before the next line moves the record away.
    QPointer<QTcpSocket> closing = asksToClose(recorded) ? socket : nullptr;
    m_held.push_back(std::make_unique<Held>(Held{std::move(recorded), makeResponder(request, socket), closing}));
    emit requestRecorded();
    return true;
  }
  // Answered before the drop check on purpose of order: the route's changes to the store happen,
  // and a one-time reply is used up, even if the client never sees the result.
  const StandinReply reply = answer(recorded);
  if (m_dropped.count({recorded.method, recorded.path})) {
    socket->abort();
    emit requestRecorded();
    return true;
  }

  QHttpServerResponder responder = makeResponder(request, socket);
  writeReply(responder, reply, asksToClose(recorded) ? socket : nullptr);
  emit requestRecorded();
  return true;
}

// handleRequest returns true on every path, so unmatched requests get their 404 from answer
// instead.
void LocalServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

quint16 unusedLoopbackPort() {
  // Binding port 0 has the system choose a free port, and closing the probe gives it up again. The
  // result is 0 if binding fails.
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace kelth::standin

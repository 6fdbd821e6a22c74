#pragma once

// One request to a stand-in HTTP server as recorded, and its reply as
// written, shared by the local-server and cloud stand-ins.

#include "standin/recorded_request.h"
#include "standin/standin_reply.h"

class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;

namespace kelth::standin {

RecordedRequest recordRequest(const QHttpServerRequest& request);
// A request that asked for "Connection: close" has the connection closed
// after its reply, as HTTP/1.1 has it: a client must never find its next
// request on a connection the server holds on to for no one.
bool asksToClose(const RecordedRequest& request);
// `closing`: the connection that closes once the reply is out, or null.
void writeReply(QHttpServerResponder& responder, const StandinReply& reply, QTcpSocket* closing = nullptr);

}  // namespace kelth::standin

#pragma once

// One request to a stand-in HTTP server as recorded, and its reply as
// written, shared by the local-server and cloud stand-ins.

#include "standin/recorded_request.h"
#include "standin/standin_reply.h"

class QHttpServerRequest;
class QHttpServerResponder;

namespace kelth::standin {

RecordedRequest recordRequest(const QHttpServerRequest& request);
void writeReply(QHttpServerResponder& responder, const StandinReply& reply);

}  // namespace kelth::standin

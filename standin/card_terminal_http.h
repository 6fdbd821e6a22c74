#pragma once

// The little HTTP/1.1 that the card-terminal stand-ins speak: one request per
// connection, answered, held without an answer, or dropped, as the stand-in's
// mode says. Plain TCP for Dejavoo, TLS for PAX (the socket comes from a
// QSslServer already encrypted).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "standin/recorded_request.h"

class QTcpSocket;

namespace kelth::standin {

// How a card-terminal stand-in answers. Approve and Decline answer as a
// terminal does; Duplicate answers that the transaction was made before;
// the others spoil the answer of an approved transaction (a wrong check
// character, bytes that are no reply, no answer at all, a dropped
// connection, a reply that is whole but cannot be read: PAX a signature
// point that is no pair of numbers, Dejavoo no "ResultCode").
enum class TerminalMode { Approve, Decline, TimeOut, Duplicate, BadChecksum, Garbage, CloseConnection, Malformed };

const char* terminalModeName(TerminalMode mode);
std::optional<TerminalMode> terminalModeFromName(std::string_view name);

struct TerminalAnswer {
  enum class Kind { Reply, Hold, Close };
  Kind kind = Kind::Reply;
  int status = 200;
  std::string body;

  static TerminalAnswer reply(std::string body, int status = 200) { return {Kind::Reply, status, std::move(body)}; }
  static TerminalAnswer hold() { return {Kind::Hold, 0, {}}; }
  static TerminalAnswer close() { return {Kind::Close, 0, {}}; }
};

using TerminalHandler = std::function<TerminalAnswer(const RecordedRequest&)>;

// Reads one request from the socket (at most 1 MiB) and acts on the handler's
// answer. The socket is deleted once it disconnects.
void serveTerminalHttp(QTcpSocket* socket, TerminalHandler handler);

}  // namespace kelth::standin

#pragma once

// The error a local-server request fails with: a reply outside the client's
// accepted statuses, no reply at all (refused, unreachable, lost), or no
// whole reply within the request's time-out.

#include <optional>
#include <stdexcept>
#include <string>

#include "core/http/http_reply.h"

namespace kelth {

class RequestError : public std::runtime_error {
 public:
  enum class Kind { Status, Transport, Timeout };

  static RequestError status(HttpReply reply);
  // `outcomeUnknown`: the request went out and the connection was lost before
  // its reply, so the server may have acted on it.
  static RequestError transport(const std::string& description, bool outcomeUnknown = false) {
    RequestError e(Kind::Transport, description, std::nullopt);
    e.m_outcomeUnknown = outcomeUnknown;
    return e;
  }
  static RequestError timeout(const std::string& description) {
    RequestError e(Kind::Timeout, description, std::nullopt);
    e.m_outcomeUnknown = true;
    return e;
  }

  Kind kind() const { return m_kind; }
  // The HTTP status; 0 for a transport failure.
  int statusCode() const { return m_reply ? m_reply->status : 0; }
  const std::optional<HttpReply>& reply() const { return m_reply; }
  std::string description() const { return what(); }
  // The interceptor showed it already; nobody shows it again.
  bool reported() const { return m_reported || (m_reply && m_reply->reported); }
  void markReported() { m_reported = true; }
  // Nobody knows whether the server did what was asked: a change failing so
  // is read back, never sent again blindly.
  bool outcomeUnknown() const { return m_outcomeUnknown; }

 private:
  RequestError(Kind kind, const std::string& description, std::optional<HttpReply> reply)
      : std::runtime_error(description), m_kind(kind), m_reply(std::move(reply)) {}

  Kind m_kind;
  std::optional<HttpReply> m_reply;
  bool m_reported = false;
  bool m_outcomeUnknown = false;
};

inline RequestError RequestError::status(HttpReply reply) {
  std::string text = "HTTP " + std::to_string(reply.status);
  if (!reply.reason.empty()) text += " " + reply.reason;
  return RequestError(Kind::Status, text, std::move(reply));
}

// Only a 2xx reply holds a record. Any other status is a refusal, which the
// interceptor (on a client that has one) has reported already; whatever its
// body holds, reading it fails the caller with the RequestError.
inline bool isSuccess(int status) { return status >= 200 && status <= 299; }
inline const HttpReply& requireSuccess(const HttpReply& reply) {
  if (!isSuccess(reply.status)) throw RequestError::status(reply);
  return reply;
}

}  // namespace kelth

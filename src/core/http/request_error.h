#pragma once

// The error a local-server request fails with: a reply outside the client's
// accepted statuses, or no reply at all (refused, unreachable, lost).

#include <optional>
#include <stdexcept>
#include <string>

#include "core/http/http_reply.h"

namespace kelth {

class RequestError : public std::runtime_error {
 public:
  enum class Kind { Status, Transport };

  static RequestError status(HttpReply reply);
  static RequestError transport(const std::string& description) {
    return RequestError(Kind::Transport, description, std::nullopt);
  }

  Kind kind() const { return m_kind; }
  // The HTTP status; 0 for a transport failure.
  int statusCode() const { return m_reply ? m_reply->status : 0; }
  const std::optional<HttpReply>& reply() const { return m_reply; }
  std::string description() const { return what(); }
  // The interceptor showed it already; nobody shows it again.
  bool reported() const { return m_reported || (m_reply && m_reply->reported); }
  void markReported() { m_reported = true; }

 private:
  RequestError(Kind kind, const std::string& description, std::optional<HttpReply> reply)
      : std::runtime_error(description), m_kind(kind), m_reply(std::move(reply)) {}

  Kind m_kind;
  std::optional<HttpReply> m_reply;
  bool m_reported = false;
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

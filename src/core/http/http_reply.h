#pragma once

// A request to the local server and the reply it got.

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/record.h"

namespace kelth {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post, Put, Patch, Delete };

std::string methodName(HttpMethod method);

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string path;           // already encoded, relative to the base URL
  std::string query;          // encoded query text without "?" (Query::toString); empty for none
  std::optional<Json> body;   // sent as its compact JSON text
  HttpHeaders headers;        // on top of the client's default headers
  // False: an accepted reply keeps `data` null, the caller reads `body`
  // itself (a large body can then be parsed off the UI thread).
  bool decodeBody = true;
  // The path as the developer log shows it (a card number masked); none: the path.
  std::optional<std::string> logPath = std::nullopt;
};

struct HttpReply {
  int status = 0;
  std::string reason;
  HttpHeaders headers;
  QByteArray body;
  // The decoded body: the JSON value of a JSON reply (object, list, text ...),
  // else the body as text; null for an empty body.
  Json data;
  // The client's interceptor showed this reply as a failure.
  bool reported = false;

  // First header of that name, compared without case.
  std::optional<std::string> header(std::string_view name) const;
};

// The failure text of a reply: its body when that is text, the compact JSON
// text when it is other JSON, empty when there is none.
std::string replyText(const HttpReply& reply);

}  // namespace kelth

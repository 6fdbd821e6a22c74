#pragma once

// One request as the stand-in local server received it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/record.h"

namespace kelth::standin {

struct RecordedRequest {
  std::string method;  // upper case
  std::string path;    // as encoded on the wire
  std::string query;   // as encoded on the wire, without "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // Header lookups compare names without case.
  std::optional<std::string> header(std::string_view name) const;
  int headerCount(std::string_view name) const;

  // The query split at "&"; a key sent without "=" has no value. Keys and
  // values are percent-decoded.
  std::vector<std::pair<std::string, std::optional<std::string>>> queryItems() const;
  std::optional<std::string> queryValue(std::string_view key) const;

  // The body parsed as JSON; throws on a body that is not JSON.
  Json json() const { return Json::parse(body); }
};

// A request the terminal sends of its own beside what a test drives (a
// remote-log line, posted without anyone awaiting it), so it may arrive
// between any two others. Known by route.
bool isBackgroundRequest(const RecordedRequest& request);

// The requests without the background ones, in order: what a test that
// asserts the order of requests compares.
std::vector<RecordedRequest> withoutBackground(const std::vector<RecordedRequest>& requests);

}  // namespace kelth::standin

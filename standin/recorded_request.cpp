/*
 * Reads headers and query values out of a stored request and filters background posts from a list.
 * Nothing is cached: queryValue() splits and decodes the whole query on each call.
 */
#include "standin/recorded_request.h"

#include <QByteArray>
#include <QUrl>

namespace kelth::standin {

namespace {

bool sameName(const std::string& a, std::string_view b) {
  return QByteArray::fromStdString(a).compare(QByteArray(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::string decode(const QByteArray& part) { return QUrl::fromPercentEncoding(part).toStdString(); }

}  // namespace

// The first header of that name wins; headerCount() shows whether it was repeated.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

int RecordedRequest::headerCount(std::string_view name) const {
  int n = 0;
  for (const auto& h : headers) n += sameName(h.first, name) ? 1 : 0;
  return n;
}

// Splitting comes before decoding, so "a=1&b&c=x%3Dy" gives a with "1", b without a value and c
// with "x=y". An empty query returns early because split() would yield one empty key.
std::vector<std::pair<std::string, std::optional<std::string>>> RecordedRequest::queryItems() const {
  std::vector<std::pair<std::string, std::optional<std::string>>> items;
  if (query.empty()) return items;
  for (const QByteArray& part : QByteArray::fromStdString(query).split('&')) {
    const auto eq = part.indexOf('=');
    if (eq < 0) {
      items.emplace_back(decode(part), std::nullopt);
    } else {
      items.emplace_back(decode(part.left(eq)), decode(part.mid(eq + 1)));
    }
  }
  return items;
}

// An absent key and a key sent without "=" both give nullopt; queryItems() tells them apart.
std::optional<std::string> RecordedRequest::queryValue(std::string_view key) const {
  for (auto& [k, v] : queryItems()) {
    if (k == key) return v;
  }
  return std::nullopt;
}

bool isBackgroundRequest(const RecordedRequest& request) {
  return request.method == "POST" && request.path.rfind("/api/log/", 0) == 0;
}

std::vector<RecordedRequest> withoutBackground(const std::vector<RecordedRequest>& requests) {
  std::vector<RecordedRequest> out;
  for (const auto& r : requests) {
    if (!isBackgroundRequest(r)) out.push_back(r);
  }
  return out;
}

}  // namespace kelth::standin

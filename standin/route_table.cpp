/*
 * Keeps routes as split paths and runs the handler of the one that fits a request's method and
 * segments, or returns nothing.
 */
#include "standin/route_table.h"

#include <QByteArray>
#include <QUrl>

namespace kelth::standin {

namespace {

// A trailing "/" adds an empty last segment, so "/a" and "/a/" do not match each other.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  for (const QByteArray& p : QByteArray::fromStdString(path).split('/')) parts.push_back(p.toStdString());
  return parts;
}

bool isParam(const std::string& segment) {
  return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

void RouteTable::add(std::string method, std::string pattern, RouteHandler handler) {
  Route r{std::move(method), splitPath(pattern), true, std::move(handler)};
  for (const auto& s : r.segments) r.fixed = r.fixed && !isParam(s);
  m_routes.push_back(std::move(r));
}

std::optional<StandinReply> RouteTable::dispatch(const RecordedRequest& request, LocalStore& store) const {
  const auto segments = splitPath(request.path);
  // Fixed routes are tried first, so "/x/current" beats "/x/{id}" even when added later.
  for (bool fixedPass : {true, false}) {
    for (const auto& route : m_routes) {
      if (route.fixed != fixedPass || route.method != request.method) continue;
      if (route.segments.size() != segments.size()) continue;
      PathParams params;
      bool match = true;
      for (std::size_t i = 0; i < segments.size() && match; ++i) {
        if (isParam(route.segments[i])) {
          const std::string& s = route.segments[i];
          // "{id}" is stored under "id". Fixed segments are compared undecoded, as sent.
          params[s.substr(1, s.size() - 2)] = QUrl::fromPercentEncoding(QByteArray::fromStdString(segments[i])).toStdString();
        } else {
          match = route.segments[i] == segments[i];
        }
      }
      // The context refers to locals of this loop, so a handler must not keep it after returning.
      if (match) return route.handler(RouteContext{request, params, store});
    }
  }
  return std::nullopt;
}

}  // namespace kelth::standin

/*
 * Answers geocoding, autocomplete, directions and search requests from places and predictions held
 * in memory. The constructor seeds both collections, and addPlace and addPredictions extend them.
 * Keys are lowered when stored and query values when looked up, so both must go through mapLowered
 * to match. Every request is recorded before it is answered, and a set m_fault overrides all
 * paths.
 */
#include "standin/map_standin.h"

#include <QHttpServerResponder>

#include <algorithm>
#include <cctype>

#include "standin/http_exchange.h"
#include "standin/standin_reply.h"

namespace kelth::standin {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// of UTF-8 text can be where char is signed.
std::string mapLowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// Works in one pass over the input, so the ampersands of the entities it writes are not escaped
// again.
std::string mapHtmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Title and line are both escaped here, so callers pass raw text; escaping it beforehand would
// show the entities on the page.
StandinReply mapPage(const std::string& title, const std::string& line) {
  return {200,
          "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + mapHtmlEscaped(title) +
              "</title></head><body><h1>" + mapHtmlEscaped(title) + "</h1><p id=\"query\">" + mapHtmlEscaped(line) +
              "</p></body></html>",
          "text/html; charset=utf-8"};
}

}  // namespace

MapStandin::MapStandin(QObject* parent) : QAbstractHttpServer(parent) {
  // An address must match its key in full, plus signs included, so the form without the postal
  // code needs an entry of its own.
  addPlace("25+Market+St+Portsmouth+NH+03801", 43.0782, -70.7570);
  addPlace("25+Market+St+Portsmouth+NH", 43.0782, -70.7570);
  addPlace("9+Pleasant+St+Portsmouth+NH+03801", 43.0759, -70.7577);
  addPredictions("25 market", {{"25 Market St, Portsmouth, NH, USA", "25 Market St"},
                              {"25 Market Street, Suite 4, Portsmouth, NH 03801, 03801, USA", "25 Market Street"}});
  addPredictions("9 pleasant", {{"9 Pleasant St, Portsmouth, NH, USA", "9 Pleasant St"}});
}

quint16 MapStandin::listen(quint16 port) {
  // The one-argument listen hides the base class's overloads, so the call has to name the base. A
  // failed listen leaves m_port at 0.
  m_port = QAbstractHttpServer::listen(QHostAddress::LocalHost, port);
  return m_port;
}

QString MapStandin::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void MapStandin::addPlace(std::string address, double lat, double lng) {
  // Adding the same address again, in any letter case, replaces its coordinates.
  m_places[mapLowered(std::move(address))] = {lat, lng};
}

void MapStandin::addPredictions(std::string prefix, std::vector<Prediction> predictions) {
  // Entries are not merged: a prefix added twice contributes both lists, in the order added.
  m_predictions.emplace_back(mapLowered(std::move(prefix)), std::move(predictions));
}

std::vector<RecordedRequest> MapStandin::requestsTo(const std::string& path) const {
  std::vector<RecordedRequest> out;
  for (const auto& r : m_requests)
    if (r.path == path) out.push_back(r);
  return out;
}

bool MapStandin::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  const RecordedRequest recorded = recordRequest(request);
  m_requests.push_back(recorded);
  // The default for a path that no branch below recognises.
  StandinReply out = StandinReply::json(Json{{"error_message", "not found"}}, 404);
  if (m_fault) {
    // m_fault holds the HTTP status to send, and it applies to the page paths as well as the JSON
    // ones.
    out = StandinReply::json(Json{{"status", "REQUEST_DENIED"}}, *m_fault);
  } else if (recorded.path == "/maps/api/geocode/json") {
    Json results = Json::array();
    // A missing address is looked up as empty text. A place that is not found is still a 200
    // reply, with empty results and ZERO_RESULTS.
    const auto it = m_places.find(mapLowered(recorded.queryValue("address").value_or("")));
    if (it != m_places.end()) {
      results.push_back(Json{{"geometry", Json{{"location", Json{{"lat", it->second.first}, {"lng", it->second.second}}}}}});
    }
    out = StandinReply::json(Json{{"results", results}, {"status", results.empty() ? "ZERO_RESULTS" : "OK"}});
  } else if (recorded.path == "/maps/api/place/autocomplete/json") {
    const std::string input = mapLowered(recorded.queryValue("input").value_or(""));
    Json predictions = Json::array();
    for (const auto& [prefix, list] : m_predictions) {
      // rfind at position 0 tests only the start of the text. A match in either direction counts:
      // for the prefix "25 market", both "25 mar" and "25 market st" match, but "25 main" does
      // not. Empty input is the start of every prefix, so it returns all predictions.
      if (input.rfind(prefix, 0) != 0 && prefix.rfind(input, 0) != 0) continue;
      for (const auto& p : list) {
        Json entry{{"description", p.description}};
        // Without a main text the whole structured_formatting object is left out, not sent empty.
        if (p.mainText) entry["structured_formatting"] = Json{{"main_text", *p.mainText}};
        predictions.push_back(entry);
      }
    }
    out = StandinReply::json(Json{{"predictions", predictions}, {"status", "OK"}});
  } else if (recorded.path == "/maps/dir/") {
    // The page repeats the parameters it was given, so a caller can read back what was asked;
    // missing ones show as empty.
    out = mapPage("Directions", "from " + recorded.queryValue("origin").value_or("") + " to " +
                                 recorded.queryValue("destination").value_or("") + " by " +
                                 recorded.queryValue("travelmode").value_or(""));
  } else if (recorded.path == "/maps/search/") {
    out = mapPage("Search", recorded.queryValue("query").value_or(""));
  }
  QHttpServerResponder responder = makeResponder(request, socket);
  writeReply(responder, out, asksToClose(recorded) ? socket : nullptr);
  emit requestRecorded();
  return true;
}

// handleRequest always returns true, so unknown paths get the JSON 404 set there.
void MapStandin::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace kelth::standin

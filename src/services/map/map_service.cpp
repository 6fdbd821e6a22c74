/*
 * Queries the map web service for coordinates and place suggestions, and composes links to the map
 * site without sending anything. Both requests follow one path: the query is encoded, a client for
 * the web-service host sends it, and small JSON helpers pick the reply apart. Those helpers answer
 * with nothing for a missing or wrongly typed member, so one malformed entry is skipped and the
 * rest of the list survives.
 */
#include "services/map/map_service.h"

#include <QLoggingCategory>
#include <QtGlobal>

#include <regex>

#include "core/http/request_error.h"
#include "core/query.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_support.h"

Q_LOGGING_CATEGORY(lcMapService, "kelth.map")

namespace kelth {

namespace {

// An unset or blank variable gives the built-in address silently. One that cloudAddressProblem
// objects to gives it too, but leaves a warning with the reason.
std::string mapMapHostFrom(const char* variable, const std::string& built) {
  const QString over = qEnvironmentVariable(variable).trimmed();
  if (over.isEmpty()) return built;
  if (const auto problem = cloudAddressProblem(over.toStdString())) {
    qCWarning(lcMapService).noquote() << variable << "is not used:" << QString::fromStdString(*problem);
    return built;
  }
  return trimBaseUrl(over.toStdString());
}

// Only a JSON number counts: 40.5 is read, while the string "40.5" gives none.
std::optional<double> mapNumberAt(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// The result points into `object`, so it is usable only while that JSON value lives; the callers
// keep the whole reply in a local for this reason.
const Json* mapMember(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Query is used here only for the way it writes a double as text, and the key "x" is thrown away.
// Latitude comes first, then a comma, then longitude.
std::string mapCoordinate(double lat, double lng) {
  return Query().add("x", lat).items().front().second.value_or("") + "," +
         Query().add("x", lng).items().front().second.value_or("");
}

}  // namespace

// Each host falls back separately, so one can be overridden while the other stays public.
MapHosts MapHosts::fromEnvironment() {
  MapHosts h;
  h.webService = mapMapHostFrom("KELTH_MAP_SERVICE_URL", kPublicWebService);
  h.site = mapMapHostFrom("KELTH_MAP_SITE_URL", kPublicSite);
  return h;
}

MapService::MapService(HttpEnvironmentPtr env, MapHosts hosts) : m_env(std::move(env)), m_hosts(std::move(hosts)) {}

// "1 Main St" first becomes "1+Main+St" and goes out as "1%2BMain%2BSt". Only the space character
// is replaced; tabs and line breaks are left to the encoding.
std::string MapService::geocodingQuery(const std::string& address, const std::string& key) {
  std::string plus = address;
  for (char& c : plus)
    if (c == ' ') c = '+';
  return Query().add("address", plus).add("key", key).toString();
}

// Cuts from each question mark up to the next whitespace or quote and keeps what follows, so
// "/geocode/json?key=abc failed" becomes "/geocode/json failed".
std::string MapService::withoutQueries(std::string text) {
  static const std::regex query(R"(\?[^\s"']*)");
  return std::regex_replace(text, query, "");
}

QCoro::Task<std::vector<GeocodingResult>> MapService::geocode(std::string address, std::string key) const {
  const std::shared_ptr<HttpClient> client =
      cloud::client(m_env, "geocode", m_hosts.webService, {}, AcceptRule::Success2xx, cloud::Intercepted::No);
  HttpRequest request = cloud::request(HttpMethod::Get, "/maps/api/geocode/json", geocodingQuery(address, key));
  const HttpReply reply = co_await client->send(std::move(request));
  std::vector<GeocodingResult> out;
  const Json* results = mapMember(reply.data, "results");
  // A body without a results array gives the same empty list as an address that was not found.
  if (!results || !results->is_array()) co_return out;
  for (const Json& entry : *results) {
    const Json* geometry = mapMember(entry, "geometry");
    const Json* location = geometry ? mapMember(*geometry, "location") : nullptr;
    const auto lat = location ? mapNumberAt(*location, "lat") : std::nullopt;
    const auto lng = location ? mapNumberAt(*location, "lng") : std::nullopt;
    // This tests presence, not value, so a coordinate of 0.0 is kept. An entry with only one of
    // the two is dropped.
    if (lat && lng) out.push_back({*lat, *lng});
  }
  co_return out;
}

QCoro::Task<PlaceSuggestions> MapService::autocomplete(std::string input, std::string key) const {
  const std::shared_ptr<HttpClient> client =
      cloud::client(m_env, "placeAutocomplete", m_hosts.webService, {}, AcceptRule::Success2xx, cloud::Intercepted::No);
  HttpRequest request =
      cloud::request(HttpMethod::Get, "/maps/api/place/autocomplete/json",
                     Query().add("input", input).add("key", key).add("components", "country:us").toString());
  const HttpReply reply = co_await client->send(std::move(request));
  PlaceSuggestions out;
  out.status = reply.status;
  // The client accepts any 2xx status, so a 204, for example, gets this far and is returned with
  // its status and no predictions.
  if (reply.status != 200) co_return out;
  const Json* predictions = mapMember(reply.data, "predictions");
  if (!predictions || !predictions->is_array()) co_return out;
  for (const Json& entry : *predictions) {
    const Json* description = mapMember(entry, "description");
    // The description is required, whereas an entry lacking main_text is still kept, with mainText
    // unset.
    if (!description || !description->is_string()) continue;
    PlaceSuggestion s;
    s.description = description->get<std::string>();
    const Json* formatting = mapMember(entry, "structured_formatting");
    const Json* main = formatting ? mapMember(*formatting, "main_text") : nullptr;
    if (main && main->is_string()) s.mainText = main->get<std::string>();
    out.predictions.push_back(std::move(s));
  }
  co_return out;
}

// travelMode is passed on as given, so the caller has to supply a word the map site knows.
std::string MapService::directionsUrl(double originLat, double originLng, double lat, double lng,
                                      const std::string& travelMode) const {
  return m_hosts.site + "/maps/dir/?" +
         Query()
             .add("api", "1")
             .add("origin", mapCoordinate(originLat, originLng))
             .add("destination", mapCoordinate(lat, lng))
             .add("travelmode", travelMode)
             .toString();
}

// The name goes through Query, so the "&" in "Salt & Pepper" stays part of the search text.
std::string MapService::searchUrl(const std::string& name) const {
  return m_hosts.site + "/maps/search/?" + Query().add("api", "1").add("query", name).toString();
}

}  // namespace kelth

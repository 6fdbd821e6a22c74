#pragma once

// The map web services: geocoding and place suggestions as JSON on the
// web-service host, and the directions and search links of the map site
// that the address map shows. A plain client with the platform's
// certificate checks and no failure reporting: a status outside 200..299 or
// a request that got no reply fails the call with RequestError, which the
// caller handles. No key ever reaches a log line.

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"

namespace kelth {

// Both addresses are settings of the installation: KELTH_MAP_SERVICE_URL and
// KELTH_MAP_SITE_URL override the public ones (https, or plain http to a
// loopback host; anything else is not used). Made empty, nothing is sent:
// only the terminal takes the public hosts, so no test reaches them.
struct MapHosts {
  static constexpr const char* kPublicWebService = "https://maps.googleapis.com";
  static constexpr const char* kPublicSite = "https://www.google.com";
  std::string webService;
  std::string site;
  static MapHosts fromEnvironment();
};

struct GeocodingResult {
  double lat = 0.0;
  double lng = 0.0;
};

struct PlaceSuggestion {
  std::string description;
  std::optional<std::string> mainText;  // structured_formatting.main_text
};

struct PlaceSuggestions {
  int status = 0;  // only a 200 carries predictions
  std::vector<PlaceSuggestion> predictions;
};

class MapService {
 public:
  MapService(HttpEnvironmentPtr env, MapHosts hosts);

  // The query of a geocoding request: blanks become "+" and the whole text
  // is then encoded as one component, so each "+" travels as %2B.
  static std::string geocodingQuery(const std::string& address, const std::string& key);
  QCoro::Task<std::vector<GeocodingResult>> geocode(std::string address, std::string key) const;
  // Restricted to the United States.
  QCoro::Task<PlaceSuggestions> autocomplete(std::string input, std::string key) const;

  // "<site>/maps/dir/?api=1&origin=lat,lng&destination=lat,lng&travelmode=mode".
  std::string directionsUrl(double originLat, double originLng, double lat, double lng,
                            const std::string& travelMode) const;
  // "<site>/maps/search/?api=1&query=name".
  std::string searchUrl(const std::string& name) const;

  const MapHosts& hosts() const { return m_hosts; }

  // A failure's text without any URL query (where a key travels).
  static std::string withoutQueries(std::string text);

 private:
  HttpEnvironmentPtr m_env;
  MapHosts m_hosts;
};

}  // namespace kelth

#include <gtest/gtest.h>

#include "core/http/request_error.h"
#include "core/http_test_support.h"
#include "services/map/map_service.h"
#include "standin/local_server.h"
#include "standin/map_standin.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

struct MapBed {
  MapBed() { EXPECT_NE(standin.listen(), 0); }
  MapService service() const {
    MapHosts hosts;
    hosts.webService = standin.baseUrl().toStdString();
    hosts.site = standin.baseUrl().toStdString();
    return MapService(http.env(), hosts);
  }
  testing::HttpTestBed http;
  standin::MapStandin standin;
};

TEST(MapService, GeocodingQueryCarriesNoBarePlus) {
  // Spaces and the typed plus end up alike: "St+Rear Portsmouth" becomes St%2BRear%2BPortsmouth,
  // with every separator an encoded plus.
  const std::string q = MapService::geocodingQuery("25 Market St+Rear Portsmouth", "k-1");
  EXPECT_EQ(q, "address=25%2BMarket%2BSt%2BRear%2BPortsmouth&key=k-1");
  EXPECT_EQ(q.find('+'), std::string::npos);
  EXPECT_EQ(q.find(' '), std::string::npos);
}

TEST(MapService, GeocodesKnownAddressAndGivesNothingForUnknown) {
  MapBed bed;
  const auto found = testing::runTask(bed.service().geocode("25 Market St Portsmouth NH 03801", "map-key"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_DOUBLE_EQ(found[0].lat, 43.0782);
  EXPECT_DOUBLE_EQ(found[0].lng, -70.7570);
  const auto request = bed.standin.requestsTo("/maps/api/geocode/json").at(0);
  EXPECT_EQ(request.queryValue("key"), "map-key");
  EXPECT_EQ(request.query.find('+'), std::string::npos);  // each "+" travels encoded

  EXPECT_TRUE(testing::runTask(bed.service().geocode("1 Nowhere Rd", "map-key")).empty());
}

TEST(MapService, FailedStatusOrNoReplyIsAnErrorForTheCaller) {
  MapBed bed;
  bed.standin.failWith(403);
  try {
    testing::runTask(bed.service().geocode("25 Market St", "k"));
    FAIL() << "no error";
  } catch (const RequestError& e) {
    EXPECT_EQ(e.statusCode(), 403);
    // The error is left to the caller: it is not marked as reported, and the reporter has counted
    // nothing.
    EXPECT_FALSE(e.reported());
  }
  EXPECT_EQ(bed.http.reporter->reports(), 0u);

  MapHosts closed;
  // Nobody listens on this port, so the connection itself fails and there is no reply whose status
  // could be read.
  closed.webService = "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort());
  EXPECT_THROW(testing::runTask(MapService(bed.http.env(), closed).autocomplete("25", "k")), RequestError);
}

TEST(MapService, AutocompleteAsksTheUnitedStatesAndReadsMainText) {
  MapBed bed;
  const PlaceSuggestions s = testing::runTask(bed.service().autocomplete("25 Market", "place-key"));
  EXPECT_EQ(s.status, 200);
  ASSERT_EQ(s.predictions.size(), 2u);
  EXPECT_EQ(s.predictions[0].description, "25 Market St, Portsmouth, NH, USA");
  EXPECT_EQ(s.predictions[0].mainText, "25 Market St");
  const auto request = bed.standin.requestsTo("/maps/api/place/autocomplete/json").at(0);
  EXPECT_EQ(request.queryValue("components"), "country:us");
  EXPECT_EQ(request.queryValue("key"), "place-key");
  EXPECT_EQ(request.queryValue("input"), "25 Market");
}

TEST(MapService, LinksOfTheMapSite) {
  MapHosts hosts;
  hosts.site = "https://maps.example";
  // Links are put together from the site host and the arguments, so a null environment is enough
  // here.
  const MapService s(nullptr, hosts);
  EXPECT_EQ(s.directionsUrl(43.0771, -70.7574, 43.0782, -70.757, "bicycling"),
            "https://maps.example/maps/dir/?api=1&origin=43.0771%2C-70.7574&destination=43.0782%2C-70.757"
            "&travelmode=bicycling");
  EXPECT_EQ(s.searchUrl("Harbor Lantern & Co"), "https://maps.example/maps/search/?api=1&query=Harbor%20Lantern%20%26%20Co");
}

TEST(MapService, FailureTextsLoseTheirQueries) {
  // Only the query is cut out, and the key with it. Host, path and the reason after the URL stay
  // readable.
  EXPECT_EQ(MapService::withoutQueries("Error transferring http://h/maps/api/geocode/json?address=x&key=SECRET - refused"),
            "Error transferring http://h/maps/api/geocode/json - refused");
}

}  // namespace
}  // namespace kelth

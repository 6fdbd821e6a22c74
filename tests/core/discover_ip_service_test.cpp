/*
 * Scans loopback addresses with discoverIpService and checks what it reports. The address source
 * decides which network is scanned, so each test supplies its own and none depends on the
 * machine's real network.
 */
#include <gtest/gtest.h>

#include "support/wait_for.h"
#include <QTcpServer>

#include <algorithm>

#include "core/discover_ip_service.h"

namespace kelth {
namespace {

TEST(DiscoverIpServiceTest, ReportsExactlyTheListeningAddressOpen) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress("127.0.0.7"), 0));
  int reported = 0;
  DiscoverOptions options;
  options.addressSource = [] { return QString("127.0.0.42"); };
  options.onReport = [&](const DiscoveredAddress&) { ++reported; };
  const auto reports = kelth::testing::waitFor(discoverIpService(server.serverPort(), options));

  ASSERT_EQ(reports.size(), 255u);
  EXPECT_EQ(reported, 255);
  std::vector<QString> open;
  for (const auto& r : reports) {
    if (r.open) open.push_back(r.address);
  }
  EXPECT_EQ(open, std::vector<QString>{"127.0.0.7"});
  for (int host : {1, 255}) {
    const QString address = "127.0.0." + QString::number(host);
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](auto& r) { return r.address == address; }));
  }
}

TEST(DiscoverIpServiceTest, PortOutsideRangeFails) {
  DiscoverOptions options;
  options.addressSource = [] { return QString("127.0.0.1"); };
  // The values just outside 1 to 65535, and a negative one.
  for (int port : {0, -1, 65536}) {
    try {
      kelth::testing::waitFor(discoverIpService(port, options));
      ADD_FAILURE() << port;
    } catch (const DiscoverError& e) {
      EXPECT_STREQ(e.what(), "Incorrect port");
    }
  }
}

TEST(DiscoverIpServiceTest, NoAddressScansNothing) {
  DiscoverOptions options;
  options.addressSource = [] { return QString(); };
  EXPECT_TRUE(kelth::testing::waitFor(discoverIpService(5000, options)).empty());
}

}  // namespace
}  // namespace kelth

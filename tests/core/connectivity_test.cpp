#include <gtest/gtest.h>

#include "core/connectivity.h"

namespace kelth {
namespace {

class FakeConnectivity : public ConnectivitySource {
 public:
  void start() override {}
  void report(const QStringList& kinds) { Q_EMIT changed(kinds); }
};

struct Case {
  std::vector<QStringList> reports;
  std::vector<QString> alerts;
};

TEST(ConnectivityAlertsTest, AlertsFollowLossAndEveryLaterReport) {
  const Case cases[] = {
      {{{"wifi"}, {"none"}, {"ethernet"}, {"wifi"}},
       {"F:No Internet Connection", "S:Internet Connected", "S:Internet Connected"}},
      {{{"wifi"}, {"ethernet"}}, {}},
      {{{"none"}, {"none"}, {"wifi"}}, {"F:No Internet Connection", "S:Internet Connected"}},
      {{{"wifi", "none"}, {"wifi"}}, {"F:No Internet Connection", "S:Internet Connected"}},
  };
  for (const auto& c : cases) {
    FakeConnectivity source;
    std::vector<QString> shown;
    ConnectivityAlerts alerts(&source, [&](AlertKind kind, const QString& text) {
      shown.push_back((kind == AlertKind::Failure ? "F:" : "S:") + text);
    });
    for (const auto& r : c.reports) source.report(r);
    EXPECT_EQ(shown, c.alerts);
  }
}

}  // namespace
}  // namespace kelth

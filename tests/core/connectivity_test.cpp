/*
 * Drives ConnectivityAlerts from a fake source and compares the alerts it raises with the expected
 * ones. A report goes through the source's changed signal to the alerts object, whose callback
 * appends to a list. One test checks when alerts appear and of which kind, the other checks their
 * texts in each supported language.
 */
#include <gtest/gtest.h>

#include "core/connectivity.h"
#include "core/translations.h"

#include <map>
#include <memory>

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
  // A first wifi report is silent. A loss gives one failure and a repeated none adds nothing;
  // after it each report of a connection gives a success, so ethernet and then wifi give two. A
  // list that holds none beside wifi still counts as a loss.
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

// The alerts speak the window's language: each file has its own texts.
TEST(ConnectivityAlertsTest, TheTextsAreTheWindowsLanguage) {
  const std::map<std::string, std::pair<QString, QString>> expected = {
      {"en_US", {"No Internet Connection", "Internet Connected"}},
      {"es-MX", {"Sin conexión a Internet", "Conectado a Internet"}},
      {"zh-Hans", {"无网络连接", "网络已连接"}},
      {"zh_CH", {"无网络连接", "网络已连接"}},
      {"zh-Hant", {"無網路連線", "網路已連線"}},
  };
  // A supported language without an entry here would make expected.at throw below, so the sizes
  // are compared first.
  ASSERT_EQ(expected.size(), Translations::supportedLanguages().size());
  for (const std::string& language : Translations::supportedLanguages()) {
    auto texts = std::make_shared<Translations>();
    ASSERT_TRUE(texts->load(language)) << language;
    FakeConnectivity source;
    std::vector<QString> shown;
    ConnectivityAlerts alerts(&source, [&](AlertKind, const QString& text) { shown.push_back(text); }, texts);
    source.report({"none"});
    source.report({"wifi"});
    const auto& [lost, back] = expected.at(language);
    EXPECT_EQ(shown, (std::vector<QString>{lost, back})) << language;
  }
}

}  // namespace
}  // namespace kelth

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtCore/qtestsupport_core.h>

#include "core/theme/hex_color.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_service.h"
#include "core/theme/theme_utils.h"
#include "standin/cloud_standin.h"
#include "support/faulty_server.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// rgba() packs a colour as 0xAARRGGBB, so the opaque colours below start with FF.
std::uint32_t hex(const QColor& c) { return c.rgba(); }

KELTH_RECORD_CONTRACT(ThemeSetting,
                      R"({"onlineOrdering":"#111111","onlineCatering":"#222222","qrTable":"#333333",)"
                      R"("queuing":"#444444","tablet":"#43B0B1","allowOverride":true})")

TEST(ThemeData, IsTheFixedDefault) {
  const ThemeData t = themeData();
  EXPECT_EQ(t.fontFamily, "Roboto");
  EXPECT_EQ(hex(t.primaryColor), 0xFF6CBEBFu);
  EXPECT_EQ(hex(t.primaryColorLight), 0xFFE2F2F2u);
  EXPECT_EQ(hex(t.primaryColorDark), 0xFF056584u);
  EXPECT_EQ(hex(t.textSelection.cursorColor), 0xFF8A8A8Au);
  EXPECT_EQ(hex(t.textSelection.selectionColor), 0xFF4A4A4Au);
  EXPECT_EQ(hex(t.textSelection.selectionHandleColor), 0xFF2E4371u);
  EXPECT_EQ(hex(t.colorScheme.primary), 0xFF6CBEBFu);
  EXPECT_EQ(hex(t.colorScheme.background), 0xFFF3F5F5u);
  EXPECT_EQ(hex(t.colorScheme.secondary), 0xFF2389A9u);
  EXPECT_EQ(hex(t.colorScheme.primaryContainer), 0xFFF0F8F8u);
}

TEST(PosTheme, BaseTheme) {
  const ThemeData base = ThemeUtils::posTheme(std::nullopt, "Roboto");
  EXPECT_EQ(hex(base.primaryColor), 0xFF6CBEBFu);
  EXPECT_EQ(hex(base.primaryColorLight), 0xFFE9F5F5u);
  EXPECT_EQ(hex(base.primaryColorDark), 0xFF137391u);
  EXPECT_EQ(hex(base.textSelection.selectionHandleColor), 0xFF6CBEBFu);
  EXPECT_EQ(hex(base.dialogBackgroundColor), 0xFFFFFFFFu);
  EXPECT_EQ(hex(base.scaffoldBackgroundColor), 0xFFFFFFFFu);
  EXPECT_EQ(hex(base.colorScheme.primary), 0xFF6CBEBFu);
  EXPECT_EQ(hex(base.colorScheme.secondary), 0xFF137391u);
  EXPECT_EQ(hex(base.colorScheme.tertiary), 0xFF137391u);
  EXPECT_EQ(hex(base.colorScheme.primaryContainer), 0xFFFAFDFDu);

  // A colour text must match exactly. Lower case, a missing '#', a trailing space or an unlisted
  // colour gives the whole base theme, not a partly changed one.
  for (const char* other : {"#2e4371", "#6cbebf", "null", "", "2E4371", "#2E4371 ", "#123456"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(ThemeUtils::posTheme(std::string(other), "Roboto"), base);
  }
}

TEST(PosTheme, ColourThemesReplaceTheirValuesOnly) {
  struct Row {
    const char* text;
    std::uint32_t primary, light, dark, secondary, tertiary;
  };
  // The #6CBEBF row has the base theme's primary colours but another secondary and tertiary:
  // 6CBEBF and E2F2F2, where the base has 137391 for both. So it too differs from the base.
  const Row rows[] = {
      {"#75B691", 0xFF75B691, 0xFFDBEDE3, 0xFF20543C, 0xFF75B691, 0xFFDBEDE3},
      {"#89B333", 0xFF89B333, 0xFFE0ECCC, 0xFF03561D, 0xFF89B333, 0xFFE0ECCC},
      {"#6CBEBF", 0xFF6CBEBF, 0xFFE9F5F5, 0xFF137391, 0xFF6CBEBF, 0xFFE2F2F2},
      {"#2E4371", 0xFF2E4371, 0xFFCBCFDB, 0xFF0D0E47, 0xFF2E4371, 0xFFCBCFDB},
      {"#E592A8", 0xFFE592A8, 0xFFFCF3F6, 0xFFA02C50, 0xFFE592A8, 0xFFF7E4E9},
  };
  const ThemeData base = ThemeUtils::posTheme(std::nullopt, "JhengHei");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    // Not const, because the six checked values are overwritten with the base's further down. If
    // the theme then still differs from the base, a colour text has changed something it should
    // leave alone.
    ThemeData t = ThemeUtils::posTheme(std::string(r.text), "JhengHei");
    EXPECT_NE(t, base);
    EXPECT_EQ(hex(t.primaryColor), r.primary);
    EXPECT_EQ(hex(t.primaryColorLight), r.light);
    EXPECT_EQ(hex(t.primaryColorDark), r.dark);
    EXPECT_EQ(hex(t.colorScheme.secondary), r.secondary);
    EXPECT_EQ(hex(t.colorScheme.tertiary), r.tertiary);
    EXPECT_EQ(hex(t.colorScheme.primary), r.primary);
    // Everything else stays the base theme's.
    t.primaryColor = base.primaryColor;
    t.primaryColorLight = base.primaryColorLight;
    t.primaryColorDark = base.primaryColorDark;
    t.colorScheme.secondary = base.colorScheme.secondary;
    t.colorScheme.tertiary = base.colorScheme.tertiary;
    t.colorScheme.primary = base.colorScheme.primary;
    EXPECT_EQ(t, base);
  }
}

TEST(PosTheme, WithoutAColourTextTakesTheStoreDataColourAndTheLanguageFont) {
  ThemeInputs in;
  // The callback captures `in` by reference, and the inputs are asked for again at a later
  // getPosTheme(), so the assignments below take effect without a new ThemeUtils.
  ThemeUtils utils([&] { return in; });
  EXPECT_EQ(utils.getPosTheme(), ThemeUtils::posTheme(std::nullopt, "Roboto"));  // no store data
  in.themeColor = "#E592A8";
  in.currentLanguage = 2;
  in.secondLanguage = "zh-Hans";
  const ThemeData t = utils.getPosTheme();
  EXPECT_EQ(hex(t.primaryColor), 0xFFE592A8u);
  EXPECT_EQ(t.fontFamily, "YaHei");
  // A given text wins over the store data's.
  EXPECT_EQ(hex(utils.getPosTheme(std::string("#89B333")).primaryColor), 0xFF89B333u);
}

TEST(PosTheme, FontFamilyByLanguage) {
  struct Row {
    std::int64_t language;
    std::optional<std::string> second;
    const char* font;
  };
  // Languages 2 and 0 take the font of the second language, language 1 ignores it. A second
  // language that is absent or has no font of its own, such as es-MX, gives Roboto.
  const Row rows[] = {
      {2, "zh-Hant", "JhengHei"}, {2, "zh-Hans", "YaHei"}, {2, "es-MX", "Roboto"},
      {1, "zh-Hant", "Roboto"},   {2, std::nullopt, "Roboto"}, {0, "zh-Hans", "YaHei"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.font);
    // The members are, in order, the current language, the theme colour and the second language.
    ThemeInputs in{r.language, std::nullopt, r.second};
    EXPECT_EQ(ThemeUtils([=] { return in; }).getLanguageFontFamily(), r.font);
  }
}

TEST(HexColorTest, FromHex) {
  // Six digits get full alpha, so 43B0B1 becomes FF43B0B1; with eight digits the first two are the
  // alpha, here 80. The space in "#12 456" and the sign in "-123456" must be refused, although
  // common number parsers such as strtoul would take the sign.
  const std::pair<const char*, std::optional<std::uint32_t>> rows[] = {
      {"#B82A23", 0xFFB82A23}, {"43B0B1", 0xFF43B0B1},   {"#43b0b1", 0xFF43B0B1}, {"80112233", 0x80112233},
      {"#80112233", 0x80112233}, {"zz", std::nullopt},   {"#", std::nullopt},      {"", std::nullopt},
      {"#GGGGGG", std::nullopt}, {"#12 456", std::nullopt}, {"-123456", std::nullopt},
  };
  for (const auto& [text, want] : rows) {
    SCOPED_TRACE(text);
    const auto got = HexColor::fromHex(text);
    // Fatal on a mismatch, so that the dereference of `got` below is reached only when it holds a
    // colour.
    ASSERT_EQ(got.has_value(), want.has_value());
    if (want) {
      EXPECT_EQ(hex(*got), *want);
    }
  }
}

TEST(PosThemeServiceTest, HoldsItsFirstValueUntilRefreshed) {
  ThemeInputs in;
  in.themeColor = "#75B691";
  PosThemeService service(ThemeUtils([&] { return in; }));
  QSignalSpy changed(&service, &PosThemeService::themeChanged);
  EXPECT_EQ(hex(service.theme().primaryColor), 0xFF75B691u);
  in.themeColor = "#2E4371";
  // The input has changed, yet the held theme stays. refreshTheme() reads the inputs again and
  // emits themeChanged once.
  EXPECT_EQ(hex(service.theme().primaryColor), 0xFF75B691u);
  service.refreshTheme();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(hex(service.theme().primaryColor), 0xFF2E4371u);
}

class ThemeServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // baseUrl() is read after listen(), whose result of 0 ends the set-up as a failure.
    ASSERT_NE(cloud.listen(), 0);
    inputs = {QStringLiteral("CO1"), QStringLiteral("BR7"), cloud.baseUrl()};
  }
  standin::CloudStandin cloud;
  QNetworkAccessManager network;
  ThemeServiceInputs inputs;
};

TEST_F(ThemeServiceTest, FetchesTheBranchSettingWithTheCompanyHeader) {
  ThemeSetting s;
  s.tablet = "#B82A23";
  s.queuing = "#000000";
  cloud.setThemeSetting("CO1", "BR7", s);
  ThemeService service([this] { return inputs; }, &network);
  QSignalSpy changed(&service, &ThemeService::themeSettingChanged);

  EXPECT_EQ(hex(service.getTabletThemeColor()), 0xFF43B0B1u);  // first read starts the fetch
  // The reply needs the event loop, which runs inside wait(); that is why the read above still
  // gave the fallback colour.
  ASSERT_TRUE(changed.wait(5000));
  ASSERT_TRUE(service.themeSetting());
  EXPECT_EQ(*service.themeSetting(), s);
  EXPECT_EQ(hex(service.getTabletThemeColor()), 0xFFB82A23u);
  // Two colour reads have happened by now but one request: a setting that is already held is not
  // fetched again.
  ASSERT_EQ(cloud.requests().size(), 1u);
  EXPECT_EQ(cloud.requests()[0].path, "/zavik-service/theme-setting/BR7");
  EXPECT_EQ(cloud.requests()[0].companyId, "CO1");

  // Fetched again on each set call; a failure there leaves it absent.
  cloud.failThemeWith(500, R"({"code":1})");
  // The setting held from the first fetch is dropped, not kept as a stale value, and the colour
  // returns to the fallback 43B0B1.
  QCoro::waitFor(service.setThemeSetting());
  EXPECT_FALSE(service.themeSetting());
  EXPECT_EQ(hex(service.getTabletThemeColor()), 0xFF43B0B1u);
  EXPECT_EQ(cloud.requests().size(), 2u);
}

TEST_F(ThemeServiceTest, WithoutCompanyOrBranchNothingIsRequested) {
  using Field = QString ThemeServiceInputs::*;
  // Clears one of the two ids per round and restores it at the end, so the other is always
  // present. Both explicit calls and the colour read, which would otherwise start a fetch, are
  // tried.
  for (Field field : {&ThemeServiceInputs::companyId, &ThemeServiceInputs::branchId}) {
    auto saved = inputs;
    inputs.*field = QString();
    ThemeService service([this] { return inputs; }, &network);
    EXPECT_FALSE(QCoro::waitFor(service.getThemeSetting()));
    QCoro::waitFor(service.setThemeSetting());
    EXPECT_FALSE(service.themeSetting());
    EXPECT_EQ(hex(service.getTabletThemeColor()), 0xFF43B0B1u);
    inputs = saved;
  }
  EXPECT_TRUE(cloud.requests().empty());
}

TEST_F(ThemeServiceTest, AnyFailureGivesAbsentAndTheFallbackColour) {
  ThemeSetting unparsable;
  unparsable.tablet = "teal";
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"not found", [] {}},
      {"server error", [&] { cloud.failThemeWith(503, "down"); }},
      {"not json", [&] { cloud.failThemeWith(200, "<html>"); }},
      {"no data member", [&] { cloud.failThemeWith(200, R"({"code":0})"); }},
      {"data of wrong kind", [&] { cloud.failThemeWith(200, R"({"code":0,"data":{"tablet":5}})"); }},
      {"no cloud", [&] { inputs.cloudBaseUrl = QStringLiteral("http://127.0.0.1:1"); }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    arrange();
    // A new service for each case, so no earlier result can stand in for the failure.
    ThemeService service([this] { return inputs; }, &network);
    EXPECT_FALSE(QCoro::waitFor(service.getThemeSetting()));
  }
  standin::CloudStandin other;
  ASSERT_NE(other.listen(), 0);
  other.setThemeSetting("CO1", "BR7", unparsable);
  inputs.cloudBaseUrl = other.baseUrl();
  ThemeService service([this] { return inputs; }, &network);
  QCoro::waitFor(service.setThemeSetting());
  ASSERT_TRUE(service.themeSetting());
  EXPECT_EQ(hex(service.getTabletThemeColor()), 0xFF43B0B1u);
}

}  // namespace
// A cloud that takes the request and answers nothing, or stops mid-body:
// absent after the cloud time-out, and nothing asked twice.
TEST_F(ThemeServiceTest, ASilentOrStalledCloudEndsOnTheTimeOut) {
  // Set before the services are made, and removed at the end so that later tests get the normal
  // time-out.
  qputenv("KELTH_CLOUD_TIMEOUT_MS", "300");
  for (auto mode : {testing::FaultyServer::Mode::Silent, testing::FaultyServer::Mode::StallMidBody}) {
    testing::FaultyServer silent(mode);
    inputs.cloudBaseUrl = QString::fromStdString(silent.baseUrl());
    ThemeService service([this] { return inputs; }, &network);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(QCoro::waitFor(service.getThemeSetting()));
    // The 300 ms time-out plus one second of slack for a slow machine. A single request shows that
    // the time-out is not followed by a retry.
    EXPECT_LT(clock.elapsed(), 1300);
    EXPECT_EQ(silent.requests().size(), 1u);
  }
  qunsetenv("KELTH_CLOUD_TIMEOUT_MS");
}

}  // namespace kelth

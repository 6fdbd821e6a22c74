// The start page: where the terminal goes after start, the language it
// starts in and the customer display on the second screen.

#include <gtest/gtest.h>

#include "core/record.h"
#include "records/catalog/data.h"
#include "records/org/pos_other_setting.h"
#include "services/display/customer_facing_display_relay.h"
#include "ui/controls/start_up_controller.h"
#include "ui/pos/shell/home_controller.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using testing::ShellBed;

// Starts the shell and lets the start sequence run to its navigation.
void start(ShellBed& bed) {
  (*bed).start();
  bed.settleUntil([&] { return bed.nav().currentRoute() != "/"; });
}

TEST(PosShellHome, EmptyStoreGoesToStartUpWithoutAskingTheServer) {
  ShellBed bed(false);
  start(bed);
  EXPECT_EQ(bed.nav().names(), (std::vector<std::string>{"/start-up"}));
  EXPECT_TRUE(bed.bed.server.drivenRequests().empty());
}

TEST(PosShellHome, StoredBranchLoadsAndLandsOnTheHomePage) {
  ShellBed bed;
  start(bed);
  EXPECT_EQ(bed.nav().names(), (std::vector<std::string>{"/main"}));
  ASSERT_NE(bed.context->storeData()->cachedData(), nullptr);
  EXPECT_EQ(bed.context->translations()->language(), "en_US");
  // The start-up page's "/start-order" is not in the table: home again, then "/main".
  bed.nav().replaceAll("/start-order");
  EXPECT_EQ(bed.nav().currentRoute(), "/start-order");
  bed.settleUntil([&] { return bed.nav().currentRoute() == "/main"; });
  EXPECT_EQ(bed.nav().names(), (std::vector<std::string>{"/main"}));
}

// The start-up page in the terminal scans the installation's server (the
// stand-in on loopback here) and lists the stored branch, or the branches of
// the last store data.
TEST(PosShellHome, StartUpPageScansTheInstallationsServerAndListsTheBranches) {
  ShellBed bed;
  ASSERT_TRUE(bed.deps.startUpSteps);
  {
    StartUpController page;
    page.open(bed.deps.startUpSteps());
    EXPECT_EQ(page.branchNames(), QStringList{"Harbor Lantern Downtown"});
    testing::waitFor(page.scan());
    EXPECT_EQ(page.servers(), QStringList{"127.0.0.1"});
  }
  bed.loadStore();
  StartUpController page;
  page.open(bed.deps.startUpSteps());
  EXPECT_EQ(page.branchNames(), (QStringList{"Harbor Lantern Downtown", "Harbor Lantern Airport"}));
  page.chooseBranch(1);
  EXPECT_EQ(bed.bed.storage->branchId(), "b-2002");
  EXPECT_EQ(bed.bed.storage->companyId(), "c-1001");

  ShellBed empty(false);
  StartUpController none;
  none.open(empty.deps.startUpSteps());
  EXPECT_TRUE(none.branchNames().isEmpty());
}

TEST(PosShellHome, Language) {
  struct Case {
    std::int64_t stored;
    bool loads;
    const char* language;
    const char* route;
  };
  // Any stored value but 1 is the second language; without store data the
  // primary one stays and the start-up page still follows.
  for (const Case c : {Case{1, true, "en_US", "/main"}, Case{2, true, "zh-Hans", "/main"},
                       Case{7, true, "zh-Hans", "/main"}, Case{2, false, "en_US", "/start-up"}}) {
    SCOPED_TRACE(c.stored);
    ShellBed bed;
    bed.bed.storage->setCurrentLanguage(c.stored);
    if (!c.loads) bed.bed.server.store().table("data") = Json("no store data");
    start(bed);
    EXPECT_EQ(bed.nav().names(), (std::vector<std::string>{c.route}));
    EXPECT_EQ(bed.context->translations()->language(), c.language);
  }
}

TEST(PosShellHome, SupportedLanguageOfALocaleText) {
  EXPECT_EQ(HomeController::supportedLanguage("en_us"), "en_US");
  EXPECT_EQ(HomeController::supportedLanguage("zh-Hans"), "zh-Hans");
  EXPECT_EQ(HomeController::supportedLanguage("es_mx"), "es-MX");
  EXPECT_EQ(HomeController::supportedLanguage("fr_FR"), "");
}

TEST(PosShellHome, CustomerDisplayOnTheSecondScreen) {
  struct Case {
    int screens;
    std::size_t windows;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.screens);
    ShellBed bed;
    bed.windows.screenList.clear();
    for (int i = 0; i < c.screens; ++i) bed.windows.screenList.push_back(QRect(2048 * i, 0, 1920, 1080 + i));
    start(bed);
    ASSERT_EQ(bed.windows.made.size(), c.windows);
    EXPECT_EQ(bed.context->displayRelay().displayWindowOpen(), c.windows == 1);
    if (c.windows == 0) continue;
    // The second screen of the list, whole.
    EXPECT_EQ(bed.windows.made[0].frame, QRect(2048, 0, 1920, 1081));
    const Json argument = Json::parse(bed.windows.made[0].argument);
    EXPECT_EQ(argument.begin().key(), "adImages");
    EXPECT_EQ(argument["adImages"], Json::array());
    EXPECT_EQ(bed.context->displayRelay().displayWindowId(), 1);
    // A later run of the sequence opens no second window.
    bed.nav().replaceAll("/start-order");
    bed.settleUntil([&] { return bed.nav().currentRoute() == "/main"; });
    EXPECT_EQ(bed.windows.made.size(), 1u);
  }
}

TEST(PosShellHome, NoWindowMadeLeavesTheFlagForALaterTry) {
  ShellBed bed;
  bed.windows.screenList = {QRect(0, 0, 10, 10), QRect(10, 0, 10, 10)};
  bed.windows.refuse = true;
  start(bed);
  EXPECT_EQ(bed.windows.made.size(), 1u);
  EXPECT_FALSE(bed.context->displayRelay().displayWindowOpen());
  bed.windows.refuse = false;
  bed.nav().replaceAll("/start-order");
  bed.settleUntil([&] { return bed.nav().currentRoute() == "/main"; });
  EXPECT_EQ(bed.windows.made.size(), 2u);
  EXPECT_TRUE(bed.context->displayRelay().displayWindowOpen());
}

TEST(PosShellHome, DisplayArgumentNamesTheBranchImagesAndTheme) {
  ShellBed bed;
  bed.loadStore();
  auto data = std::make_shared<Data>(*bed.context->storeData()->cachedData());
  data->images = {Image{}, Image{}, Image{}};
  data->images[0].id = 5;
  data->images[0].imageUrl = "http://127.0.0.1/a.png";
  data->images[1].id = 6;  // advertised, no URL
  data->images[2].id = 7;  // not advertised
  data->images[2].imageUrl = "http://127.0.0.1/c.png";
  PosOtherSetting other;
  other.themeColor = "#336699";
  data->posOtherSetting = other;
  Branch branch;
  branch.adImages = {AdImage{}, AdImage{}};
  branch.adImages[0].imageId = 6;
  branch.adImages[1].imageId = 5;
  // In the order of the images, not of the branch's list.
  EXPECT_EQ(HomeController::displayArgument(data.get(), branch),
            R"({"adImages":["http://127.0.0.1/a.png",""],"theme":"#336699"})");
  EXPECT_EQ(HomeController::displayArgument(nullptr, branch), R"({"adImages":[],"theme":null})");
}

}  // namespace
}  // namespace kelth

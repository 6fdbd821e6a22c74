// The notifications panel and bell, the help page's remote assistance and
// the web-view pages, against the stand-in's sample notifications (n-1
// CUSTOM, n-2 ONLINE_ORDER unread; n-3 QR_ORDER read).

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "core/detached_task.h"
#include "core/record.h"
#include "records/org/pos_notification.h"
#include "services/holders/holders.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/shell/help_controller.h"
#include "ui/pos/shell/notifications_controller.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using testing::ShellBed;
using Filters = NotificationsController::Filters;

std::vector<std::string> idsOf(const NotificationsController& panel) {
  std::vector<std::string> out;
  for (const auto& n : panel.shown()) out.push_back(n->id);
  return out;
}

// The boxes stand for online, QR and custom orders in that order. With none ticked nothing is
// filtered, and a type without a box passes in each case: online and custom ticked drop QR_ORDER
// but keep TABLE_CALL.
TEST(PosShellNotifications, FilterTable) {
  struct Case {
    Filters filters;
    std::vector<bool> passes;  // ONLINE_ORDER, QR_ORDER, CUSTOM, other
  };
  for (const Case& c : std::vector<Case>{{{false, false, false}, {true, true, true, true}},
                                         {{true, true, true}, {true, true, true, true}},
                                         {{false, true, false}, {false, true, false, true}},
                                         {{true, false, true}, {true, false, true, true}}}) {
    int i = 0;
    for (const char* type : {"ONLINE_ORDER", "QR_ORDER", "CUSTOM", "TABLE_CALL"}) {
      EXPECT_EQ(NotificationsController::checkFilter(c.filters, type), c.passes[std::size_t(i++)]) << type;
    }
  }
}

struct PanelTest : ::testing::Test {
  void SetUp() override {
    bed.loadStore();
    bed.make();
    bed.nav().push("/");
    bed.nav().replaceAll("/main");
    panel = std::make_unique<NotificationsController>();
    panel->open(*bed);
    // Opening starts a load, and the tests below index into the list, so set-up waits for the two
    // unread rows.
    ASSERT_TRUE(bed.settleUntil([&] { return panel->shown().size() == 2; }));
  }
  // pressed() takes a row number, which depends on what is shown at the moment, so the row is
  // looked up by id first.
  void press(const std::string& id) {
    for (std::size_t i = 0; i < panel->shown().size(); ++i) {
      if (panel->shown()[i]->id == id) panel->pressed(int(i));
    }
    bed.settle();
  }
  ShellBed bed;
  // Declared after the bed so that it is destroyed first, while what it was opened on still
  // exists.
  std::unique_ptr<NotificationsController> panel;
};

TEST_F(PanelTest, UnreadHistoryAndFilters) {
  EXPECT_EQ(idsOf(*panel), (std::vector<std::string>{"n-1", "n-2"}));
  panel->setFilter(1, true);  // QR orders only: online and custom ones hide
  EXPECT_TRUE(panel->shown().empty());
  panel->toggleFilters();
  EXPECT_TRUE(panel->filterBox());
  panel->toggleHistory();  // hides the box, shows the read ones
  EXPECT_FALSE(panel->filterBox());
  // n-3 is a QR order, so it passes whether or not the QR filter set above still applies.
  ASSERT_TRUE(bed.settleUntil([&] { return idsOf(*panel) == std::vector<std::string>{"n-3"}; }));
  // A read notification does nothing when pressed.
  press("n-3");
  EXPECT_EQ((*bed).gate().dialog(), nullptr);
}

TEST_F(PanelTest, OnlineOrderOpensTheQueueAfterTheGate) {
  // Set as if the panel were open, so that the check further down can see it being closed.
  bed.context->holders()->toggleNotifications.set(true);
  press("n-2");
  // Nobody is signed in, so the press stops at the PIN dialog and the queue opens after the PIN.
  ASSERT_NE((*bed).gate().dialog(), nullptr);
  bed.enterPin("2222");
  ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().currentRoute() == "/online-order"; }));
  // The page gets the id of the order, oo-1, not that of the notification, n-2.
  EXPECT_EQ(bed.nav().topArgument().value<OptionalIdArg>().id, "oo-1");
  EXPECT_EQ(bed.bed.server.requestsTo("PATCH", "/v2/notification/mark-read/n-2").size(), 1u);
  EXPECT_FALSE(bed.context->holders()->toggleNotifications.value());
  // The row keeps its place in the unread list and is just flagged, so it does not vanish under
  // the user's finger.
  EXPECT_TRUE(panel->shown()[1]->isRead);
}

// Marking as read waits for the gate: a dismissed dialog must leave no PATCH request, no new page
// and no changed row.
TEST_F(PanelTest, DismissedGateLeavesItUnread) {
  press("n-2");
  (*bed).gate().dialog()->dismiss();
  bed.settle();
  EXPECT_EQ(bed.nav().currentRoute(), "/main");
  EXPECT_FALSE(panel->shown()[1]->isRead);
  EXPECT_TRUE(bed.bed.server.requestsTo("PATCH", "/v2/notification/mark-read/n-2").empty());
}

// A custom notification leads nowhere, so it needs no PIN and leaves the page alone; marking it
// read is its whole effect.
TEST_F(PanelTest, CustomIsMarkedReadOnly) {
  press("n-1");
  ASSERT_TRUE(bed.settleUntil([&] { return panel->shown()[0]->isRead; }));
  EXPECT_EQ((*bed).gate().dialog(), nullptr);
  EXPECT_EQ(bed.nav().currentRoute(), "/main");
}

TEST_F(PanelTest, QrOrderOnTheDineInPageOpensTheOrderThere) {
  Json& all = bed.bed.server.store().table("notifications");
  // The order id has no order behind it on the server, so the request for it is made but the order
  // cannot be opened.
  all.push_back({{"id", "n-9"}, {"title", "New QR order"}, {"description", "Q-9"}, {"time", "2026-12-15T18:40:00.000Z"},
                 {"isRead", false}, {"notificationType", "QR_ORDER"}, {"orderID", "o-missing"}, {"posIDs", Json::array()}});
  // The row was added after the panel's first load, so it shows up after another one: two unread
  // rows become three.
  startDetached(panel->loadNotifications(), "load");
  ASSERT_TRUE(bed.settleUntil([&] { return panel->shown().size() == 3; }));
  bed.nav().push("/dine-in", QVariant::fromValue(DineInArgs{}));
  bed.context->holders()->toggleNotifications.set(true);
  // With a member signed in beforehand, no PIN dialog stands between the press and the order
  // request.
  bed.signIn("2222");
  press("n-9");
  ASSERT_TRUE(bed.settleUntil([&] { return !bed.bed.server.requestsTo("GET", "/api/order/o-missing").empty(); }));
  // The result is not checked; the wait gives the failure time to come through before the flags
  // are read.
  bed.settleUntil([&] { return bed.context->dialogs().alertCount() > 0; }, 1000);
  // No second dine-in page; the order could not be opened, so the panel stays.
  EXPECT_EQ(bed.nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
  // The flag is cleared when the order opens, not at the press, so after a failure the user still
  // has the list in front of them.
  EXPECT_TRUE(bed.context->holders()->toggleNotifications.value());
  EXPECT_FALSE(bed.context->holders()->showOrderPreview.value());
}

TEST_F(PanelTest, TheBellCountsUnreadAndOnlyTheFirstLoads) {
  NotificationBadgeController first;
  first.open(*bed);
  ASSERT_TRUE(bed.settleUntil([&] { return first.count() == 2; }));
  // The panel from set-up has asked for notifications too, so the count is compared before and
  // after instead of with a fixed number.
  const std::size_t requests = bed.bed.server.requestsTo("GET", "/v2/notification").size();
  NotificationBadgeController second;
  second.open(*bed);
  bed.settle();
  // The second bell shows the count the first one loaded, without a request of its own.
  EXPECT_EQ(second.count(), 2);
  EXPECT_EQ(bed.bed.server.requestsTo("GET", "/v2/notification").size(), requests);
  // Any bell flips the one shared flag, so a second press closes the panel again.
  second.pressed();
  EXPECT_TRUE(bed.context->holders()->toggleNotifications.value());
  second.pressed();
  EXPECT_FALSE(bed.context->holders()->toggleNotifications.value());
}

// A registry value may hold a quoted path followed by an icon index; the quotes and ",0" are
// stripped. Anything else after the closing quote, a relative path or an empty value gives an
// empty string, which means there is nothing to run.
TEST(PosShellHelp, ProgramPathOfTheRegistryValue) {
  EXPECT_EQ(HelpController::programPath(R"("C:\Program Files\Remote\Remote.exe",0)"), R"(C:\Program Files\Remote\Remote.exe)");
  EXPECT_EQ(HelpController::programPath("/opt/remote/remote"), "/opt/remote/remote");
  EXPECT_EQ(HelpController::programPath(R"("C:\a.exe" --evil)"), "");
  EXPECT_EQ(HelpController::programPath(R"(relative\a.exe)"), "");
  EXPECT_EQ(HelpController::programPath(""), "");
}

TEST(PosShellHelp, TheSupportNumberIsTheInstallationsElseTheCompiledOne) {
  ShellBed bed;
  HelpController help;
  help.open(*bed);
  EXPECT_EQ(help.supportPhone(), LocalStorage::kDefaultSupportPhone);
  EXPECT_EQ(help.supportPhone(), PosShellSettings{}.supportPhone);
  // Changed after open(), so the number has to be read at each call and not remembered from
  // opening.
  bed.bed.storage->setSupportPhone("(555) 010-7788");
  EXPECT_EQ(help.supportPhone(), "(555) 010-7788");
}

TEST(PosShellHelp, RemoteAssistance) {
  struct Case {
    const char* name;
    std::vector<testing::FakeRegistry::Value> values;
    // Kept apart from the values because a key that is absent and a key without a DisplayIcon are
    // different paths through the lookup.
    bool keyExists;
    bool started;
  };
  const std::string program = "/opt/remote/remote";
  // The order of the values matters: they are read one after another, so an oversized value stops
  // the lookup just when it comes before DisplayIcon.
  const std::vector<Case> cases = {
      {"no key", {}, false, false},
      {"no DisplayIcon", {{"DisplayName", "Remote", {}}}, true, false},
      {"a value that is no text does not stop the lookup",
       {{"Flags", "Non-string content.", {}}, {"DisplayIcon", "\"" + program + "\",0", {}}}, true, true},
      {"a value over 1024 bytes stops it",
       {{"Big", "", std::string("An item required more than 1024 bytes.")}, {"DisplayIcon", program, {}}}, true, false},
      {"a path with arguments is not run", {{"DisplayIcon", program + " --connect 1", {}}}, true, false},
      {"a program that does not exist is not run", {{"DisplayIcon", "/opt/other/tool", {}}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellBed bed;
    bed.processes.programs = {QString::fromStdString(program)};
    if (c.keyExists) bed.registry.keys[HelpController::kRemoteToolKey] = c.values;
    HelpController help;
    help.open(*bed);
    EXPECT_EQ(help.remoteAssist(), c.started);
    EXPECT_EQ(bed.processes.started.size(), c.started ? 1u : 0u);
    // Holds for each case, so the key is closed on the early exits as well as after a successful
    // start.
    EXPECT_EQ(bed.registry.opened, bed.registry.closed);
  }
}

// The registry reader the terminal uses on Windows, over a settings file
// whose groups stand for the registry keys.
TEST(PosShellHelp, RemoteAssistanceThroughASettingsRegistry) {
  const std::string program = "/opt/remote/remote";
  // QSettings separates groups with "/", so the backslashes of the registry key are turned round
  // to give nested groups.
  const QString key = QString(HelpController::kRemoteToolKey).replace('\\', '/') + "/";
  struct Case {
    const char* name;
    std::vector<std::pair<QString, QVariant>> values;
    bool started;
  };
  // QSettings lists keys in sorted order, so the names starting with "A" come before DisplayIcon.
  // The limit counts two bytes a character plus the terminator: 511 characters make (511 + 1) * 2
  // = 1024 bytes and pass, 512 make 1026 and stop the lookup.
  const std::vector<Case> cases = {
      {"only another tool's key", {}, false},
      {"a quoted path with its icon index", {{"DisplayIcon", QString::fromStdString("\"" + program + "\",0")}}, true},
      {"a value that is no text does not stop the lookup",
       {{"AFlags", QByteArray("\x01\x02")}, {"DisplayIcon", QString::fromStdString(program)}}, true},
      {"a value over 1024 bytes stops it",
       {{"ABig", QString(512, 'x')}, {"DisplayIcon", QString::fromStdString(program)}}, false},
      {"a value of 1024 bytes does not", {{"ABig", QString(511, 'x')}, {"DisplayIcon", QString::fromStdString(program)}}, true},
      {"no DisplayIcon", {{"DisplayName", "Remote"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.ini");
    {
      // The writer lives in its own block because its destructor saves the file; the reader below
      // must find the values on disk.
      QSettings write(file, QSettings::IniFormat);
      for (const auto& [name, value] : c.values) write.setValue(key + name, value);
      // Present in every case and naming a program that could be run, so a reader that looked
      // outside its own key would start it and fail the first case.
      write.setValue("SOFTWARE/Other/DisplayIcon", QString::fromStdString(program));
    }
    SettingsRegistry registry(file, QSettings::IniFormat);
    ShellBed bed;
    // Must be set before open(), which receives the bed's platform parts. The registry is declared
    // before the bed and so outlives it.
    bed.deps.platform.registry = &registry;
    bed.processes.programs = {QString::fromStdString(program)};
    HelpController help;
    help.open(*bed);
    EXPECT_EQ(help.remoteAssist(), c.started);
    EXPECT_EQ(bed.processes.started.size(), c.started ? 1u : 0u);
  }
}

TEST(PosShellWebPages, BackOfficeKeepsItsPageForTheSameMemberOnly) {
  ShellBed bed;
  bed.loadStore();
  bed.make();
  bed.nav().push("/");
  bed.nav().replaceAll("/main");
  bed.signIn("2222");
  bed.nav().push("/backOffice");
  auto* first = bed.nav().top<WebViewPageController>();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->loading());
  ASSERT_EQ(bed.web.pages.size(), 1u);
  EXPECT_TRUE(bed.web.options[0].javaScript);
  EXPECT_FALSE(bed.web.options[0].messages);
  EXPECT_EQ(bed.web.pages[0]->loads, std::vector<QUrl>{bed.deps.settings.backOffice});
  // The holder keeps hold of the page, which lets it survive the route that opened it.
  EXPECT_EQ(bed.context->holders()->windowsBoWebView.value().data(), bed.web.pages[0].data());

  // A second visit reuses it without loading, and shows after 500 ms.
  bed.nav().replaceAll("/main");
  bed.nav().push("/backOffice");
  auto* second = bed.nav().top<WebViewPageController>();
  EXPECT_TRUE(second->loading());
  bed.settle(std::chrono::milliseconds(500));
  EXPECT_FALSE(second->loading());
  EXPECT_EQ(second->page(), bed.web.pages[0].data());
  // Still the single load from the first visit, so the member finds the page as they left it.
  EXPECT_EQ(bed.web.pages[0]->loads.size(), 1u);

  // Another member, or nobody: the page (and its login) goes.
  bed.nav().replaceAll("/main");
  bed.signIn("1111");
  // The page is released through a deferred delete, which has to be delivered by hand before the
  // pointer can turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(bed.web.pages[0].isNull());
  EXPECT_EQ(bed.context->holders()->windowsBoWebView.value().data(), nullptr);
  bed.nav().push("/backOffice");
  EXPECT_EQ(bed.web.pages.size(), 2u);
  bed.staff().setStaff(std::nullopt);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(bed.web.pages[1].isNull());
}

TEST(PosShellWebPages, HelpCentreLoadsOnEveryVisitWithoutARouteName) {
  ShellBed bed;
  bed.make();
  bed.nav().push("/");
  bed.nav().replaceAll("/main");
  bed.nav().push("/help");
  HelpController* help = bed.nav().top<HelpController>();
  ASSERT_NE(help, nullptr);
  // Each round ends by popping back to "/help". That route never leaves the stack during the loop,
  // so the help pointer stays valid.
  for (int visit = 0; visit < 2; ++visit) {
    help->openHelpCenter();
    EXPECT_EQ(bed.context->routingObserver().currentRouteName(), std::nullopt);
    // Each visit gets a new page with one load of its own, unlike the back office, which reuses
    // its page.
    EXPECT_EQ(bed.web.pages.back()->loads, std::vector<QUrl>{bed.deps.settings.helpCentre});
    bed.nav().pop();
  }
  EXPECT_EQ(bed.web.pages.size(), 2u);
  EXPECT_FALSE(bed.web.options.back().javaScript);
  bed.nav().push("help-centre");
  // home() clears everything above the main page: /main, /help and the help centre become /main,
  // where a plain pop would stop at "/help".
  bed.nav().top<WebViewPageController>()->home();
  EXPECT_EQ(bed.nav().names(), std::vector<std::string>{"/main"});
}

// Where the window cannot show web pages, the help centre and the back
// office end their loading as not available, and home still leaves them.
TEST(PosShellWebPages, WithoutWebPagesBothPagesAreNotAvailable) {
  ShellBed bed;
  // Set before any page opens, so each controller meets it on its first request for a web page.
  bed.web.unavailable = true;
  bed.loadStore();
  bed.make();
  bed.nav().push("/");
  bed.nav().replaceAll("/main");
  bed.nav().push("/help");
  HelpController* help = bed.nav().top<HelpController>();
  ASSERT_NE(help, nullptr);
  help->openHelpCenter();
  auto* centre = bed.nav().top<WebViewPageController>();
  ASSERT_NE(centre, nullptr);
  EXPECT_FALSE(centre->loading());
  EXPECT_TRUE(centre->unavailable());
  EXPECT_EQ(centre->view(), QUrl());
  centre->home();
  EXPECT_EQ(bed.nav().names(), std::vector<std::string>{"/main"});

  bed.signIn("2222");
  bed.nav().push("/backOffice");
  auto* office = bed.nav().top<WebViewPageController>();
  ASSERT_NE(office, nullptr);
  // Waits as long as the delayed showing of a kept page takes, so the page is checked after that
  // time has passed too.
  bed.settle(std::chrono::milliseconds(500));
  EXPECT_FALSE(office->loading());
  EXPECT_TRUE(office->unavailable());
  // Both pages still asked for a web view, once each; being unavailable is the answer to that
  // request and not a reason to skip it.
  EXPECT_EQ(bed.web.options.size(), 2u);
}

}  // namespace
}  // namespace kelth

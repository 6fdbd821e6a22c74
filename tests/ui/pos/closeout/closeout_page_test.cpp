// The close-out page against the stand-in local server and its print port,
// on a fixed clock in the tests' zone: what each panel choice asks the
// server, the access rule of an "own" member, the close-out with its
// confirmation and print, the print buttons and the report view's states.

#include <gtest/gtest.h>

#include <QImage>

#include "core/http_test_support.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "services/tables/last_closeout_report.h"
#include "standin/sample_store_data.h"
#include "tests/ui/pos/closeout/staff_page_fakes.h"
#include "ui/pos/closeout/closeout_page.h"
#include "ui/pos/closeout/report_image_provider.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::spinUntil;
using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

// 01:00 UTC is 11:30 in Adelaide on this day (daylight time, +10:30).
constexpr const char* kLastCloseout = "2026-03-14T01:00:00.000Z";
// The same instant as above in the form the report query uses: local wall time with milliseconds
// and no zone mark. It is the expected "start" wherever a report begins at the last close-out.
constexpr const char* kLastCloseoutLocal = "2026-03-14 11:30:00.000";
// Has to match the fixture's `now` field by field, milliseconds included, because the "end" of the
// report query is compared as text.
constexpr const char* kNowLocal = "2026-03-14 17:05:00.250";

class CloseoutPage : public ::testing::Test {
 protected:
  CloseoutPage() {
    translations->load(Translations::kFallbackLanguage);
    bed.server.store().table("lastCloseoutTime") = kLastCloseout;
    auto data = std::make_shared<Data>(fromJson<Data>(standin::sampleStoreData()));
    store->setCachedData(data);
    signedIn = data->staffs[0];  // Mia, full access
  }

  // Builds the page from the fixture's current state and returns after its first load has ended.
  // The reference stays valid until open() is called again or the fixture is destroyed, since
  // `page` owns the controller.
  CloseoutPageController& open() {
    CloseoutPageController::Deps d;
    d.report.env = bed.env();
    d.report.clock = [this] { return now; };
    // Read through `this` at the time of the call, so the page sees whichever member the test has
    // put in the fixture.
    d.report.signedIn = [this] { return signedIn; };
    d.report.lastReport = &lastReport;
    d.report.images = images;
    d.report.reloadOrders = [this] { ++orderReloads; };
    d.store = store;
    d.dialogs = &dialogs;
    d.translator = translations;
    page = std::make_unique<CloseoutPageController>(std::move(d));
    settle();
    return *page;
  }
  // Until every load has its answer.
  void settle() {
    // Data and Error both end the wait. If the state is not Loading on entry this returns almost
    // at once, so a test calls it after the action that starts the load. The assertion needs a
    // void function, and its failure leaves this helper but not the calling test.
    ASSERT_TRUE(spinUntil([&] { return page->report()->state() != CloseOutReport::State::Loading; }));
    // A few more turns of the event loop deliver work that was queued when the state changed.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  std::vector<standin::RecordedRequest> reportRequests() const {
    return bed.server.requestsTo("GET", "/api/report/closeout");
  }
  // With no request yet the list is empty, so a comparison fails cleanly instead of calling back()
  // on an empty vector.
  QueryItems lastQuery() const {
    const auto all = reportRequests();
    return all.empty() ? QueryItems{} : all.back().queryItems();
  }
  // An empty optional also covers the case of no request at all, so a check that expects a
  // difference needs a request count beside it.
  std::optional<std::string> lastValue(const char* key) const {
    const auto all = reportRequests();
    return all.empty() ? std::nullopt : all.back().queryValue(key);
  }

  HttpTestBed bed;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::shared_ptr<Translations> translations = std::make_shared<Translations>();
  std::optional<Staff> signedIn;
  DateTime now = DateTime::fromFields(2026, 3, 14, 17, 5, 0, 250);
  LastCloseoutReport lastReport;
  std::shared_ptr<ReportImages> images = std::make_shared<ReportImages>();
  testing::ScriptedStaffPageDialogs dialogs;
  int orderReloads = 0;
  // Declared last and therefore destroyed first, while the report holder and dialogs it was given
  // as raw pointers, and the fixture its lambdas capture, still exist.
  std::unique_ptr<CloseoutPageController> page;
};

TEST_F(CloseoutPage, FullAccessOpensOnTheEndOfDayOfAllTerminalsWithBareFilters) {
  CloseoutPageController& c = open();
  EXPECT_TRUE(c.fullAccess());
  EXPECT_EQ(c.reportType(), "eod");
  EXPECT_TRUE(c.allTerminals());
  EXPECT_TRUE(c.showCloseout());
  ASSERT_EQ(reportRequests().size(), 1u);
  // An empty optional stands for a key sent without a value. The whole list is compared, so order,
  // missing keys and extra keys count too.
  EXPECT_EQ(lastQuery(), (QueryItems{{"start", kLastCloseoutLocal},
                                     {"end", kNowLocal},
                                     {"closeout_by", "Mia"},
                                     {"closeout_for_staff", std::nullopt},
                                     {"closeout_for_terminal", std::nullopt}}));
  // Looks at the raw query text to make sure the key has no equals sign, which would turn "no
  // filter" into a filter with an empty value.
  EXPECT_EQ(reportRequests().back().query.find("closeout_for_staff="), std::string::npos);
  // The reply is kept as received and rendered by the print port.
  ASSERT_EQ(c.report()->state(), CloseOutReport::State::Data);
  EXPECT_EQ(lastReport.value()["closeoutBy"], "Mia");
  const auto imageJobs = bed.printServer.requestsTo("POST", "/api/print/closeout/image");
  ASSERT_EQ(imageJobs.size(), 1u);
  // The image is made from the same report that is kept, so what staff see and what print() later
  // sends agree.
  EXPECT_EQ(Json::parse(imageJobs[0].body), lastReport.value());
  // The image is decoded once, for the view's provider; no data URL.
  const QUrl source = c.report()->imageSource();
  EXPECT_EQ(source.scheme(), "image");
  EXPECT_EQ(source.host(), ReportImages::kProviderId);
  // The URL path starts with a slash that is not part of the image's id, hence mid(1).
  EXPECT_FALSE(images->get(source.path().mid(1)).isNull());
}

// Follows the close-out button through three states: refused for one terminal, refused while the
// all-terminals report is still loading, and refused again after a failed load. It is enabled only
// once the matching report is shown.
TEST_F(CloseoutPage, ThisTerminalSendsTheStoredNameAndDisablesTheCloseOut) {
  CloseoutPageController& c = open();
  c.chooseTerminal(false);
  settle();
  EXPECT_FALSE(c.allTerminals());
  EXPECT_EQ(lastValue("closeout_for_terminal"), "Till 1");
  // A close-out for one terminal is refused, whatever asks for it.
  testing::runTask(c.onCloseout());
  // No recorded call means the refusal comes before the confirmation, not after it.
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(bed.server.requestsTo("POST", "/api/report/last-closeout-time").empty());
  EXPECT_FALSE(c.closeoutEnabled());
  // All terminals again: no close-out until that report is the one shown,
  // else the paper would be the this-terminal report still held.
  c.chooseTerminal(true);
  // The choice changes at once while the report behind it does not, which is why the choice alone
  // must not enable the close-out.
  EXPECT_TRUE(c.allTerminals());
  EXPECT_FALSE(c.closeoutEnabled());
  // A "yes" is ready, so a close-out that got as far as asking would go through and be noticed.
  dialogs.asks = {true};
  testing::runTask(c.onCloseout());
  EXPECT_TRUE(dialogs.calls.empty());
  settle();
  EXPECT_TRUE(c.closeoutEnabled());
  EXPECT_EQ(lastQuery().back(), (std::pair<std::string, std::optional<std::string>>{"closeout_for_terminal", {}}));
  // A report that fails to load cannot be closed out either.
  bed.printServer.replyOnce("POST", "/api/print/closeout/image", StandinReply::text("jammed", 500));
  // Choosing the option already selected loads again, which is how this step reaches the failing
  // image reply.
  c.chooseTerminal(true);
  settle();
  EXPECT_EQ(c.report()->state(), CloseOutReport::State::Error);
  EXPECT_FALSE(c.closeoutEnabled());
}

TEST_F(CloseoutPage, ShiftOfAClockedInAndOfANotClockedInMember) {
  // Mia clocked in at 09:00 and is still in.
  bed.server.store().table("attendances") =
      Json::parse(R"([{"id":"a1","staffId":1,"start":"2026-03-14T09:00:00.000","end":null}])");
  CloseoutPageController& c = open();
  testing::runTask(c.onReportType("shift"));
  settle();
  EXPECT_EQ(c.periods(), (QStringList{"Custom", "Current Shift"}));
  EXPECT_EQ(c.selectedPeriod(), "Current Shift");
  EXPECT_FALSE(c.showTimePickers());
  EXPECT_FALSE(c.showCloseout());
  // The start is the clock-in at 09:00, not the last close-out at 11:30, and the staff filter now
  // carries a name.
  EXPECT_EQ(lastQuery(), (QueryItems{{"start", "2026-03-14 09:00:00.000"},
                                     {"end", kNowLocal},
                                     {"closeout_by", "Mia"},
                                     {"closeout_for_staff", "Mia"},
                                     {"closeout_for_terminal", std::nullopt}}));
  // Leo is not clocked in: no periods, the pickers, the day from the last close-out.
  const int leo = int(c.staffNames().indexOf("Leo"));
  testing::runTask(c.onStaff(leo));
  settle();
  EXPECT_EQ(c.selectedStaffName(), "Leo");
  EXPECT_TRUE(c.periods().isEmpty());
  EXPECT_TRUE(c.showTimePickers());
  EXPECT_EQ(lastValue("start"), kLastCloseoutLocal);
  EXPECT_EQ(lastValue("end"), kNowLocal);
  EXPECT_EQ(lastValue("closeout_for_staff"), "Leo");
  // The member reported on and the member asking are separate values; choosing another member
  // leaves closeout_by with the signed-in one.
  EXPECT_EQ(lastValue("closeout_by"), "Mia");
}

// Shows what starts a load and what does not: closing a time panel does, choosing a period does
// not. It also checks that the picked span survives a change of report type without leaking into
// the end-of-day query.
TEST_F(CloseoutPage, CustomSpanPickedThenCurrentShiftAgainAndEndOfDayAfterShift) {
  bed.server.store().table("attendances") =
      Json::parse(R"([{"id":"a1","staffId":1,"start":"2026-03-14T09:00:00.000","end":null}])");
  CloseoutPageController& c = open();
  testing::runTask(c.onReportType("shift"));
  settle();
  const std::size_t before = reportRequests().size();
  // A period choice only shows or hides the pickers.
  c.choosePeriod("Custom");
  EXPECT_TRUE(c.showTimePickers());
  EXPECT_EQ(reportRequests().size(), before);

  TimePeriodPickerController& start = *c.startPicker();
  // The custom span begins as the whole day, from midnight to 23:59:59.
  EXPECT_EQ(start.text(), "12:00 AM");
  start.openPanel(300);
  EXPECT_EQ(start.panelWidth(), 300);
  // Hour and minute as the wheels give them. The text follows at once, but the report waits for
  // the panel to close.
  start.turned(8, 30);
  EXPECT_EQ(start.text(), "8:30 AM");
  start.closePanel();
  settle();
  EXPECT_EQ(lastValue("start"), "2026-03-14 08:30:00.000");
  // The untouched end of the day keeps the 250 milliseconds of the fixed clock.
  EXPECT_EQ(lastValue("end"), "2026-03-14 23:59:59.250");

  // The end panel closed without a turn hands back its time unchanged.
  c.endPicker()->openPanel(0);
  // A width of 0 falls back to the picker's own default, while the 300 given to the start panel
  // was taken as it is.
  EXPECT_EQ(c.endPicker()->panelWidth(), TimePeriodPickerController::kPanelWidth);
  c.endPicker()->closePanel();
  settle();
  // One load for the start panel and one for the end panel, so closing without a turn reloads as
  // well.
  EXPECT_EQ(reportRequests().size(), before + 2);
  EXPECT_EQ(lastValue("start"), "2026-03-14 08:30:00.000");
  EXPECT_EQ(lastValue("end"), "2026-03-14 23:59:59.250");

  c.choosePeriod("Current Shift");
  EXPECT_FALSE(c.showTimePickers());
  c.choosePeriod("Tomorrow");  // not on the list
  EXPECT_EQ(c.selectedPeriod(), "Current Shift");

  // Back to the end of day: no staff filter, the day from the last close-out.
  testing::runTask(c.onReportType("eod"));
  settle();
  // The end of day starts from 11:30 again, although a custom start of 08:30 is still held.
  EXPECT_EQ(lastQuery(), (QueryItems{{"start", kLastCloseoutLocal},
                                     {"end", kNowLocal},
                                     {"closeout_by", "Mia"},
                                     {"closeout_for_staff", std::nullopt},
                                     {"closeout_for_terminal", std::nullopt}}));
  // The picked span stays while the page is open.
  EXPECT_EQ(c.startPicker()->text(), "8:30 AM");
  EXPECT_EQ(CloseOutReport::localText(c.customStart()), "2026-03-14 08:30:00.000");
}

// The limits have to hold in the controller itself, not just in which controls are visible, so the
// test calls the handlers directly.
TEST_F(CloseoutPage, AnOwnMemberSeesOnlyTheirOwnShiftReport) {
  Json data = standin::sampleStoreData();
  // The option is changed in the JSON before it is parsed, and only the signed-in member comes
  // from this copy; the cached store data stays as it was.
  data["staffs"][1]["permissionsList"][0]["staffType"]["closeOutAccessOption"] = "own";
  signedIn = fromJson<Data>(data).staffs[1];  // Leo
  bed.server.store().table("attendances") =
      Json::parse(R"([{"id":"a2","staffId":2,"start":"2026-03-14T10:00:00.000","end":null}])");
  CloseoutPageController& c = open();
  EXPECT_FALSE(c.fullAccess());
  EXPECT_EQ(c.reportType(), "shift");
  EXPECT_FALSE(c.showCloseout());
  EXPECT_TRUE(c.showTimePickers());
  // Leo is clocked in since 10:00, yet no period is offered and the start is the last close-out:
  // for an "own" member the open shift does not set the span.
  EXPECT_TRUE(c.periods().isEmpty());
  EXPECT_EQ(lastValue("closeout_for_staff"), "Leo");
  EXPECT_EQ(lastValue("start"), kLastCloseoutLocal);
  const std::size_t before = reportRequests().size();
  // Whatever QML asks: no other type, no other member, no close-out.
  testing::runTask(c.onReportType("eod"));
  testing::runTask(c.onStaff(0));
  testing::runTask(c.onCloseout());
  c.chooseTerminal(false);
  EXPECT_EQ(c.reportType(), "shift");
  EXPECT_EQ(c.selectedStaffName(), "Leo");
  EXPECT_EQ(reportRequests().size(), before);
  // Index 0 is the member with id 1. No request for that shift shows that onStaff stopped before
  // asking the server.
  EXPECT_TRUE(bed.server.requestsTo("GET", "/v2/staff/shift/1").empty());
  EXPECT_TRUE(dialogs.calls.empty());
  // A picked span still reloads their own report.
  c.startPicker()->openPanel(200);
  // Hours run on the 24-hour clock, so 13 becomes 13:00 in the query.
  c.startPicker()->turned(13, 0);
  c.startPicker()->closePanel();
  settle();
  EXPECT_EQ(lastValue("start"), "2026-03-14 13:00:00.000");
  EXPECT_EQ(lastValue("closeout_for_staff"), "Leo");
}

// Full access is the default when the member, the role list, the staff type or the option is
// missing. Just an "own" on the first role takes it away, so the order of permissionsList matters.
TEST_F(CloseoutPage, AccessOptionOfTheFirstRoleOnly) {
  EXPECT_TRUE(CloseoutPageController::hasFullAccess(std::nullopt));
  Staff s;
  EXPECT_TRUE(CloseoutPageController::hasFullAccess(s));
  s.permissionsList.push_back(StaffStaffType{});
  EXPECT_TRUE(CloseoutPageController::hasFullAccess(s));
  s.permissionsList[0].staffType = StaffType{};
  EXPECT_TRUE(CloseoutPageController::hasFullAccess(s));
  s.permissionsList[0].staffType->closeOutAccessOption = "all";
  EXPECT_TRUE(CloseoutPageController::hasFullAccess(s));
  StaffStaffType own;
  own.staffType = StaffType{};
  own.staffType->closeOutAccessOption = "own";
  s.permissionsList.push_back(own);
  // The roles are now "all" then "own", and the second is not consulted.
  EXPECT_TRUE(CloseoutPageController::hasFullAccess(s));
  // Removing the first role moves "own" to the front, and the same member loses full access.
  s.permissionsList.erase(s.permissionsList.begin());
  EXPECT_FALSE(CloseoutPageController::hasFullAccess(s));
}

TEST_F(CloseoutPage, YesRecordsShowsTheTimePrintsTheShownReportAndReloadsBoth) {
  CloseoutPageController& c = open();
  // A copy taken before the close-out, because the reload afterwards replaces the held report.
  const Json shown = lastReport.value();
  dialogs.asks = {true};
  testing::runTask(c.onCloseout());
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[0].kind, "ask");
  // The scripted dialog records title and message joined by a bar.
  EXPECT_EQ(dialogs.calls[0].text.toStdString(), "Notice|Do you want to close out now?");
  EXPECT_EQ(dialogs.calls[1].kind, "successAlert");
  // 17:05 on the fixed clock, shown in 12-hour form.
  EXPECT_EQ(dialogs.calls[1].text, "Close Out Complete\n2026-03-14 05:05 PM");
  EXPECT_EQ(bed.server.requestsTo("POST", "/api/report/last-closeout-time").size(), 1u);
  EXPECT_EQ(orderReloads, 1);
  // The print request may still be on its way when onCloseout() has finished, so it is waited for.
  ASSERT_TRUE(spinUntil([&] { return !bed.printServer.requestsTo("POST", "/api/print/closeout").empty(); }));
  // Compared with the earlier copy: the paper must be the report that was closed, not the fresh
  // one that starts after it.
  EXPECT_EQ(Json::parse(bed.printServer.requestsTo("POST", "/api/print/closeout")[0].body), shown);
  EXPECT_EQ(bed.printServer.requestsTo("POST", "/api/print/closeout")[0].query, "");
  // The report loads again from the new close-out.
  settle();
  // One load from opening the page and one from the close-out.
  EXPECT_EQ(reportRequests().size(), 2u);
  // The expected value is not fixed, since the server sets the new close-out time; the count above
  // guarantees there is a second request to read.
  EXPECT_NE(lastValue("start"), kLastCloseoutLocal);
  EXPECT_EQ(lastReport.value()["closeouts"], 1);
}

TEST_F(CloseoutPage, NoOrARefusedCloseOutShowsAndPrintsNothing) {
  CloseoutPageController& c = open();
  // A "no" and a dialog that gives no answer are treated alike: nothing is sent.
  dialogs.asks = {false, std::nullopt};
  testing::runTask(c.onCloseout());
  testing::runTask(c.onCloseout());
  EXPECT_TRUE(bed.server.requestsTo("POST", "/api/report/last-closeout-time").empty());
  for (int status : {400, 500}) {
    bed.server.replyOnce("POST", "/api/report/last-closeout-time", StandinReply::text("Not now", status));
    dialogs.asks = {true};
    testing::runTask(c.onCloseout());
    settle();
  }
  // Both refused attempts did reach the server, unlike the two that were not confirmed.
  EXPECT_EQ(bed.server.requestsTo("POST", "/api/report/last-closeout-time").size(), 2u);
  // Four questions and no successAlert, so a refused close-out is not announced as done.
  EXPECT_EQ(dialogs.kinds(), (std::vector<std::string>{"ask", "ask", "ask", "ask"}));
  // An absent request cannot be waited for, so a late print job gets a short time to show up
  // before the check.
  QTest::qWait(50);
  EXPECT_TRUE(bed.printServer.requestsTo("POST", "/api/print/closeout").empty());
}

TEST_F(CloseoutPage, PrintSendsTheLastReportAndNullBeforeTheFirst) {
  // A page whose first load has not answered yet.
  bed.server.dropRepliesTo("GET", "/api/report/last-closeout-time");
  // Built by hand because open() waits for the first load to end, and here its reply is dropped.
  CloseoutPageController::Deps d;
  d.report.env = bed.env();
  d.report.clock = [this] { return now; };
  d.report.signedIn = [this] { return signedIn; };
  d.report.lastReport = &lastReport;
  d.store = store;
  d.dialogs = &dialogs;
  CloseoutPageController early(std::move(d));
  early.print();
  ASSERT_TRUE(spinUntil([&] { return !bed.printServer.requestsTo("POST", "/api/print/closeout").empty(); }));
  // With no report held yet, print() still sends a job, whose body is JSON null.
  EXPECT_EQ(bed.printServer.requestsTo("POST", "/api/print/closeout")[0].body, "null");
  // Has to come before open(), whose own first load needs the reply that was being dropped.
  bed.server.clearScripts();

  CloseoutPageController& c = open();
  c.print();
  ASSERT_TRUE(spinUntil([&] { return bed.printServer.requestsTo("POST", "/api/print/closeout").size() == 2; }));
  EXPECT_EQ(Json::parse(bed.printServer.requestsTo("POST", "/api/print/closeout")[1].body), lastReport.value());
}

TEST_F(CloseoutPage, EmptyImageLeavesTheAreaBlankAndFailuresShowTheirDescription) {
  bed.printServer.replyWith("POST", "/api/print/closeout/image", StandinReply::json(Json{{"data", ""}}));
  CloseoutPageController& c = open();
  // An empty image string counts as a successful load with nothing to show, unlike data that
  // cannot be read as an image, which is an error below.
  EXPECT_EQ(c.report()->state(), CloseOutReport::State::Data);
  EXPECT_TRUE(c.report()->imageSource().isEmpty());

  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"image refused", [&] { bed.printServer.replyWith("POST", "/api/print/closeout/image", StandinReply::text("no", 500)); }},
      {"image not Base64 of an image",
       [&] { bed.printServer.replyWith("POST", "/api/print/closeout/image", StandinReply::json(Json{{"data", "bm90IGFuIGltYWdl"}})); }},
      {"report refused", [&] { bed.server.replyWith("GET", "/api/report/closeout", StandinReply::text("Bad span", 400)); }},
      {"last close-out not a time",
       [&] { bed.server.replyWith("GET", "/api/report/last-closeout-time", StandinReply::json("soon")); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears the previous case's scripted replies, so each failure comes from its own arrangement
    // alone.
    bed.server.clearScripts();
    bed.printServer.clearScripts();
    k.arrange();
    const Json before = lastReport.value();
    // Flipping the choice is simply a way to start a new load; which terminal is asked for
    // alternates between cases.
    c.chooseTerminal(!c.allTerminals());
    settle();
    EXPECT_EQ(c.report()->state(), CloseOutReport::State::Error);
    EXPECT_FALSE(c.report()->errorText().isEmpty());
    EXPECT_TRUE(c.report()->imageSource().isEmpty());
    // A load asks for the last close-out, then the report, then the image. These two cases fail
    // before a report arrives, so the held one must be untouched; the image cases fail after that
    // point and are left out.
    if (std::string(k.name) == "report refused" || std::string(k.name) == "last close-out not a time")
      EXPECT_EQ(lastReport.value(), before);  // nothing recorded
  }
}

// Starts loads faster than they can be answered and counts what is kept, so that an early answer
// cannot overwrite a later choice.
TEST_F(CloseoutPage, ASupersededLoadIsDroppedWithAllItsAnswers) {
  CloseoutPageController& c = open();
  std::vector<Json> kept;
  QObject::connect(&lastReport, &Holder::changed, [&] { kept.push_back(lastReport.value()); });
  // Three loads in a row; only the last one's answers count.
  c.chooseTerminal(false);
  c.chooseTerminal(true);
  c.chooseTerminal(false);
  settle();
  // Waits for a kept report as well as for the state, since the page was already showing data from
  // open().
  ASSERT_TRUE(spinUntil([&] { return reportRequests().size() >= 2 && !kept.empty() &&
                                    c.report()->state() == CloseOutReport::State::Data; }));
  QTest::qWait(100);  // a superseded answer, had it been kept
  ASSERT_EQ(kept.size(), 1u);
  // The last choice was this terminal, so the one report kept must carry its name.
  EXPECT_EQ(kept[0]["terminal"], "Till 1");
  // The superseded loads never asked for an image.
  EXPECT_EQ(bed.printServer.requestsTo("POST", "/api/print/closeout/image").size(), 2u);
  EXPECT_EQ(c.report()->state(), CloseOutReport::State::Data);
}

}  // namespace
}  // namespace kelth

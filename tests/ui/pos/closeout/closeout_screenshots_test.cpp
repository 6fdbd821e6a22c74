// Screenshots of the close-out page and the clock dialogs for review, against
// the stand-in's sample store: the page with its report image and with the
// shift options, the shift choice, the overtime request and the greeting, at
// 2048x1536 and 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/window_context.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/last_closeout_report.h"
#include "standin/sample_store_data.h"
#include "tests/ui/pos/closeout/staff_page_fakes.h"
#include "ui/controls/i18n.h"
#include "ui/pos/clock_io/clock_io_page.h"
#include "ui/pos/closeout/closeout_page.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

const QSize kBackOfficeSmall(1024, 768);

// The path is given without its extension, so "closeout/CloseoutPage" becomes
// qrc:/Kelth/Pos/closeout/CloseoutPage.qml.
QUrl posFile(const char* path) { return QUrl(QString("qrc:/Kelth/Pos/%1.qml").arg(path)); }

// Holds the bench, the scripted dialogs and the current language for one test. Pages from
// closeoutPage() keep pointers into the bench's context and to the dialogs, so this object has to
// outlive them.
struct CloseoutShots {
  CloseoutShots() {
    // The cached store data must be set before a page is built, because the signed-in staff is
    // read from it.
    bench.context().storeData()->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
    // The null end leaves staff 1 still clocked in, on the same day that the page's fixed clock
    // reports.
    bench.bed().server.store().table("attendances") =
        Json::parse(R"([{"id":"a1","staffId":1,"start":"2026-03-14T09:00:00.000","end":null}])");
  }
  std::unique_ptr<CloseoutPageController> closeoutPage() {
    CloseoutPageController::Deps d;
    WindowContext& c = bench.context();
    d.report.env = c.httpEnvironment();
    // A fixed time keeps the pictures the same on whatever day the test runs.
    d.report.clock = [] { return DateTime::fromFields(2026, 3, 14, 17, 5); };
    // Looks the staff up at each call and not once here, so the cached data must stay set and hold
    // at least one staff.
    d.report.signedIn = [&c] { return c.storeData()->cachedData()->staffs[0]; };
    d.report.lastReport = &c.lastCloseoutReport();
    d.report.images = c.reportImages();
    d.store = c.storeData();
    d.dialogs = &dialogs;
    d.translator = c.translations();
    auto page = std::make_unique<CloseoutPageController>(std::move(d));
    settle(*page);
    return page;
  }
  // Runs the event loop until the report has its data, since a picture taken earlier would catch
  // another state. A timeout is an EXPECT failure, so the test still goes on to take its pictures.
  static void settle(CloseoutPageController& page) {
    EXPECT_TRUE(testing::spinUntil([&] { return page.report()->state() == CloseOutReport::State::Data; }));
  }
  // Takes one picture per size, named after page, language and size, as in
  // CloseoutPage_en_US_1024x768. Call language() first, because the name uses the current code as
  // given.
  void both(const QUrl& page, const QVariantMap& properties, const QString& name, bool dialog) {
    for (const QSize& size : {Scale::kStaffPosSize, kBackOfficeSmall}) {
      const QImage shot = dialog ? bench.shootDialog(page, size, properties) : bench.shoot(page, size, properties);
      bench.keep(shot, QString("%1_%2_%3x%4").arg(name, lang).arg(size.width()).arg(size.height()));
    }
  }
  void language(const char* code) {
    lang = code;
    bench.context().i18n().load(code);
  }

  testing::ScreenshotBench bench{"pos"};
  testing::ScriptedStaffPageDialogs dialogs;
  QString lang = "en_US";
};

TEST(CloseoutScreenshots, CloseoutPageWithItsReportAndTheShiftOptions) {
  CloseoutShots s;
  for (const char* code : {"en_US", "es-MX"}) {
    s.language(code);
    auto page = s.closeoutPage();
    // Without an image source the pictures would show a page with no report, so the test stops
    // here.
    ASSERT_FALSE(page->report()->imageSource().isEmpty());
    s.both(posFile("closeout/CloseoutPage"), testing::withController(page.get()), "CloseoutPage", false);
    // The task is run to its end and the report settled again before the periods are counted and
    // the shift options pictured.
    testing::runTask(page->onReportType("shift"));
    CloseoutShots::settle(*page);
    ASSERT_EQ(page->periods().size(), 2);
    s.both(posFile("closeout/CloseoutPage"), testing::withController(page.get()), "CloseoutPage_shift", false);
    page->choosePeriod("Custom");
    s.both(posFile("closeout/CloseoutPage"), testing::withController(page.get()), "CloseoutPage_custom", false);
  }
}

TEST(CloseoutScreenshots, ClockDialogs) {
  CloseoutShots s;
  // Durations are in minutes: 09:00 to 17:00 is 480, and 18:00 to 22:30 is 270.
  const auto shifts = fromJson<std::vector<AttendanceShift>>(Json::parse(R"([
    {"id":"s1","start":"2026-03-14T09:00:00.000","end":"2026-03-14T17:00:00.000","staffTypeID":2,"duration":480},
    {"id":"s2","start":"2026-03-14T18:00:00.000","end":"2026-03-14T22:30:00.000","staffTypeID":3,"duration":270}])"));
  const DateTime now = DateTime::fromFields(2026, 3, 14, 17, 25);
  for (const char* code : {"en_US", "es-MX"}) {
    s.language(code);
    // The dialog controllers take the language code when they are built, so each round makes new
    // ones.
    ShiftSelectionController choice(shifts, code);
    choice.mark(1);
    s.both(posFile("clock_io/ShiftSelectionView"), testing::withController(&choice), "ShiftSelectionView", true);
    // The clock-in at 08:55 is 5 minutes before the shift's start and now, 17:25, is 25 minutes
    // after its end, so there is time outside the shift to request.
    OtRequestController request("Mia Chen", shifts[0], DateTime::fromFields(2026, 3, 14, 8, 55), now, code);
    s.both(posFile("clock_io/OtRequestView"), testing::withController(&request), "OtRequestView", true);
    const Translations& tr = *s.bench.context().translations();
    ClockIOViewController in({"Mia Chen", "in", "", std::nullopt}, now, tr, code);
    s.both(posFile("clock_io/ClockIOView"), testing::withController(&in), "ClockIOView_in", true);
    // The worked time is passed as finished text and has to be kept in step with the times by
    // hand: 08:55 to 17:25 is 8.50 hours.
    ClockIOViewController out({"Mia Chen", "out", shifts[0].getActiveShift(code),
                               std::string("03/14/2026 08:55 AM to 03/14/2026 05:25 PM (8.50 hrs)")},
                              now, tr, code);
    s.both(posFile("clock_io/ClockIOView"), testing::withController(&out), "ClockIOView_out", true);
  }
}

}  // namespace
}  // namespace kelth

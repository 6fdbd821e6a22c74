// Screenshots of the back-office pages with the stand-in's back-office
// sample, at the design size and at 1024x768, in English and two other
// languages: the summary with an expanded split order and an open filter
// box, its payout tab, the payout form, the amount keypad and the history
// with a row's menu open.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/window_context.h"
#include "payments/card_order/terminal_ids_provider.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "services/tables/summary_report.h"
#include "standin/sample_back_office.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/multi_select_list.h"
#include "ui/pos/payout_page/payout_page_controller.h"
#include "ui/pos/summary_page/summary_page_controller.h"
#include "ui/pos/taking_order/number_input_popup_controller.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// Draws the back-office summary and payout pages from sample data, in several sizes and languages.
// BackOfficeShots fills the local server and logs a staff member in; a test then opens a page
// controller with its dependencies, turns the event loop with settleUntil() until the data is
// there, brings the page into the wanted state and takes the pictures with keep(). The sample
// data, the report and the payout page share one fixed clock, so their idea of today does not
// depend on the day of the run.
const QSize kSmall(1024, 768);
const QUrl kSummary("qrc:/Kelth/Pos/summary_page/SummaryPage.qml");
const QUrl kPayout("qrc:/Kelth/Pos/payout_page/PayoutPage.qml");

struct BackOfficeShots {
  BackOfficeShots() {
    auto& store = bench.bed().server.store();
    store.table("data") = standin::sampleStoreData();
    standin::seedBackOffice(store, clock());
    // The cached data is parsed from the very table the server holds, so the context and the
    // server start out in agreement.
    bench.context().storeData()->setCachedData(fromJson<DataPtr>(store.table("data")));
    // ASSERT cannot be used in a constructor. A failed login is therefore reported here, but the
    // test carries on.
    EXPECT_TRUE(testing::waitFor(bench.context().staffServiceProvider()->loginStaff("1111")));
  }
  DateTime clock() const { return DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 14), QTime(18, 5, 0))); }
  // Turns the event loop and the virtual timers together, since loading may depend on either. The
  // limit is 500 rounds: 5 seconds of virtual time and at least 2.5 seconds of real time. The
  // condition is asked once more at the end, so that success in the last round still counts.
  bool settleUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      QCoreApplication::processEvents();
      timers.advance(std::chrono::milliseconds(10));
      QThread::msleep(5);
    }
    return done();
  }
  // Takes the current language at both sizes, then each extra language at the small size only; two
  // extra languages make four pictures. English is loaded again at the end so that the next call
  // starts from it.
  void keep(const QUrl& page, QObject* controller, const QString& name, const std::vector<const char*>& languages) {
    const QVariantMap props{{"controller", QVariant::fromValue(controller)}};
    bench.keep(bench.shoot(page, Scale::kStaffPosSize, props), name + "_2048x1536");
    bench.keep(bench.shoot(page, kSmall, props), name + "_1024x768");
    for (const char* lang : languages) {
      bench.context().i18n().load(lang);
      bench.keep(bench.shoot(page, kSmall, props), name + "_" + lang + "_1024x768");
    }
    bench.context().i18n().load("en_US");
  }

  testing::ScreenshotBench bench{"pos"};
  testing::VirtualTimers timers;
};

TEST(BackOfficeScreenshots, SummaryWithASplitOrderAndAnOpenFilterAndThePayoutTab) {
  BackOfficeShots s;
  SummaryFilters filters;
  SummaryReport report(s.bench.bed().env(), &filters, [&] { return s.clock(); });
  TerminalIdsProvider terminals(s.bench.bed().env());
  // Declared after the filters, the report and the terminals it is given by pointer, so it is
  // destroyed before them.
  SummaryPageController page;
  SummaryPageDeps d;
  d.env = s.bench.bed().env();
  d.report = &report;
  d.filters = &filters;
  d.terminals = &terminals;
  d.store = s.bench.context().storeData();
  d.translator = s.bench.context().translations();
  d.dialogs = windowBackOfficeDialogs(&s.bench.context().dialogs());
  page.open(std::move(d));
  // The terminals come from a provider of their own, so the end of the page's loading is not
  // enough. All three must be there before the terminal filter is opened for the picture.
  ASSERT_TRUE(s.settleUntil([&] { return !page.loading() && terminals.terminals().size() == 3; }));
  page.filter()->employee().list()->toggle(0);
  page.filter()->payment().list()->toggle(1);
  page.tapOrderRow(0);  // 57, split in three
  page.filter()->terminal().list()->openList();
  s.keep(kSummary, &page, "Summary", {"zh-Hans", "es-MX"});
  // The list was left open for the picture above and must not cover the payout tab.
  page.filter()->terminal().list()->close();
  page.selectTab("payout");
  s.keep(kSummary, &page, "SummaryPayouts", {"zh-Hant"});
}

TEST(BackOfficeScreenshots, PayoutFormKeypadAndHistoryWithItsMenu) {
  BackOfficeShots s;
  PayoutPageController page;
  PayoutPageDeps d;
  d.env = s.bench.bed().env();
  d.staff = s.bench.context().staffServiceProvider();
  d.store = s.bench.context().storeData();
  d.storage = s.bench.bed().storage;
  d.refreshKey = &s.bench.context().holders()->commonRefreshKey;
  // These are the same virtual timers that settleUntil() advances, so a delay in the page passes
  // only while a test is settling.
  d.timers = &s.timers;
  d.clock = [&] { return s.clock(); };
  d.translator = s.bench.context().translations();
  d.dialogs = windowBackOfficeDialogs(&s.bench.context().dialogs());
  page.open(std::move(d));
  ASSERT_TRUE(s.settleUntil([&] { return page.form()->loaded(); }));
  s.keep(kPayout, &page, "PayoutForm", {"zh-Hans", "es-MX"});

  // The keypad gets a controller of its own with 12.5 already entered, so it is drawn without
  // going through the payout form.
  NumberInputPopupController popup("Payout Amount", NumberInputPopupController::Type::Money, 12.5);
  const QVariantMap props{{"controller", QVariant::fromValue(&popup)}};
  const QUrl keypad("qrc:/Kelth/Pos/payout_page/PayoutAmountPopup.qml");
  s.bench.keep(s.bench.shootDialog(keypad, Scale::kStaffPosSize, props), "PayoutKeypad_2048x1536");
  s.bench.keep(s.bench.shootDialog(keypad, kSmall, props), "PayoutKeypad_1024x768");

  page.selectTab("history");
  // Rows 0 and 1 are used next, so the history has to be filled first.
  ASSERT_TRUE(s.settleUntil([&] { return page.history()->rows()->count() == 3; }));
  page.history()->tapRow(0);
  // The menu is opened on a different row from the one tapped, so one picture shows both states.
  page.history()->toggleMenu(1);
  s.keep(kPayout, &page, "PayoutHistory", {"zh-Hant", "es-MX"});
}

}  // namespace
}  // namespace kelth

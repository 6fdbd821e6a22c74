// Screenshots of the terminal settings page with the stand-in's sample
// store, at the design size and at 1024x768, in English and another
// language: each of the five tabs (the Payment tab with the Adyen section,
// the Printer tab with printers to choose), and the map key masked and
// shown.

#include <gtest/gtest.h>

#include "app/window_context.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/sample_store_data.h"
#include "ui/controls/i18n.h"
#include "ui/pos/terminal_settings/terminal_page_controller.h"
#include "ui/pos/terminal_settings/terminal_page_dialogs.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// Seeds a store and a saved settings record, opens one page controller over them, and renders QML
// to named images. The controller is the shared state: it is built once on the bench's services,
// and each tab shot shows it after a tab switch. Seeding comes before opening, and opening before
// any shot. The key field is rendered apart from the controller, from plain properties.
const QSize kTerminalShotSmall(1024, 768);
const QUrl kTerminalPageUrl("qrc:/Kelth/Pos/terminal_settings/TerminalPage.qml");
const QUrl kTerminalKeyUrl("qrc:/Kelth/Pos/terminal_settings/TerminalPageGeneralSettingGoogleAPIKey.qml");

TEST(TerminalSettingsScreenshots, TheFiveTabsAndTheMapKey) {
  testing::ScreenshotBench bench{"pos"};
  testing::VirtualTimers timers;
  Json data = standin::sampleStoreData();
  data["virtualReceipts"] = Json::parse(R"([{"id":"vr-1","receiptTypeID":1},{"id":"vr-3","receiptTypeID":3}])");
  // The link is by id, so these values must match the ids of the receipts set just above.
  data["printers"][0]["virtualReceiptID"] = "vr-1";
  data["printers"][1]["virtualReceiptID"] = "vr-3";
  bench.context().storeData()->setCachedData(fromJson<DataPtr>(data));
  PosTerminalSetting s = PosTerminalSetting::defaults("Harbor Lantern Downtown", "Till 1", "127.0.0.1");
  s.generalSetting.general.googleAPIKey = "AIza-sample-key";
  s.deviceSetting.callerId = "COM2";
  // The values are matched by position, so a member added or moved in the payment setting shifts
  // what each one means.
  s.paymentSetting = {"adyenTerminal", "10.0.0.5", "HSN-4471", false, true, false};
  StoredRecords(*bench.bed().storage).setPosTerminalSetting(s);

  TerminalPageDeps d;
  d.settings = bench.context().posTerminalSettingsProvider();
  d.storage = bench.bed().storage;
  d.store = bench.context().storeData();
  // The controller gets the address of these timers, so they are declared before it and outlive
  // it.
  d.timers = &timers;
  d.translator = bench.context().translations();
  d.dialogs = std::make_shared<WindowTerminalPageDialogs>(&bench.context().dialogs());
  TerminalPageController page(std::move(d));
  page.open();
  // Time moves only by this call; without it, work the page has put on a timer would not run.
  timers.advance(std::chrono::milliseconds(200));
  ASSERT_TRUE(page.ready());
  page.choose("salesPrinter", 0);

  // The property holds a pointer, not a copy, so one map serves all the shots and still shows the
  // current tab.
  const QVariantMap props{{"controller", QVariant::fromValue(&page)}};
  const char* names[] = {"General", "Device", "Payment", "Server", "Printer"};
  // Paired with the names by index: tab 1 gives TerminalSettingsDevice_es-MX_1024x768.
  const char* languages[] = {"zh-Hans", "es-MX", "zh-Hant", "zh-Hans", "es-MX"};
  for (int tab = 0; tab < 5; ++tab) {
    page.selectTab(tab);
    const QString name = QString("TerminalSettings%1").arg(names[tab]);
    bench.keep(bench.shoot(kTerminalPageUrl, Scale::kStaffPosSize, props), name + "_2048x1536");
    bench.keep(bench.shoot(kTerminalPageUrl, kTerminalShotSmall, props), name + "_1024x768");
    bench.context().i18n().load(languages[tab]);
    bench.keep(bench.shoot(kTerminalPageUrl, kTerminalShotSmall, props), name + "_" + languages[tab] + "_1024x768");
    // The language belongs to the shared context; left as it was, the next tab's first two shots
    // would not be in English.
    bench.context().i18n().load("en_US");
  }
  for (const bool masked : {true, false}) {
    const QVariantMap key{{"label", "Google API Key"}, {"value", "AIza-sample-key"}, {"masked", masked},
                          {"width", 1024}};
    bench.keep(bench.shoot(kTerminalKeyUrl, Scale::kStaffPosSize, key),
               QString("TerminalSettingsKey_%1_2048x1536").arg(masked ? "masked" : "shown"));
  }
}

}  // namespace
}  // namespace kelth

// Screenshots of the card-order hub and the gift-card page for review, on
// the stand-ins' sample data: the hub with every button and with none, the
// gift-card tab with a known and a new card, the order history, the card
// history dialog, the card-number popup and a history order's preview, at
// the design size and 1024x768 in English and Spanish (and Chinese).

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/card_order_wiring.h"
#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_service.h"
#include "services/store/store_data.h"
#include "standin/cloud_standin.h"
#include "standin/sample_card_orders.h"
#include "standin/sample_store_data.h"
#include "tests/ui/pos/card_order/gift_card_support.h"
#include "ui/controls/i18n.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/card_order/card_order_hub.h"
#include "ui/pos/card_order/gift_card_history.h"
#include "ui/pos/card_order/gift_card_history_dialog.h"
#include "ui/pos/card_order/gift_card_page.h"
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {


// Sets the four rights that the hub turns into buttons, so its screenshot shows the full set. No
// nickname is needed for that.
Staff allRights() {
  StaffType type;
  type.giftCardSell = type.rewardReload = type.certificateSell = type.createHouseAccount = true;
  StaffStaffType link;
  link.staffType = type;
  Staff s;
  s.permissionsList = {link};
  return s;
}

// Builds the controllers and their data once, then shoots the same seven views for three languages
// and two sizes, 42 images in all. Since the controllers are shared, images of one view differ
// only in language and size. The QML warnings gathered on the way decide the result at the end.
TEST(GiftCardScreens, HubGiftCardTabHistoryAndDialogs) {
  testing::ScreenshotBench bench;
  standin::CloudStandin cloud;
  // listen() gives 0 on failure, and the cloud look-ups below need a working address.
  ASSERT_NE(cloud.listen(), 0);
  cloud.seedSample();
  bench.bed().storage->setCompanyId("c-1001");
  testing::storeSampleBranch(*bench.bed().storage);
  bench.context().storeData()->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
  // The sample's orders are seeded hours before now; just after midnight that
  // is yesterday, outside the day the history shows.
  const DateTime real = DateTime::nowLocal();
  // At 00:30 the clock is moved to 06:00 of the same day, while 14:00 stays as it is. Seeding and
  // the pages' clock must both use this value, or the history would look at another day than the
  // one seeded.
  const DateTime now = real.hour() < 6 ? DateTime::fromFields(real.year(), real.month(), real.day(), 6) : real;
  standin::seedGiftCardOrders(bench.bed().server.store(), now);
  QStringList warnings;
  // Connected before a page is loaded, so warnings from the first shot on are caught.
  QObject::connect(&bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });

  CardOrderPageHubController hub(allRights(), nullptr);
  // The hub without staff shows its state with no buttons. Both hubs take a null callback because
  // nothing is pressed.
  CardOrderPageHubController none(std::nullopt, nullptr);

  auto dialogs = std::make_shared<testing::ScriptedGiftCardDialogs>();
  // Starts from the app's own wiring and replaces only what must not be live here: the cloud
  // address, the questions, the alerts and the clock.
  GiftCardPagesDeps deps = giftCardPagesDeps(bench.context());
  deps.cloudHost = cloud.baseUrl().toStdString();
  deps.dialogs = dialogs;
  deps.alerts = std::make_shared<testing::ScriptedDialogs>();
  deps.clock = [now] { return now; };
  CardOrderPageGiftCardController sale(deps);
  // Two calls of addCard use up these queues in step: the known card at 25, then the new card at
  // 50.
  dialogs->numbers = {QString(standin::kSampleKnownGiftCard), QString("7000123412345678")};
  dialogs->amounts = {25.0, 50.0};
  testing::waitFor(sale.orderTab()->addCard());
  // The local server marks every line new; the known card's line is what it
  // would be for a card the cloud holds.
  for (Json& o : bench.bed().server.store().table("cardOrders"))
    for (Json& d : o["detailsList"])
      if (d["cardNumber"] == standin::kSampleKnownGiftCard) {
        // The stored line is changed through references in the server's own table, so copies in
        // the loops above would lose the edit. It is done before the second addCard, so that the
        // order can come back with the change in it.
        d["isNewCard"] = false;
        d["cardBalance"] = 25.0;
      }
  testing::waitFor(sale.orderTab()->addCard());
  // Stops here if a card was not added, since the images would then show the wrong page without
  // failing.
  ASSERT_EQ(sale.orderTab()->lines().size(), 2);

  // A second page opened on tab 1, because one page holds either its order tab or its history tab.
  // Both can then be shot in turn without switching.
  CardOrderPageGiftCardController history(deps, 1);
  testing::waitFor(history.historyTab()->load());
  // The preview below takes orders()[0], so an empty list must stop the test first.
  ASSERT_GE(history.historyTab()->orders().size(), 3u);

  const CloudService cloudService(bench.bed().env(), cloud.baseUrl().toStdString(), cloud.baseUrl().toStdString());
  const GiftCard card = *testing::waitFor(cloudService.getGiftCard(standin::kSampleKnownGiftCard));
  const auto entries = testing::waitFor(cloudService.getGiftCardTransactionHistory(standin::kSampleKnownGiftCard));
  GiftCardHistoryDialogController cardHistory(card, entries, bench.context().translations());
  NumberInputPopupController popup(QString::fromStdString(bench.context().translations()->tr("cardOrderPage.cardNumber")),
                                   NumberInputPopupController::Type::Text, QVariant(), true);
  CardOrderPreviewDeps previewDeps = cardOrderPreviewDeps(bench.context());
  // The preview is given the same shifted clock as the pages, so both agree on what the current
  // time is.
  previewDeps.clock = deps.clock;
  CardOrderPreviewDialogController preview(previewDeps, *history.historyTab()->orders()[0]);

  const auto page = [](const char* name) { return QUrl(QString("qrc:/Kelth/Pos/card_order/%1.qml").arg(name)); };
  for (const char* language : {"en_US", "es-MX", "zh-Hans"}) {
    // A language that fails to load stops the test, because the images would otherwise carry a
    // suffix for a language they do not show.
    ASSERT_TRUE(bench.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bench.keep(bench.shoot(page("CardOrderPageHub"), size, testing::withController(&hub)), "CardOrderHub" + suffix);
      bench.keep(bench.shoot(page("CardOrderPageHub"), size, testing::withController(&none)),
                 "CardOrderHub_none" + suffix);
      bench.keep(bench.shoot(page("CardOrderPageGiftCard"), size, testing::withController(&sale)),
                 "GiftCardTab" + suffix);
      bench.keep(bench.shoot(page("CardOrderPageGiftCard"), size, testing::withController(&history)),
                 "GiftCardHistoryTab" + suffix);
      bench.keep(bench.shootDialog(page("GiftCardHistoryDialog"), size, testing::withController(&cardHistory)),
                 "GiftCardHistoryDialog" + suffix);
      // historyButton is a property of the QML file and not of the controller, so it is passed
      // beside it.
      bench.keep(bench.shootDialog(page("GiftCardNumberPopup"), size,
                                   testing::withController(&popup, {{"historyButton", true}})),
                 "GiftCardNumberPopup" + suffix);
      bench.keep(bench.shootDialog(QUrl("qrc:/Kelth/Pos/payment/card_order/CardOrderPreviewDialog.qml"), size,
                                   testing::withController(&preview)),
                 "GiftCardHistoryPreview" + suffix);
    }
  }
  bench.context().i18n().load("en_US");
  // Runs the deletions still pending from the shots, so that warnings raised while QML objects are
  // torn down are counted by the check below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

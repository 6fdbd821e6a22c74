// Screenshots of the membership card order for review, against the cloud
// stand-in's sample members: the details panel, the history tab, the redeem
// dialog with a choice and both result layouts, at the design size and
// 1024x768 in English, Chinese and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QThread>

#include "app/membership_wiring.h"
#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "standin/cloud_standin.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/pos/card_order/membership_card_order.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// The stand-in answers on this thread's event loop.
bool waitForRows(const CardOrderMembershipHistoryController& history) {
  for (int i = 0; i < 500 && history.rowTexts().empty(); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  // A history without entries and a timeout both give false, so the chosen member must have
  // history.
  return !history.rowTexts().empty();
}

TEST(MembershipCardOrderScreens, DetailsHistoryAndRedeemDialogs) {
  standin::CloudStandin cloud;
  ASSERT_NE(cloud.listen(), 0);
  cloud.seedSample();
  cloud.seedLoyaltySample();
  testing::ScreenshotBench bench;
  bench.bed().storage->setCompanyId("c-1001");
  testing::storeSampleBranch(*bench.bed().storage);
  QStringList warnings;
  QObject::connect(&bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  // Two page controllers are built, one left on the details and one on the history, so no shot
  // depends on switching tabs. The fixed clock keeps dates equal from run to run.
  const auto make = [&] {
    MembershipCardOrderDeps d = membershipCardOrderDeps(bench.context());
    d.cloudHost = cloud.baseUrl().toStdString();
    d.clock = [] { return DateTime::fromFields(2026, 3, 14, 18, 5); };
    return std::make_unique<CardOrderPageMembershipController>(std::move(d), std::string("cu-loyalty-1"));
  };
  auto details = make();
  testing::waitFor(details->initState());
  ASSERT_TRUE(details->hasMember());
  auto history = make();
  testing::waitFor(history->initState());
  // The tab is chosen after the lookup because the page has no history controller until a member
  // is known.
  history->selectTab(1);
  ASSERT_NE(history->history(), nullptr);
  ASSERT_TRUE(waitForRows(*history->history()));

  RewardSetting setting;
  setting.rewardCredits = {{"rc-1", "$5 off", 5.0, 100}, {"rc-2", "$12.50 credit", 12.5, 220},
                           {"rc-3", "Free dessert", 6.25, 60}};
  // One "$5 off" and two desserts cost 100 + 2 x 60 = 220 of the 1250 points, which leaves the
  // 1030 shown in the success layout. Their credit is 5 + 2 x 6.25 = 17.50.
  MembershipRedeemDialogController redeem(1250, setting, {});
  redeem.increase(0);
  redeem.increase(2);
  redeem.increase(2);
  CustomerMembership after;
  after.points = 1030;
  after.prepaidAmt = 66.25;
  MembershipRedeemResultController success(true, after);
  MembershipRedeemResultController failed(false, std::nullopt);

  const QUrl page("qrc:/Kelth/Pos/card_order/CardOrderPageMembership.qml");
  const QUrl redeemQml("qrc:/Kelth/Pos/card_order/MembershipRedeemDialog.qml");
  const QUrl resultQml("qrc:/Kelth/Pos/card_order/MembershipRedeemResultDialog.qml");
  // Three languages at two sizes with five shots each make 30 pictures. The suffix keeps their
  // names apart.
  for (const char* language : {"en_US", "zh-Hans", "es-MX"}) {
    // The same controllers serve each language, so the translations must be loaded before the
    // shots are taken.
    ASSERT_TRUE(bench.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bench.keep(bench.shoot(page, size, testing::withController(details.get())), "MembershipDetails" + suffix);
      bench.keep(bench.shoot(page, size, testing::withController(history.get())), "MembershipHistory" + suffix);
      bench.keep(bench.shootDialog(redeemQml, size, testing::withController(&redeem)), "MembershipRedeem" + suffix);
      bench.keep(bench.shootDialog(resultQml, size, testing::withController(&success)),
                 "MembershipRedeemSuccess" + suffix);
      bench.keep(bench.shootDialog(resultQml, size, testing::withController(&failed)),
                 "MembershipRedeemFailed" + suffix);
    }
  }
  bench.context().i18n().load("en_US");
  // Carries out pending deleteLater calls now, so that a QML warning raised while objects are torn
  // down is in the list before it is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

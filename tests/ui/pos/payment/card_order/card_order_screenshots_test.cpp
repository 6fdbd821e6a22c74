// Screenshots of the card-order preview dialog for review: a paid card order
// with tips and two payments under the PAID stamp, and a void one under the
// VOID stamp, at the design size and 1024x768 in English and Chinese.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/controls/i18n.h"
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// Renders the preview dialog as pictures and fails on any QML warning raised on the way. One
// sample order is built twice, as paid and as void, and each gets its own controller, which is
// reused for every language and window size. The language has to be loaded before a shot, as the
// texts are drawn from it.
CardOrder sampleCardOrder(std::string status) {
  CardOrder o;
  o.id = "co-12";
  o.cardOrderType = "gift card";
  o.createdBy = "Manager";
  o.orderStatus = std::move(status);
  o.created = DateTime::fromFields(2026, 3, 14, 18, 5);
  for (auto [number, total] : {std::pair{"6000 1111 2222 3333", 50.0}, std::pair{"6000 4444 5555 6666", 1250.0},
                               std::pair{"6000 7777 8888 9999", 10.5}}) {
    auto line = std::make_shared<CardOrderDetail>();
    line->displayedCardNumber = number;
    line->totalAmount = total;
    o.detailsList.push_back(line);
  }
  // The figures agree with each other: 50 + 1,250 + 10.50 = 1,310.50, plus 5 in tips gives
  // 1,315.50, which the two payments of 1,000 and 315.50 cover.
  o.subtotalAmount = 1310.5;
  o.tipsAmount = 5;
  o.totalAmount = 1315.5;
  o.paymentList = {testing::tenderOf("cash", 1000), testing::tenderOf("credit card", 315.5)};
  return o;
}

TEST(CardOrderScreens, PreviewDialogWithItsStamps) {
  testing::ScreenshotBench bench;
  QStringList warnings;
  QObject::connect(&bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  CardOrderPreviewDeps deps;
  // Under two hours after the sample's creation, so the paid order still shows its void button,
  // and the pictures do not change with the day they are taken.
  deps.clock = [] { return DateTime::fromFields(2026, 3, 14, 20, 0); };
  CardOrderPreviewDialogController paid(deps, sampleCardOrder("paid"));
  CardOrderPreviewDialogController voided(deps, sampleCardOrder("void"));
  const QUrl qml("qrc:/Kelth/Pos/payment/card_order/CardOrderPreviewDialog.qml");
  for (const char* language : {"en_US", "zh-Hans", "es-MX"}) {
    ASSERT_TRUE(bench.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bench.keep(bench.shootDialog(qml, size, testing::withController(&paid)), "CardOrderPreviewDialog_paid" + suffix);
      bench.keep(bench.shootDialog(qml, size, testing::withController(&voided)), "CardOrderPreviewDialog_void" + suffix);
    }
  }
  bench.context().i18n().load("en_US");
  // Runs the pending deleteLater() calls now, so that warnings raised while the dialogs are torn
  // down are still collected before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

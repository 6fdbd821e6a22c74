// The customer panel offscreen against the stand-ins: a delivery panel with
// a found customer and its suggestions open, and with the map over the
// search column, at the design size and at 1024x768 in English and Chinese.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "tests/ui/support/screenshot_support.h"
#include "app/window_context.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "tests/ui/pos/customer_panel/customer_panel_support.h"

namespace kelth {
namespace {


// One panel goes through two states in order, with eight images in all: the suggestion list in
// English and Chinese, then the map in English and Spanish, each at both sizes. The same
// controller feeds each shot, so a shot shows whatever the steps before it left in the panel.
TEST(CustomerPanelScreenshots, SuggestionsAndMap) {
  testing::PanelBed bed;
  QStringList warnings;
  // Collects QML warnings from all shots into one list, checked only at the end, so a binding
  // error fails the test after the images are kept.
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  bed.cloud.addCustomer(testing::panelCustomer(
      "c-1", "Annabel", "6035550100",
      Json::array({Json{{"street", "9 Pleasant St"}, {"city", "Portsmouth"}, {"state", "NH"}, {"postalCode", "03801"},
                        {"index", 0}}})));
  bed.cloud.addCustomer(testing::panelCustomer("c-2", "Annette", "6035550111"));
  auto panel = bed.open(CustomerInfoEntree::delivery, true);
  // "anne" occurs in Annette but not in Annabel, hence one result. The edit's search waits on a
  // timer, which has to be fired by hand.
  panel->editKeyword("anne");
  bed.fireTimers();
  ASSERT_TRUE(testing::waitUntil([&] { return panel->resultList().size() == 1; }));
  // "ann" matches both names, giving two rows; this search is run directly, without the timer.
  testing::runTask(panel->searchCustomers("ann"));
  ASSERT_EQ(panel->resultList().size(), 2u);
  panel->selectResult(0);
  testing::runTask(panel->fetchSuggestions("25 Market"));
  ASSERT_TRUE(panel->suggestionsShown());
  const QUrl page("qrc:/Kelth/Pos/customer_panel/CustomerInfo.qml");
  for (const char* language : {"en_US", "zh-Hans"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shoot(page, size, testing::withController(panel.get())),
                     QString("CustomerInfo_suggestions_%1_%2").arg(language, testing::sizeName(size)));
  }
  // The suggestion shots must be finished by now, because this picks the first entry of that list
  // before the map is opened.
  panel->chooseSuggestion(0);
  testing::runTask(panel->onOpenMap());
  ASSERT_TRUE(panel->mapOpen());
  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shoot(page, size, testing::withController(panel.get())),
                     QString("CustomerInfo_map_%1_%2").arg(language, testing::sizeName(size)));
  }
  bed.context().i18n().load("en_US");
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

// The customer page offscreen against the stand-ins: the list as a grid and
// as a list beside a customer with two phones and two addresses, at the
// design size and at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/window_context.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "tests/ui/pos/customer_page/customer_page_support.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;

TEST(CustomerPageScreenshots, GridListAndTheForm) {
  testing::PageBed bed;
  QStringList warnings;
  // Warnings are collected from before the page opens until the last shot, so a binding error in
  // any language, view or size fails the test at the end.
  QObject::connect(&bed.panel.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  bed.cloud().seedSample();
  // The phones run from 6035550110 to 6035550115, ten digits each, and the long street names put
  // the tiles' text layout to the test.
  for (int i = 0; i < 6; ++i)
    bed.cloud().addCustomer(testing::panelCustomer("c-" + std::to_string(i), "Customer" + std::to_string(i),
                                                   "60355501" + std::to_string(10 + i),
                                                   Json::array({testing::pageAddress(std::to_string(i + 1) + " Long Harbour View Road", 0)})));
  auto page = bed.open();
  // The customer is picked by id, so the test does not depend on where the list puts it.
  for (std::size_t i = 0; i < page->customerList().size(); ++i)
    if (page->customerList()[i]->id == "cu-sample-3") page->selectCustomer(int(i));
  ASSERT_TRUE(testing::waitUntil([&] { return page->form()->existed(); }));
  bed.settle();
  // These counts guard the pictures: without two phones and two addresses the shots would lack the
  // rows they are meant to show.
  ASSERT_EQ(page->form()->phoneCount(), 2);
  ASSERT_EQ(page->form()->addressBlock()->count(), 2);
  const QUrl url("qrc:/Kelth/Pos/customer_page/CustomerPage.qml");
  // Two languages, two views and two sizes give eight pictures.
  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(bed.panel.context().i18n().load(language));
    for (bool grid : {true, false}) {
      // toggleView() only flips, so the current view is compared first. The second language starts
      // in the list view that the first one ended with.
      if (page->gridView() != grid) page->toggleView();
      for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
        bed.panel.bench.keep(bed.panel.bench.shoot(url, size, testing::withController(page.get())),
                             QString("CustomerPage_%1_%2_%3").arg(grid ? "grid" : "list", language, testing::sizeName(size)));
    }
  }
  bed.panel.context().i18n().load("en_US");
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

// The customer panel in the real window: a delivery panel searches the
// typed phone in the cloud stand-in, a tile fills the fields, the card scan
// popup (a body dialog) answers an unknown card with the information alert,
// the street offers the map stand-in's suggestions, the map opens with the
// directions link and closes with "Cancel", and the order action opens the
// order-taking screen. Screenshots of the panel with its suggestions and
// with the map over the search column.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "services/holders/holders.h"
#include "standin/cloud_standin.h"
#include "standin/map_standin.h"
#include "tests/ui/pos/customer_panel/customer_panel_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class CustomerPanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    ASSERT_NE(maps.listen(), 0);
    cloud.addCustomer(testing::panelCustomer("c-1", "Ann", "6035550100"));
    bed.shell().bed.storage->setCompanyId("c-1001");
    auto& d = bed.shell().deps;
    d.backOfficeHost = cloud.baseUrl().toStdString();
    d.map.webService = maps.baseUrl().toStdString();
    d.map.site = maps.baseUrl().toStdString();
    d.placeSuggestionKey = "place-key";
    ASSERT_TRUE(bed.open());
  }
  // A field's own text input: the text typed and shown.
  QQuickItem* inputOf(const QString& name) {
    QQuickItem* field = bed.find(name);
    return field ? field->findChild<QQuickItem*>("inputTextFieldInput") : nullptr;
  }
  QString fieldText(const QString& name) {
    QQuickItem* input = inputOf(name);
    return input ? input->property("text").toString() : QString();
  }
  void typeInto(const QString& name, const QString& keys) {
    ASSERT_TRUE(bed.typeInto(inputOf(name), keys)) << name.toStdString();
  }

  standin::CloudStandin cloud;
  standin::MapStandin maps;
  WindowTestBed bed;
};

TEST_F(CustomerPanelWindow, SearchScanSuggestMapAndOrder) {
  CustomerInfoArgs args;
  args.entree = CustomerInfoEntree::delivery;
  args.createNewOrder = true;
  args.orderType = "delivery";
  ASSERT_TRUE(bed.shell().nav().push("/customer-info", QVariant::fromValue(args)));
  ASSERT_TRUE(bed.waitForPage("CustomerInfo"));

  typeInto("customerField_phone", "6035550100");
  ASSERT_TRUE(bed.waitFor([&] { return fieldText("customerField_phone") == "603-555-0100"; }))
      << fieldText("customerField_phone").toStdString();
  bed.advance(1000ms);
  ASSERT_TRUE(bed.waitFor("customerTile_0"));
  EXPECT_TRUE(bed.textsOf("customerTile_0").contains("Ann Lane"));
  ASSERT_TRUE(bed.tap("customerTile_0"));
  ASSERT_TRUE(bed.waitFor([&] { return fieldText("customerField_firstName") == "Ann"; }));
  ASSERT_TRUE(bed.waitFor("customerOrderHistory"));

  // The scan popup in the window's dialog layer; an unknown card closes it
  // and the information alert follows.
  ASSERT_TRUE(bed.tap("customerScanCard"));
  ASSERT_TRUE(bed.waitFor("CustomerPageScanPopup"));
  ASSERT_TRUE(bed.tap("scanPopupField"));
  bed.type("NOPE");
  ASSERT_TRUE(bed.tap("scanPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("CustomerPageScanPopup"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("Customer not found"));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
  EXPECT_TRUE(fieldText("customerField_firstName") == "Ann");  // the selection stays

  typeInto("customerField_street", "25 Market");
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitFor("customerSuggestion_0"));
  bed.shoot("CustomerInfo_suggestions");
  ASSERT_TRUE(bed.tap("customerSuggestion_0"));
  ASSERT_TRUE(bed.waitGone("customerSuggestion_0"));
  EXPECT_TRUE(fieldText("customerField_street") == "25 Market St ");

  ASSERT_TRUE(bed.tap("customerOpenMap"));
  ASSERT_TRUE(bed.waitFor("customerTravel_walking"));
  EXPECT_TRUE(bed.textsOf("customerMapLink").contains("/maps/dir/?api=1"));
  ASSERT_TRUE(bed.tap("customerTravel_walking"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("customerMapLink").contains("travelmode=walking"); }));
  bed.shoot("CustomerInfo_map");
  ASSERT_TRUE(bed.tap("customerMapCancel"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.shell().context->holders()->customerAddressMap.value().toggleMap; }));

  ASSERT_TRUE(bed.tap("customerOrder"));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

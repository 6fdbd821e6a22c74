// The customer page in the real window against the cloud and map stand-ins:
// a tile loads its customer into the form, a name typed and a phone entered
// on the number popup are saved at once with the success alert, an address
// card opens the map over the list, the scan popup answers an unknown card,
// the list view picks another customer and "New Customer" empties the form.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "services/holders/holders.h"
#include "standin/cloud_standin.h"
#include "standin/map_standin.h"
#include "tests/ui/pos/customer_page/customer_page_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class CustomerPageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    ASSERT_NE(maps.listen(), 0);
    cloud.addCustomer(testing::panelCustomer("c-1", "Ann", "6035550100",
                                             Json::array({testing::pageAddress("9 Pleasant St", 0)})));
    cloud.addCustomer(testing::panelCustomer("c-2", "Bo", "6175550199"));
    bed.shell().bed.storage->setCompanyId("c-1001");
    auto& d = bed.shell().deps;
    d.backOfficeHost = cloud.baseUrl().toStdString();
    d.map.webService = maps.baseUrl().toStdString();
    d.map.site = maps.baseUrl().toStdString();
    ASSERT_TRUE(bed.open());
  }
  QQuickItem* inputOf(const QString& name) {
    QQuickItem* field = bed.find(name);
    return field ? field->findChild<QQuickItem*>("formTextInput") : nullptr;
  }
  QString fieldText(const QString& name) {
    QQuickItem* input = inputOf(name);
    return input ? input->property("text").toString() : QString();
  }
  void typeInto(const QString& name, const QString& keys) {
    ASSERT_TRUE(bed.typeInto(inputOf(name), keys)) << name.toStdString();
  }
  bool cloudGot(const std::string& method, const std::string& path, std::size_t n) {
    return bed.waitFor([&] {
      std::size_t seen = 0;
      for (const auto& r : cloud.requests()) seen += r.method == method && r.path == path ? 1 : 0;
      return seen >= n;
    });
  }

  standin::CloudStandin cloud;
  standin::MapStandin maps;
  WindowTestBed bed;
};

TEST_F(CustomerPageWindow, PickEditSaveMapScanAndNewCustomer) {
  ASSERT_TRUE(bed.shell().nav().push("/customer"));
  ASSERT_TRUE(bed.waitForPage("CustomerPage"));
  bed.advance(0ms);
  ASSERT_TRUE(bed.waitFor("customerPageTile_1"));
  ASSERT_TRUE(bed.waitFor("customerPageField_fName"));
  EXPECT_TRUE(bed.textsOf("customerPageTile_0").contains("603-555-0100"));

  ASSERT_TRUE(bed.tap("customerPageTile_0"));
  ASSERT_TRUE(bed.waitFor([&] { return fieldText("customerPageField_fName") == "Ann"; }));
  ASSERT_TRUE(bed.waitFor("customerPageAddressCard_0"));
  EXPECT_TRUE(fieldText("customerPageStreet_0") == "9 Pleasant St");

  // A last name typed and a phone entered on the number popup, saved at once.
  typeInto("customerPageField_lName", " Jr");
  ASSERT_TRUE(bed.tap("customerPagePhone_0"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(bed.tap("numberKey_backspace"));
  for (QChar digit : QString("6035550111")) ASSERT_TRUE(bed.tap(QString("numberKey_") + digit));
  EXPECT_TRUE(bed.textsOf("numberPopupText").contains("603-555-0111"));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("customerPagePhone_0") == "603-555-0111"; }));
  ASSERT_TRUE(bed.tap("customerPageSave"));
  bed.advance(300ms);
  ASSERT_TRUE(cloudGot("PUT", "/api/v1/customers/c-1", 1));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("Save"));
  EXPECT_EQ(cloud.customer("c-1").value()["lName"], "Lane Jr");
  EXPECT_EQ(cloud.customer("c-1").value()["phoneNumbers"][0]["phone"], "6035550111");
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));

  // The map icon opens the map over the list; "Cancel" closes it.
  ASSERT_TRUE(bed.tap("customerPageOpenMap_0"));
  ASSERT_TRUE(bed.waitFor("CustomerPageMap"));
  EXPECT_TRUE(bed.textsOf("customerMapLink").contains("/maps/")) << bed.textsOf("customerMapLink").toStdString();
  ASSERT_TRUE(bed.tap("customerMapCancel"));
  ASSERT_TRUE(bed.waitGone("CustomerPageMap"));

  // The scan popup in the window's dialog layer: an unknown card.
  ASSERT_TRUE(bed.tap("customerPageScanCard"));
  ASSERT_TRUE(bed.waitFor("CustomerPageScanPopup"));
  ASSERT_TRUE(bed.tap("scanPopupField"));
  bed.type("NOPE");
  ASSERT_TRUE(bed.tap("scanPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("CustomerPageScanPopup"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("Customer not found"));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));

  // The list view picks the other customer; a new customer empties the form.
  // The phone entered searched the list by it; a typed name finds the other.
  ASSERT_TRUE(bed.tap("customerPageViewToggle"));
  ASSERT_TRUE(bed.waitFor("customerPageRow_0"));
  EXPECT_EQ(bed.find("customerPageRow_1"), nullptr);
  QQuickItem* search = bed.find("customerPageSearch")->findChild<QQuickItem*>("inputTextFieldInput");
  ASSERT_TRUE(bed.tap(search));
  bed.type("Bo");
  bed.advance(500ms);
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("customerPageRow_0").contains("Bo"); }));
  ASSERT_TRUE(bed.tap("customerPageRow_0"));
  ASSERT_TRUE(bed.waitFor([&] { return fieldText("customerPageField_fName") == "Bo"; }));
  ASSERT_TRUE(bed.tap("customerPageNewCustomer"));
  ASSERT_TRUE(bed.waitFor([&] { return fieldText("customerPageField_fName").isEmpty(); }));
  EXPECT_EQ(bed.find("customerPageAddressCard_0"), nullptr);
  bed.shoot("CustomerPage_newCustomer");
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

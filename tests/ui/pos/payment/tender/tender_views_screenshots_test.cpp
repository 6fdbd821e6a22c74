// Screenshots of the four tender views in the payment page for review,
// against the stand-in's sample store and the cloud stand-in's
// certificates, at 2048x1536 and 1024x768 in English, Chinese and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "tests/ui/support/screenshot_support.h"
#include "app/payment_wiring.h"
#include "app/window_context.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "standin/cloud_standin.h"
#include "support/scripted_rights_gate.h"
#include "ui/controls/i18n.h"
#include "ui/controls/number_keys.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/payment/tender/tender_view_controllers.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Opens one order that already holds two vouchers, then opens tender types 2, 4, 6 and 12 in turn
// on a single payment page controller and renders the page in three languages at two sizes, 24
// images in total. Every round runs in the same order: queue a rights answer, open the tender,
// bring its view to a state worth showing, shoot, and close it again. QML warnings collect in one
// list across the whole run, and a single one fails the test at the end.
TEST(TenderViewScreens, VoucherCertificateCouponAndEbt) {
  ColumnBed bed;
  QStringList warnings;
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  standin::CloudStandin cloud;
  ASSERT_NE(cloud.listen(), 0);
  const auto branch = StoredRecords(*bed.context().storage()).branch();
  ASSERT_TRUE(branch && branch->companyID);
  // Set before the certificate view opens, because the wait in the loop expects exactly these two
  // rows.
  cloud.setCertificates(*branch->companyID, {{{"id", 7}, {"name", "Ten dollar certificate"}, {"amt", 10.0}, {"qty", 2}},
                                             {{"id", 9}, {"name", "Twenty"}, {"amt", 20.0}}});
  Json order = testing::sampleOrderJson();
  order["sequenceNumber"] = 1;
  order["createdTimeForDisplay"] = order["created"];
  order["orderNumber"] = "1024";
  order["paymentList"] = Json::array({{{"paymentType", "voucher"}, {"paymentTypeNote", "VCH-1001"}, {"paidAmount", 10.0}},
                                      {{"paymentType", "voucher"}, {"paymentTypeNote", "VCH-2002"}, {"paidAmount", 5.5}}});
  bed.openOrder(order);
  PaymentPageDeps deps = paymentPageDeps(bed.context());
  deps.method.cloudHost = cloud.baseUrl().toStdString();
  testing::ScriptedRightsGate gate;
  deps.method.gate = &gate;
  PaymentPageController page(deps);
  ASSERT_TRUE(testing::waitFor(page.load()));
  PaymentMethodController& method = *page.method();
  const QUrl pageQml("qrc:/Kelth/Pos/payment/PaymentPage.qml");

  for (const auto& [type, name] : std::vector<std::pair<int, QString>>{
           {2, "VoucherView"}, {4, "CertificateView"}, {6, "CouponView"}, {12, "EbtView"}}) {
    Staff s;
    s.firstName = "Mia";
    gate.answers.push_back(Authorisation{true, s});
    ASSERT_TRUE(testing::waitFor(method.tender(type)));
    ASSERT_NE(method.tenderController(), nullptr) << type;
    // The list arrives from the cloud after the view has opened, so a shot taken without this wait
    // could show an empty table.
    if (auto* certificates = qobject_cast<CertificateViewController*>(method.tenderController()))
      ASSERT_TRUE(testing::waitUntil([&] { return certificates->rows().size() == 2; }));
    if (auto* coupon = qobject_cast<CouponViewController*>(method.tenderController())) {
      coupon->_numberPadOnClicked(KeyPads::digitKey("1"));
      coupon->_numberPadOnClicked(KeyPads::digitKey("5"));
    }
    for (const char* language : {"en_US", "zh-Hans", "es-MX"}) {
      ASSERT_TRUE(bed.context().i18n().load(language));
      for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
        // Names come out as CouponView_zh-Hans_ followed by the size's name, so no two shots share
        // one.
        bed.bench.keep(bed.bench.shoot(pageQml, size, testing::withController(&page)),
                       name + QString("_%1_%2").arg(language, testing::sizeName(size)));
      }
    }
    // The language loop ends on es-MX; going back to English lets the next tender open as the
    // first one did.
    bed.context().i18n().load("en_US");
    method.cancelTenderView();
  }
  // Runs pending deletions while the list can still record a warning they raise.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

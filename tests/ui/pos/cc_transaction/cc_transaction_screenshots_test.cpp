// Screenshots of the gift-certificate page, the card-transaction page with
// its tip keypad and the batch summary for review, over the stand-ins'
// sample data, at the design size and 1024x768 in English and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/card_transaction_wiring.h"
#include "app/window_context.h"
#include "records/catalog/data.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "standin/routes/payment_store.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/pos/card_order/certificate_page.h"
#include "ui/pos/cc_transaction/cc_transaction_page.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// The rights sit on the staff type inside the permission link, so the type is filled first and
// copied into the link, then the link into the staff record.
Staff manager() {
  StaffType type;
  type.tipAdjust = true;
  type.viewAllTransactions = true;
  StaffStaffType link;
  link.staffType = type;
  Staff s;
  s.nickName = "Mia";
  s.permissionsList = {link};
  return s;
}

class CardTransactionScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same sample data goes to the server's table and into the window's cache, and the staff
    // member is set directly, so the tests need neither a store load nor a sign-in.
    bench.bed().server.store().table("data") = standin::sampleStoreData();
    bench.context().storeData()->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
    bench.context().staffServiceProvider()->setStaff(manager());
    standin::payment::seedCardTransactions(bench.bed().server.store(), DateTime::fromFields(2026, 3, 14, 18, 5));
    QObject::connect(&bench.engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
      for (const auto& e : errors) warnings << e.toString();
    });
  }
  // The loop below ends in Spanish, so English is loaded again. Deferred deletions run before the
  // check, so that a QML warning raised while an item is destroyed still fails the test.
  void TearDown() override {
    bench.context().i18n().load("en_US");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
  }
  // Calls shoot four times, both sizes in English and then both in Spanish. The language code goes
  // into the suffix as written, so "en_US" gives names starting "_en_US_". A language that fails
  // to load ends the loop.
  template <class F>
  void eachLanguageAndSize(F shoot) {
    for (const char* language : {"en_US", "es-MX"}) {
      ASSERT_TRUE(bench.context().i18n().load(language));
      for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
        shoot(size, QString("_%1_%2").arg(language, testing::sizeName(size)));
    }
  }

  testing::ScreenshotBench bench;
  QStringList warnings;
};

TEST_F(CardTransactionScreens, TheCertificatePageWithLinesTipsAndAPayment) {
  CertificatePageDeps deps = certificatePageDeps(bench.context());
  CardOrderPageCertificateController page(deps);
  EXPECT_EQ(page.certificates().size(), 4);
  for (std::int64_t id : {1, 3, 4}) testing::waitFor(page.addCertificate(id));
  testing::waitFor(page.changeQuantity(1));
  // Three certificates were added one after another; the quantity change must alter a line and not
  // add a fourth.
  ASSERT_EQ(page.lines().size(), 3);
  const QUrl qml("qrc:/Kelth/Pos/card_order/CardOrderPageCertificate.qml");
  eachLanguageAndSize([&](QSize size, const QString& suffix) {
    bench.keep(bench.shoot(qml, size, testing::withController(&page)), "CardOrderPageCertificate" + suffix);
  });
}

TEST_F(CardTransactionScreens, TheTransactionPageWithTheKeypadAndTheBatchSummary) {
  CcTransactionPageDeps deps = ccTransactionPageDeps(bench.context());
  // The notifier's clock stands at the moment the transactions were seeded for, so the pictures
  // don't depend on the day they are taken.
  deps.notifier.now = [] { return DateTime::fromFields(2026, 3, 14, 18, 5); };
  CcTransactionPageController page(deps);
  testing::waitFor(page.open());
  ASSERT_GE(page.sortedRows().size(), 8u);
  ASSERT_TRUE(page.showKeypad());
  // The second row is selected before the key is pressed, so the pictures show a selected row with
  // a tip being typed.
  testing::waitFor(page.select(page.sortedRows().at(1)));
  page.pressKey("5");
  ASSERT_GE(BatchSummaryViewController(page.notifier().getSummary(), "Mia", nullptr).groups().size(), 3);
  const QUrl qml("qrc:/Kelth/Pos/cc_transaction/CcTransactionPage.qml");
  const QUrl dialog("qrc:/Kelth/Pos/cc_transaction/BatchSummaryDialog.qml");
  eachLanguageAndSize([&](QSize size, const QString& suffix) {
    bench.keep(bench.shoot(qml, size, testing::withController(&page)), "CcTransactionPage" + suffix);
    // The view takes its language when it is constructed, so a new one is built for each shot,
    // after the loop has loaded the language.
    BatchSummaryViewController summary(page.notifier().getSummary(), "Mia", nullptr,
                                       bench.context().translations()->language());
    bench.keep(bench.shootDialog(dialog, size, testing::withController(&summary)), "BatchSummaryDialog" + suffix);
  });
}

}  // namespace
}  // namespace kelth

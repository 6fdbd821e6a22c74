// The customer form with its membership and house-account blocks, the
// member-card dialog, and the house-account card order's details and
// history, offscreen with the stand-ins' sample data, at the design size and
// at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/window_context.h"
#include "tests/ui/pos/card_order/house_account_order_support.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "tests/ui/pos/customer_page/customer_blocks_support.h"
#include "ui/pos/customer_page/customer_house_account_block.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;

// Calls shoot four times, both sizes in one language before the next language is loaded. It
// returns void because ASSERT_TRUE needs that. A failed load leaves only this helper, so the
// caller carries on without the remaining pictures.
template <class Shoot>
void inBothLanguagesAndSizes(I18n& i18n, Shoot shoot) {
  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(i18n.load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) shoot(QString(language), size);
  }
  // The last round loaded es-MX, so English is put back for whatever the caller does next.
  i18n.load("en_US");
}

// One page and one dialog serve all four rounds, so only the language and the size change between
// pictures.
TEST(CustomerBlocksScreenshots, TheFormWithBothBlocksAndTheMemberCardDialog) {
  testing::PageBed bed;
  QStringList warnings;
  // Connected before the page is opened and shot, so that warnings from the first load of the QML
  // are collected too. One warning in any round fails the test at its end.
  QObject::connect(&bed.panel.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  bed.cloud().seedSample();
  auto page = bed.open();
  // The customer is found by id, so the order of the sample list does not matter. If the id is
  // missing, the wait below fails.
  for (std::size_t i = 0; i < page->customerList().size(); ++i)
    if (page->customerList()[i]->id == "cu-sample-1") page->selectCustomer(int(i));
  // Member and account must both have arrived, or a block would be pictured without its rows.
  ASSERT_TRUE(testing::waitUntil([&] {
    return page->form()->existed() && page->form()->membership()->member() && page->form()->houseAccount()->hasAccount();
  }));
  bed.settle();
  Debouncer debouncer(bed.timers);
  UpdateMemberCardController dialog(debouncer);
  // Only fills the field for the picture. Nothing is confirmed, as onUpdateCardNumber() is not
  // called.
  dialog.setText("7000123455");
  inBothLanguagesAndSizes(bed.panel.context().i18n(), [&](const QString& language, QSize size) {
    bed.panel.bench.keep(bed.panel.bench.shoot(QUrl("qrc:/Kelth/Pos/customer_page/CustomerPage.qml"), size,
                                               testing::withController(page.get())),
                         QString("CustomerBlocks_form_%1_%2").arg(language, testing::sizeName(size)));
    bed.panel.bench.keep(bed.panel.bench.shootDialog(QUrl("qrc:/Kelth/Pos/customer_page/CustomerPageUpdateMemberCard.qml"),
                                                     size, testing::withController(&dialog)),
                         QString("CustomerBlocks_memberCard_%1_%2").arg(language, testing::sizeName(size)));
  });
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// The phone number is queued before open(), and nothing else is done before the wait for the
// account, so opening the page is what uses it.
TEST(HouseAccountOrderScreenshots, DetailsAndHistory) {
  testing::HouseAccountOrderBed bed;
  QStringList warnings;
  QObject::connect(&bed.panel.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  bed.now = DateTime::nowLocal();  // the sample history is dated from today
  bed.panel.cloud.seedSample();
  bed.dialogs->numbers = {QString("555-123-0001")};  // the holder's phone
  auto page = bed.open();
  ASSERT_TRUE(testing::waitUntil([&] { return page->details()->hasAccount(); }));
  const QUrl url("qrc:/Kelth/Pos/card_order/CardOrderPageHouseAccount.qml");
  inBothLanguagesAndSizes(bed.panel.context().i18n(), [&](const QString& language, QSize size) {
    // The round before ended on the history tab, so each round has to go back to the details
    // first.
    page->chooseTab(0);
    bed.settle();
    bed.panel.bench.keep(bed.panel.bench.shoot(url, size, testing::withController(page.get())),
                         QString("HouseAccountOrder_details_%1_%2").arg(language, testing::sizeName(size)));
    page->chooseTab(1);
    // The history is checked for null before its rows are counted. A failure here leaves only this
    // lambda: the history picture is skipped and the next round still runs.
    ASSERT_TRUE(testing::waitUntil([&] { return page->history() && page->history()->table().size() == 4; }));
    bed.panel.bench.keep(bed.panel.bench.shoot(url, size, testing::withController(page.get())),
                         QString("HouseAccountOrder_history_%1_%2").arg(language, testing::sizeName(size)));
  });
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth

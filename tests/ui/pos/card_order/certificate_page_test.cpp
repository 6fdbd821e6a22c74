// The gift-certificate page against the stand-in local server with the
// sample store's certificates: adding selects the new last line, the
// quantity caps and entries, removal and the selection after it, pay, the
// tips row and a create that gives no card order.

#include <gtest/gtest.h>

#include <deque>

#include "app/card_transaction_wiring.h"
#include "payments/card_order/card_order_services.h"
#include "ui/pos/card_order/certificate_page.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {


// Answers the quantity question from the front of a queue, and with no value once the queue is
// empty. A test fills `quantities` before the call that asks.
class ScriptedCertificateDialogs : public CertificatePageDialogs {
 public:
  QCoro::Task<std::optional<std::int64_t>> quantity() override {
    ++asked;
    if (quantities.empty()) co_return std::nullopt;
    auto q = quantities.front();
    quantities.pop_front();
    co_return q;
  }
  void infoAlert(const QString& text) override { alerts.push_back(text); }
  std::deque<std::optional<std::int64_t>> quantities;
  QStringList alerts;
  int asked = 0;
};

// Runs the page on the dependencies of the real shell context. Two are replaced: the dialogs,
// which are scripted, and the payment opening, which copies the card order into `paid`.
class CertificatePage : public ::testing::Test {
 protected:
  // The store is loaded and the member signed in before the page is built. The passcode is Mia's,
  // whose name the create request is later expected to carry.
  void SetUp() override {
    shell.loadStore();
    shell.signIn("1111");
    CertificatePageDeps d = certificatePageDeps(*shell.context);
    d.dialogs = dialogs;
    d.openPayment = [this](const CardOrder& order) { paid.push_back(order); };
    page = std::make_unique<CardOrderPageCertificateController>(std::move(d));
  }
  // Reads through the card order, so it may be called only after an add has succeeded; before that
  // there is no card order to read.
  std::vector<std::int64_t> quantities() const {
    std::vector<std::int64_t> out;
    for (const auto& d : page->cardOrder()->detailsList) out.push_back(d->quantity);
    return out;
  }
  // Looked up by place at the time of the call. A removal shifts the places, so a test that
  // follows one line keeps its id instead.
  std::string lineId(std::size_t i) const { return page->cardOrder()->detailsList.at(i)->id; }
  std::size_t requests(const char* method, const char* path) { return shell.bed.server.requestsTo(method, path).size(); }

  testing::ShellBed shell;
  std::shared_ptr<ScriptedCertificateDialogs> dialogs = std::make_shared<ScriptedCertificateDialogs>();
  std::vector<CardOrder> paid;
  std::unique_ptr<CardOrderPageCertificateController> page;
};

// The first add sends the create and its line, the second reuses the card order: one create for
// two lines. The total goes from $0.00 to 50 + 15 = $65.00.
TEST_F(CertificatePage, AddingCreatesTheCardOrderOnceAndSelectsTheNewLastLine) {
  const QVariantList kinds = page->certificates();
  ASSERT_EQ(kinds.size(), 4);
  EXPECT_EQ(kinds[0].toMap()["name"], "Dinner for Two");
  EXPECT_EQ(kinds[0].toMap()["price"], "$50.00");
  // The empty card order before the first line.
  ASSERT_EQ(page->totals().size(), 2);
  EXPECT_EQ(page->totals()[1].toMap()["amount"], "$0.00");

  testing::waitFor(page->addCertificate(1));
  testing::waitFor(page->addCertificate(2));
  const auto created = shell.bed.server.requestsTo("POST", "/api/cardorder");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].json()["cardOrderType"], "certificate");
  EXPECT_EQ(created[0].json()["staff"], "Mia");
  ASSERT_EQ(page->cardOrder()->detailsList.size(), 2u);
  // Places count from 0, so this is the second line, the one just added.
  EXPECT_EQ(page->selectedId(), lineId(1));
  const QVariantList lines = page->lines();
  EXPECT_FALSE(lines[0].toMap()["selected"].toBool());
  EXPECT_TRUE(lines[1].toMap()["selected"].toBool());
  EXPECT_EQ(lines[1].toMap()["number"], "Lunch Voucher");
  EXPECT_EQ(lines[1].toMap()["amount"], "$15.00");
  EXPECT_EQ(page->totals()[1].toMap()["amount"], "$65.00");
}

// A refused create must leave the page without a card order, since that is what makes the next tap
// create again and not add a line to nothing.
TEST_F(CertificatePage, ACreateThatGivesNoCardOrderStopsBeforeAnyLine) {
  // Holds for one request. The second create gets the server's normal answer, which is why two
  // creates are counted at the end and one line exists.
  shell.bed.server.replyOnce("POST", "/api/cardorder", standin::StandinReply::text("refused", 400));
  testing::waitFor(page->addCertificate(1));
  EXPECT_EQ(requests("POST", "/api/cardorder/detail/certificate"), 0u);
  EXPECT_FALSE(page->cardOrder().has_value());
  // The next tap tries the create again.
  testing::waitFor(page->addCertificate(1));
  EXPECT_EQ(requests("POST", "/api/cardorder"), 2u);
  ASSERT_TRUE(page->cardOrder());
  EXPECT_EQ(page->cardOrder()->detailsList.size(), 1u);
}

// Walks the upper limit by entry and by the plus button: 998 is taken as typed, plus one gives
// 999, and another plus stays at 999.
TEST_F(CertificatePage, QuantitiesAreCappedAt999AndEntriesOfNothingChangeNothing) {
  testing::waitFor(page->addCertificate(1));
  dialogs->quantities = {998};
  testing::waitFor(page->enterQuantity(QString::fromStdString(lineId(0))));
  EXPECT_EQ(quantities(), std::vector<std::int64_t>{998});
  testing::waitFor(page->changeQuantity(1));
  EXPECT_EQ(quantities(), std::vector<std::int64_t>{999});
  testing::waitFor(page->changeQuantity(1));
  EXPECT_EQ(quantities(), std::vector<std::int64_t>{999});
  const auto asks = shell.bed.server.requestsTo("POST", "/api/cardorder/detail/quantity");
  EXPECT_EQ(asks.back().queryValue("quantity"), "999");

  const std::size_t sent = requests("POST", "/api/cardorder/detail/quantity");
  // The loop below uses up 0, -3 and the closed dialog, none of which may send a request. The 1500
  // is left for the entry after it.
  dialogs->quantities = {0, -3, std::nullopt, 1500};
  for (int i = 0; i < 3; ++i) testing::waitFor(page->enterQuantity(QString::fromStdString(lineId(0))));
  EXPECT_EQ(requests("POST", "/api/cardorder/detail/quantity"), sent);
  // Brings the line down to 998 first, so the 1500 has to be cut to 999 and sent. Starting from
  // 999, an ignored entry would look the same.
  testing::waitFor(page->changeQuantity(-1));
  testing::waitFor(page->enterQuantity(QString::fromStdString(lineId(0))));
  EXPECT_EQ(quantities(), std::vector<std::int64_t>{999});
  EXPECT_EQ(shell.bed.server.requestsTo("POST", "/api/cardorder/detail/quantity").back().queryValue("quantity"), "999");

  // Typing selects the line first.
  testing::waitFor(page->addCertificate(2));
  // The second line is selected after its add. Typing 3 for the first must move the selection and
  // change that line, leaving the other at 1.
  dialogs->quantities = {3};
  testing::waitFor(page->enterQuantity(QString::fromStdString(lineId(0))));
  EXPECT_EQ(page->selectedId(), lineId(0));
  EXPECT_EQ(quantities(), (std::vector<std::int64_t>{3, 1}));
}

// Goes from three lines to none through both ways of removing: a quantity set to 0, and a minus on
// a line that stands at 1.
TEST_F(CertificatePage, MinusAtOneAndDeleteRemoveTheLineAndTheLastRemainingOneIsSelected) {
  testing::waitFor(page->addCertificate(1));
  testing::waitFor(page->addCertificate(2));
  testing::waitFor(page->addCertificate(3));
  // Kept as an id because the line moves from place 2 to place 1 once the first is removed.
  const std::string last = lineId(2);
  page->tapLine(QString::fromStdString(lineId(0)));
  testing::waitFor(page->setQuantity(0));
  ASSERT_EQ(page->cardOrder()->detailsList.size(), 2u);
  EXPECT_EQ(page->selectedId(), last);
  // The selected line has quantity 1, so minus one reaches 0 and removes it instead of storing a
  // zero.
  testing::waitFor(page->changeQuantity(-1));
  ASSERT_EQ(page->cardOrder()->detailsList.size(), 1u);
  EXPECT_EQ(page->selectedId(), lineId(0));
  // A new line after removals has an id of its own.
  testing::waitFor(page->addCertificate(4));
  EXPECT_NE(lineId(0), lineId(1));
  // Each call removes the line selected at that moment. The second works because the remaining
  // line was selected after the first removal.
  testing::waitFor(page->setQuantity(0));
  testing::waitFor(page->setQuantity(0));
  EXPECT_TRUE(page->cardOrder()->detailsList.empty());
  EXPECT_FALSE(page->selectedId());
  // Without a selection the actions send nothing.
  const std::size_t sent = requests("POST", "/api/cardorder/detail/quantity");
  testing::waitFor(page->changeQuantity(1));
  testing::waitFor(page->setQuantity(0));
  EXPECT_EQ(requests("POST", "/api/cardorder/detail/quantity"), sent);
  page->pay();
  EXPECT_EQ(dialogs->alerts, QStringList{"The order is empty."});
  EXPECT_TRUE(paid.empty());
}

TEST_F(CertificatePage, PayNeedsALineAndOpensThePaymentWithTheCardOrder) {
  page->pay();
  EXPECT_EQ(dialogs->alerts, QStringList{"The order is empty."});
  testing::waitFor(page->addCertificate(1));
  page->pay();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].id, page->cardOrder()->id);
  EXPECT_EQ(dialogs->alerts.size(), 1);
}

// The rows are built from what the card order holds: a tip adds its row between subtotal and
// total, and a tender adds one after the total.
TEST_F(CertificatePage, TheTipsRowShowsOnlyWhenTheCardOrderCarriesATipAndTendersFollow) {
  testing::waitFor(page->addCertificate(1));
  // Reads the rows anew on each call, so the same check serves before and after the tip.
  auto kinds = [&] {
    QStringList out;
    for (const auto& row : page->totals()) out << row.toMap()["kind"].toString();
    return out;
  };
  EXPECT_EQ(kinds(), (QStringList{"subtotal", "total"}));
  CardOrderService& cards = shell.context->cardOrderServices()->cardOrders;
  // The tip and the cash go through the card-order service, not the page. The page's next quantity
  // change then shows both.
  ASSERT_TRUE(testing::waitFor(cards.setCardOrderTips(4)));
  ASSERT_TRUE(testing::waitFor(cards.payCardOrderCash(20)));
  testing::waitFor(page->changeQuantity(1));
  EXPECT_EQ(kinds(), (QStringList{"subtotal", "tips", "total", "payment"}));
  EXPECT_EQ(page->totals()[1].toMap()["amount"], "$4.00");
  // Two certificates of $50.00 plus the $4.00 tip. The $20.00 paid has its own row and is not
  // taken off the total.
  EXPECT_EQ(page->totals()[2].toMap()["amount"], "$104.00");
  EXPECT_EQ(page->totals()[3].toMap()["amount"], "$20.00");
}

}  // namespace
}  // namespace kelth

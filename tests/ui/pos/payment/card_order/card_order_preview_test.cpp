// The card-order preview dialog's decisions: its lines and totals, the
// header's local time, the side-bar buttons by status and age on a fixed
// clock, the answers of void and tip adjust, and the print road under the
// card order's lock against the stand-in local server.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/constants/enums.h"
#include "core/http_test_support.h"
#include "payments/card_order/card_order_service.h"
#include "printing/print_service.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"
#include "ui/pos/payment/card_order/card_order_rows.h"

namespace kelth {
namespace {

// Checks the preview dialog in two stages. The plain tests build a card order in memory and ask
// the row functions or the controller what would be shown and offered, with a clock fixed at this
// moment so that an order's age is exact. The fixture tests give the controller real card-order
// and print services on the local test server and read from its request log whether lock, fetch,
// print and unlock took place. A tap ends in a closeRequested signal or in a print job, and the
// opener turns the dialog's value into a typed answer.
const DateTime kNow = DateTime::fromFields(2026, 3, 14, 18, 5);

// A fresh order on each call, with its own line objects, so a test may change it freely. The lines
// add up to the totals: 50 + 1,234.50 = 1,284.50.
CardOrder cardOrder(std::string status, std::optional<DateTime> created = kNow) {
  CardOrder o;
  o.id = "co-1";
  o.cardOrderType = "gift card";
  o.createdBy = "Mia";
  o.orderStatus = std::move(status);
  o.created = created;
  for (auto [number, quantity, total] : {std::tuple{"****3333", 2, 50.0}, std::tuple{"****6666", 1, 1234.5}}) {
    auto line = std::make_shared<CardOrderDetail>();
    line->displayedCardNumber = number;
    line->quantity = quantity;
    line->totalAmount = total;
    o.detailsList.push_back(line);
  }
  o.subtotalAmount = 1284.5;
  o.totalAmount = 1284.5;
  return o;
}

// The time is captured by value, so the clock stays valid after this call. The services stay
// unset, which is enough for tests that do not print.
CardOrderPreviewDeps fixedClock(DateTime now = kNow) {
  CardOrderPreviewDeps d;
  d.clock = [now] { return now; };
  return d;
}

TEST(CardOrderPreview, AGiftCardNumberShowsItsLastFourOnlyOtherLinesTheirName) {
  struct Case {
    const char* type;
    const char* shown;
    const char* row;
  } cases[] = {
      {"gift card", "6000111122223333", "****3333"},
      {"gift card", "****3333", "****3333"},
      {"gift card", "123", "****123"},
      {"certificate", "Certificate $25", "Certificate $25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    CardOrder o = cardOrder("open");
    o.cardOrderType = c.type;
    // One line is enough here; its number is then replaced by the case's. A full number is cut to
    // its last four, a masked one is not masked twice, and one shorter than four digits is shown
    // whole behind the stars.
    o.detailsList.resize(1);
    o.detailsList[0]->displayedCardNumber = c.shown;
    EXPECT_EQ(cardOrderDetailRows(o).at(0).number, c.row);
  }
}

TEST(CardOrderPreview, LinesAndTotalsRows) {
  CardOrder o = cardOrder("paid");
  const auto lines = cardOrderDetailRows(o);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].quantity, "2");
  EXPECT_EQ(lines[0].number, "****3333");
  EXPECT_EQ(lines[1].amount, "$1,234.50");
  o.detailsList.clear();
  EXPECT_TRUE(cardOrderDetailRows(o).empty());

  using Kind = CardOrderTotalRow::Kind;
  auto kinds = [](const CardOrder& order) {
    std::vector<Kind> out;
    for (const auto& r : cardOrderTotalRows(order)) out.push_back(r.kind);
    return out;
  };
  // No tips row without tips.
  EXPECT_EQ(kinds(o), (std::vector<Kind>{Kind::Subtotal, Kind::Total}));
  // The tips row depends on this amount alone. The two payments cover the total with it: 1,000 +
  // 287.50 = 1,284.50 + 3.
  o.tipsAmount = 3;
  const PaymentDetail cash = testing::tenderOf("cash", 1000);
  o.paymentList = {cash, testing::tenderOf("credit card", 287.5)};
  const auto rows = cardOrderTotalRows(o);
  EXPECT_EQ(kinds(o), (std::vector<Kind>{Kind::Subtotal, Kind::Tips, Kind::Total, Kind::Payment, Kind::Payment}));
  EXPECT_EQ(rows[1].labelKey, "tips");
  EXPECT_EQ(rows[1].amount, "$3.00");
  // Payments follow subtotal, tips and total, so they start at index 3.
  EXPECT_EQ(rows[3].label, cash.getPaymentName());
  EXPECT_EQ(rows[4].amount, "$287.50");
}

TEST(CardOrderPreview, TheHeaderShowsTheCreationInLocalTime) {
  // 07:35 UTC is 18:05 in Adelaide (daylight time in March).
  CardOrderPreviewDialogController c(fixedClock(), cardOrder("paid", DateTime::parseIso("2026-03-14T07:35:00Z")));
  // Daylight time there is UTC+10:30, so 07:35 becomes 18:05. This holds only when the tests run
  // with that local time zone.
  EXPECT_EQ(c.createdText(), "03-14-2026 06:05 PM");
  EXPECT_EQ(c.createdBy(), "Mia");
  CardOrderPreviewDialogController none(fixedClock(), cardOrder("paid", std::nullopt));
  EXPECT_EQ(none.createdText(), "");
}

TEST(CardOrderPreview, ButtonsFollowTheStatusAndWholeHours) {
  struct Case {
    const char* status;
    std::optional<std::int64_t> ageMinutes;
    QStringList actions;
  };
  const Case cases[] = {
      {"open", 60, {"print"}},
      {"void", 60, {"print"}},
      {"paid", 23 * 60 + 59, {"void", "print", "tipAdjust"}},
      {"paid", 24 * 60, {"print", "tipAdjust"}},
      {"paid", 30 * 60, {"print", "tipAdjust"}},
      {"paid", std::nullopt, {"print", "tipAdjust"}},  // age unknown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.ageMinutes.value_or(-1)));
    std::optional<DateTime> created;
    // The creation is set back from the fixed clock by the case's age. The limit lies between
    // 1,439 minutes, which are 23 whole hours and still offer void, and 1,440 minutes, which are
    // 24 and do not. Without a creation time void is not offered either.
    if (c.ageMinutes) created = kNow.addSeconds(-*c.ageMinutes * 60);
    CardOrderPreviewDialogController d(fixedClock(), cardOrder(c.status, created));
    EXPECT_EQ(d.actionNames(), c.actions);
    EXPECT_EQ(d.buttons().size(), c.actions.size());
    EXPECT_EQ(d.paid(), std::string(c.status) == "paid");
    EXPECT_EQ(d.voided(), std::string(c.status) == "void");
  }
}

TEST(CardOrderPreview, VoidAndTipAdjustAnswerAndAButtonNotOfferedDoesNothing) {
  CardOrderPreviewDialogController d(fixedClock(), cardOrder("paid", kNow.addSeconds(-3600)));
  QSignalSpy closes(&d, &CardOrderPreviewDialogController::closeRequested);
  // The order is one hour old, so void is offered. The controller only signals its answer and
  // stays usable, which lets one instance take both taps.
  d.tap("void");
  d.tap("tipAdjust");
  ASSERT_EQ(closes.size(), 2);
  EXPECT_EQ(closes[0][0].toInt(), static_cast<int>(OrderPreviewDialogSelection::VOID));
  EXPECT_EQ(closes[1][0].toInt(), static_cast<int>(OrderPreviewDialogSelection::TIP_ADJUST));
  CardOrderPreviewDialogController open(fixedClock(), cardOrder("open"));
  QSignalSpy none(&open, &CardOrderPreviewDialogController::closeRequested);
  open.tap("void");
  open.tap("tipAdjust");
  EXPECT_EQ(none.size(), 0);

  // The opener maps the body's value to the answer; anything else is none.
  class Answering : public BodyDialogs {
   public:
    std::optional<QVariant> value;
    OpenedDialog open(BodyDialog) override { return {DialogHandle{}, answer()}; }
    QCoro::Task<std::optional<QVariant>> answer() { co_return value; }
  } dialogs;
  dialogs.value = QVariant(static_cast<int>(OrderPreviewDialogSelection::TIP_ADJUST));
  EXPECT_EQ(testing::waitFor(showCardOrderPreview(dialogs, fixedClock(), cardOrder("paid"))),
            OrderPreviewDialogSelection::TIP_ADJUST);
  // The answer is an enum number; even the text of a button's name counts as no answer, as does a
  // dialog closed without a value.
  dialogs.value = QVariant(QString("void"));
  EXPECT_EQ(testing::waitFor(showCardOrderPreview(dialogs, fixedClock(), cardOrder("paid"))), std::nullopt);
  dialogs.value.reset();
  EXPECT_EQ(testing::waitFor(showCardOrderPreview(dialogs, fixedClock(), cardOrder("paid"))), std::nullopt);
}

class CardOrderPreviewPrint : public ::testing::Test {
 protected:
  CardOrderPreviewPrint() : cards(cardDeps()), print(printDeps()) {}
  CardOrderServiceDeps cardDeps() {
    CardOrderServiceDeps d;
    d.env = bed.env();
    return d;
  }
  PrintServiceDeps printDeps() {
    PrintServiceDeps d;
    d.env = bed.env();
    return d;
  }
  CardOrderPreviewDeps deps() {
    CardOrderPreviewDeps d = fixedClock();
    d.cardOrders = &cards;
    d.print = &print;
    return d;
  }
  std::size_t count(const char* method, const char* path) const { return bed.server.requestsTo(method, path).size(); }
  std::size_t printLines() const {
    std::size_t n = 0;
    for (const auto& line : testing::LogCapture::lines()) n += line.find("card-order print skipped") != std::string::npos;
    return n;
  }

  // The server bed has to stay first: the constructor builds both services from its environment,
  // and members are initialised in the order of declaration.
  testing::HttpTestBed bed;
  testing::LogCapture log;
  CardOrderService cards;
  PrintService print;
};

TEST_F(CardOrderPreviewPrint, PrintLocksFetchesPrintsAndUnlocksWithTheDialogOpen) {
  const auto made = testing::waitFor(cards.createGiftCardOrder("Mia"));
  ASSERT_NE(made, nullptr);
  // Releases the new order so that the print has to take the lock itself. This is the first of the
  // two unlocks counted at the end.
  ASSERT_TRUE(testing::waitFor(cards.unlockOrder()));
  CardOrder shown = cardOrder("paid");
  // The order shown must carry the server's id, or the lock request would not find it.
  shown.id = made->id;
  CardOrderPreviewDialogController d(deps(), shown);
  QSignalSpy closes(&d, &CardOrderPreviewDialogController::closeRequested);
  d.tap("print");
  // The tap returns while the print is still running, so the flag is already set and the second
  // tap can be tried.
  EXPECT_TRUE(d.printing());
  d.tap("print");  // refused while the first runs
  ASSERT_TRUE(testing::waitUntil([&] { return !d.printing(); }));
  EXPECT_EQ(count("GET", ("/api/cardorder/lock/" + *made->id).c_str()), 1u);
  EXPECT_EQ(count("GET", "/api/cardorder"), 1u);
  // The card order's transactions were read while it was still locked.
  EXPECT_EQ(count("GET", "/api/creditcard/transactions/card-order"), 1u);
  EXPECT_EQ(printLines(), 1u);
  EXPECT_EQ(count("POST", "/api/cardorder/unlock"), 2u);
  // Printing gives no answer, so the dialog is not asked to close.
  EXPECT_EQ(closes.size(), 0);
  EXPECT_TRUE(bed.reporter->alerts.empty());
}

TEST_F(CardOrderPreviewPrint, ARefusedLockPrintsNothingAndStillUnlocks) {
  CardOrder shown = cardOrder("paid");
  // No order with this id was made on the server, so the lock is refused.
  shown.id = "co-404";
  CardOrderPreviewDialogController d(deps(), shown);
  EXPECT_FALSE(testing::waitFor(d.printOrder()));
  EXPECT_EQ(count("GET", "/api/cardorder/lock/co-404"), 1u);
  EXPECT_EQ(count("GET", "/api/cardorder"), 0u);
  EXPECT_EQ(count("GET", "/api/creditcard/transactions/card-order"), 0u);
  EXPECT_EQ(printLines(), 0u);
  // The unlock is sent although the lock was never obtained. Nothing else in this test unlocks, so
  // the one request is the print's own.
  EXPECT_EQ(count("POST", "/api/cardorder/unlock"), 1u);
}

}  // namespace
}  // namespace kelth

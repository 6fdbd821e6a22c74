/*
 * These tests print orders through the print service set up as a sunmi handheld and judge the
 * result twice: by the list of drawings the renderer keeps, and by the PNG handed to the handheld
 * output. A test normally changes the bed's store data or settings first, then calls draw() with a
 * stored order, then reads texts, positions or image counts from that one draw. Amounts are drawn
 * before their labels, so most rows are checked as a value directly followed by its label. Tip
 * amounts are also computed directly, without drawing.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/print_fixture.h"
#include "printing/print_utils.h"
#include "printing/receipt_logo_cache.h"
#include "support/image_server.h"

namespace kelth {
namespace {

using testing::PrintBed;

using testing::drawnTexts;
using testing::hasText;

// A text and the one drawn right after it.
bool inPair(const std::vector<std::string>& list, const std::string& first, const std::string& second) {
  // Comparing i + 1 with the size, rather than i with size() - 1, keeps an empty list from
  // wrapping the unsigned subtraction round to a huge bound; lists of zero or one text simply
  // answer false.
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i] == first && list[i + 1] == second) return true;
  return false;
}

std::size_t images(const std::vector<HandheldDrawing>& list) {
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const HandheldDrawing& d) {
    return d.kind == HandheldDrawing::Kind::image;
  }));
}

// The mode and brand are stored in the constructor, after PrintBed has built the service and
// before a test draws.
struct ReceiptBed : PrintBed {
  ReceiptBed() {
    bed.storage->setPosMode("handpos");
    bed.storage->setDeviceBrand("sunmi");
  }
  SalesReceipt& salesTemplate() { return receipts.salesTemplate(); }
  // Draws the receipt of `order` and answers its texts.
  std::vector<std::string> draw(std::shared_ptr<Order> order, std::optional<CcTransactionResponse> tx = std::nullopt) {
    // Clearing first makes handheld.size() count this draw alone. The display list is the
    // renderer's latest one, so a test that needs proof that this call really printed has to look
    // at handheld as well.
    handheld.clear();
    std::optional<std::vector<CcTransactionResponse>> list;
    // Without a card response the argument stays nullopt instead of becoming an empty list, so a
    // cash order is printed with no response list at all.
    if (tx) list = std::vector<CcTransactionResponse>{*tx};
    testing::runTask(print->printOrder(order, false, list));
    return drawnTexts(print->printUtils().lastDisplayList());
  }
  const std::vector<HandheldDrawing>& list() { return print->printUtils().lastDisplayList(); }
};

std::shared_ptr<Order> cashOrder() {
  auto order = testing::fixtureOrder();
  order->lastModified = DateTime::fromFields(2024, 3, 14, 18, 5);
  // The receipt is expected to capitalise this, "dinein" becoming "Dinein" in the heading, and the
  // 18:05 set above has to come out as 6:05 PM.
  order->orderType = "dinein";
  order->paymentList[0].paidAmount = 25.00;
  order->seatList[0]->detailsList[0]->variantName = "Large";
  return order;
}

TEST(HandheldReceipt, APaidCashOrderHoldsTheReceiptTextsInOrder) {
  ReceiptBed r;
  r.salesTemplate().showFooter = true;
  const auto drawn = r.draw(r.storedOrder(cashOrder()));
  ASSERT_EQ(r.handheld.size(), 1u);
  const std::vector<std::string> head = {"#1042", "Dinein", "Kelth Noodle House", "88 Harbour Street",
                                         "Springfield, IL 62701", "217-555-0142", "Table: A5", "Guests: 2",
                                         "3/14/2024 6:05 PM", "Server: Mia"};
  // This must stop the test when it fails, because the next line builds a range of head.size()
  // texts and would run past the end of a shorter list.
  ASSERT_GE(drawn.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + head.size()), head);
  // Lines in the printer's four languages, with the line's price once.
  EXPECT_TRUE(inPair(drawn, "2", "$25.00"));
  EXPECT_TRUE(inPair(drawn, "$25.00", "Beef Noodle Soup(Large)"));
  EXPECT_TRUE(hasText(drawn, "牛肉麵(大)"));
  EXPECT_TRUE(hasText(drawn, "!!! Less spicy"));
  EXPECT_TRUE(hasText(drawn, "Egg $1.50"));
  EXPECT_TRUE(hasText(drawn, "Add Onion"));
  EXPECT_TRUE(hasText(drawn, "Iced Tea x2"));
  EXPECT_TRUE(inPair(drawn, "$52.50", "Subtotal"));
  EXPECT_TRUE(inPair(drawn, "$4.13", "Tax"));
  EXPECT_TRUE(inPair(drawn, "$54.13", "Total"));
  // The text $25.00 stands on this receipt both as the noodle line's price and as the cash paid,
  // so finding it alone would prove neither; the label after it tells the two apart.
  EXPECT_TRUE(inPair(drawn, "$25.00", "Paid Cash"));
  EXPECT_TRUE(hasText(drawn, "See you soon!"));
  EXPECT_FALSE(hasText(drawn, "Unpaid"));
  EXPECT_FALSE(hasText(drawn, "Tip Suggestion"));
  EXPECT_FALSE(hasText(drawn, "Credit card Total"));
  // The QR code (no logo set).
  ASSERT_EQ(images(r.list()), 1u);
  // The count asserted above guarantees a match here, so qr can be dereferenced without comparing
  // it to end().
  const auto qr = std::find_if(r.list().begin(), r.list().end(), [](const HandheldDrawing& d) { return d.kind == HandheldDrawing::Kind::image; });
  EXPECT_EQ(qr->x, 110);
  EXPECT_EQ(qr->width, 200);
  // Nothing leaves the paper.
  for (const auto& d : r.list()) {
    EXPECT_GE(d.x, 0) << d.text;
    // The half pixel leaves room for fractional text widths; a drawing that sticks out further
    // fails and is named by its text.
    EXPECT_LE(d.x + d.width, PrintUtils::kReceiptWidth + 0.5) << d.text;
  }
  const QImage image = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(r.handheld[0].base64Png)));
  EXPECT_EQ(image.width(), PrintUtils::kReceiptWidth);
  EXPECT_EQ(r.print->printUtils().centreRatio(), 0.9);
}

TEST(HandheldReceipt, AnOpenOrderShowsItsPriceAdjustmentTipsAndUnpaidMark) {
  struct Case {
    const char* name;
    std::int64_t type;
    double value;
    std::vector<std::pair<std::string, std::string>> rows;  // value, label
  };
  // The two adjustments start from different amounts. The surcharge is 3% of the total: 100.00
  // gives 3.00 and then 103.00. The discount is 10% of the subtotal, 50.00 giving 5.00, but is
  // taken off the total: 54.00 - 5.00 = 49.00.
  const Case cases[] = {
      {"card surcharge", 0, 3.0, {{"$3.00", "Credit card surcharge (3.0%)"}, {"$103.00", "Credit card Total"}}},
      {"cash discount", 1, 10.0, {{"$5.00", "Cash discount (10.0%)"}, {"$49.00", "Cash Total"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiptBed r;
    auto& tips = *r.receipts.data->tipsSetting;
    tips.paymentAdjustmentType = c.type;
    tips.ccSurchargeValue = c.value;
    // Both rates receive the case's value, so the adjustment type alone decides which pair of rows
    // is expected.
    tips.cashDiscountValue = c.value;
    auto order = cashOrder();
    order->orderStatus = "open";
    order->paymentList.clear();
    order->subtotalAmount = 50.00;
    // The total differs from the subtotal in both cases, so working from the wrong one shows: 3%
    // of 50.00 would be 1.50, and 10% of 54.00 would be 5.40.
    order->totalAmount = c.type == 0 ? 100.00 : 54.00;
    const auto drawn = r.draw(r.storedOrder(order));
    for (const auto& [value, label] : c.rows) EXPECT_TRUE(inPair(drawn, value, label)) << label;
    EXPECT_TRUE(hasText(drawn, "Unpaid"));
    EXPECT_TRUE(hasText(drawn, "Tip Suggestion"));
    EXPECT_EQ(images(r.list()), 0u);  // no QR code on an unpaid order
  }
}

TEST(HandheldReceipt, TipSuggestionsAreAmountsUpToTheThresholdElsePercentages) {
  TipsSetting tips;
  tips.tipsThreshold = 20;
  tips.tip1Amt = 2;
  tips.tip2Amt = 3;
  tips.tip1Perc = 15;
  tips.tip2Perc = 18;
  tips.tip3Perc = 20;
  Order order;
  order.subtotalAmount = 15.00;
  // The lambda holds order and tips by reference, so the edits between the checks below take
  // effect at its next call.
  auto tipsFor = [&] {
    std::vector<std::pair<double, double>> out;  // percentage (-1 none), amount
    for (const auto& t : PrintUtils::populateTips(order, tips)) out.emplace_back(t.percentage.value_or(-1), t.amount);
    return out;
  };
  // A subtotal of 15.00 is under the threshold of 20, so fixed amounts are offered. The third
  // amount was never set, which leaves two suggestions, and -1 marks that they carry no
  // percentage.
  EXPECT_EQ(tipsFor(), (std::vector<std::pair<double, double>>{{-1, 2.0}, {-1, 3.0}}));
  order.subtotalAmount = 40.00;
  EXPECT_EQ(tipsFor(), (std::vector<std::pair<double, double>>{{15, 6.0}, {18, 7.2}, {20, 8.0}}));
  // Tax joins the base unless tips come before tax.
  order.subtotalAmount = 35.00;
  order.totalTaxAmount = 5.00;
  // The base is 35.00 + 5.00 = 40.00, and 15% of it is 6.00. With tips before tax the base falls
  // back to 35.00, which gives the 5.25 below.
  EXPECT_EQ(tipsFor()[0].second, 6.0);
  tips.isTipBeforeTax = true;
  EXPECT_EQ(tipsFor()[0].second, 5.25);
}

TEST(HandheldReceipt, TheCardBlockAddsThePaxDevicesExtraRows) {
  CcTransactionResponse tx;
  tx.cardNum = "4242";
  tx.cardType = "visa";
  tx.authCode = "A1B2";
  tx.status = "approved";
  // Labels and values alternate, split by bars: A has 1, B has 2, and the last label C has no
  // value. A label without a value must not be drawn, on either brand.
  tx.additionalInfo = "A|1|B|2|C";
  tx.totalAmount = 25.00;
  for (const char* brand : {"pax", "sunmi"}) {
    SCOPED_TRACE(brand);
    ReceiptBed r;
    r.bed.storage->setDeviceBrand(brand);
    r.bed.storage->setPrinterType("localPrinter");
    // A sunmi device prints the receipt; on a pax one the card rows are drawn
    // by the renderer directly.
    std::vector<std::string> drawn;
    if (std::string(brand) == "sunmi") {
      drawn = r.draw(r.storedOrder(cashOrder()), tx);
    } else {
      // The brand travels in the sources here, since this call goes round printOrder. The texts
      // are still read from the same renderer, so both branches can share the checks below.
      HandheldReceiptSources sources{r.receipts.data, r.receipts.branch, "pax", nullptr};
      testing::runTask(r.print->printUtils().generateSunmiReceipt(cashOrder(), tx, sources));
      drawn = drawnTexts(r.list());
    }
    EXPECT_TRUE(inPair(drawn, "Card Holder", "Name"));
    EXPECT_TRUE(inPair(drawn, "XXXX4242", "Account"));
    EXPECT_TRUE(inPair(drawn, "Visa", "Card Type"));
    EXPECT_TRUE(inPair(drawn, "Approved", "Transaction Type"));
    EXPECT_TRUE(inPair(drawn, "$25.00", "Amount"));
    // One comparison covers both brands: the extra rows must be there on pax, and must not both be
    // there on sunmi.
    EXPECT_EQ(inPair(drawn, "1", "A") && inPair(drawn, "2", "B"), std::string(brand) == "pax");
    EXPECT_FALSE(hasText(drawn, "C"));
  }
}

TEST(HandheldReceipt, TakeAwayAndNoExemptionDrawNeitherLineAndABreakLineIsARule) {
  ReceiptBed r;
  auto order = cashOrder();
  order->orderType = "to go";
  auto rule = std::make_shared<OrderDetail>();
  rule->breakLine = true;
  order->seatList[0]->detailsList.insert(order->seatList[0]->detailsList.begin(), rule);
  auto drawn = r.draw(r.storedOrder(order));
  EXPECT_FALSE(hasText(drawn, "Table: A5"));
  // The test is for a prefix, because the exemption row ends in the order's own ID and a search
  // for one whole text would miss a row with another or an empty ID.
  EXPECT_FALSE(std::any_of(drawn.begin(), drawn.end(), [](const std::string& t) { return t.rfind("TAX EXEMPT", 0) == 0; }));
  order->taxExemptID = "EX-9";
  drawn = r.draw(r.storedOrder(order));
  EXPECT_TRUE(hasText(drawn, "TAX EXEMPT: EX-9"));
}

void showLogo(ReceiptBed& r, const std::string& url) {
  const auto& data = r.receipts.data;
  Image image;
  // The company refers to its logo by image id, so this id and company.imageID must stay equal or
  // the logo is not found among the images.
  image.id = 77;
  image.imageUrl = url;
  data->images = {image};
  Company company;
  company.imageID = 77;
  data->company = company;
  r.salesTemplate().showLogo = true;
}

TEST(HandheldReceipt, TheLogoIsFetchedOnceUntilTheCacheIsCleared) {
  testing::ImageServer logos;
  ReceiptBed r;
  showLogo(r, logos.url());
  r.draw(r.storedOrder(cashOrder()));
  ASSERT_EQ(images(r.list()), 2u);  // logo and QR code
  const auto logo = r.list().front();
  EXPECT_EQ(logo.kind, HandheldDrawing::Kind::image);
  EXPECT_EQ(logo.width, 200);
  // With a width of 200 the logo's middle lies at 189, left of the QR code's middle at 210 (110 +
  // 100).
  EXPECT_EQ(logo.x, 89);
  r.draw(r.storedOrder(cashOrder()));
  // Two receipts have been drawn by now and both carry the logo, so a single request means that
  // the second one came from the cache.
  EXPECT_EQ(logos.requests, 1);
  EXPECT_EQ(images(r.list()), 2u);  // the kept logo
  EXPECT_EQ(r.list().front().width, 200);
  r.draw(r.storedOrder(cashOrder()));
  EXPECT_EQ(r.list().front().width, 200);  // still kept after it was handed out twice
  EXPECT_EQ(logos.requests, 1);
  r.print->clearReceiptLogo();
  r.draw(r.storedOrder(cashOrder()));
  EXPECT_EQ(logos.requests, 2);
}

TEST(HandheldReceipt, ALogoThatFailsLeavesTheReceiptWithoutLogo) {
  testing::ImageServer logos;
  logos.status = 404;
  // Four ways to fail: two addresses the server answers with 404, a port where nobody listens, and
  // a URL that is not HTTP. In all four the receipt must still be printed.
  const std::vector<std::string> urls = {logos.url(), logos.url("/not-a-picture.png"),
                                         "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort()) + "/x.png",
                                         "file:///etc/hostname"};
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    // A new bed for each URL keeps a logo or a failure remembered from the previous address out of
    // this one.
    ReceiptBed r;
    showLogo(r, url);
    r.draw(r.storedOrder(cashOrder()));
    ASSERT_EQ(r.handheld.size(), 1u);
    EXPECT_EQ(images(r.list()), 1u);  // the QR code only
  }
}

}  // namespace
}  // namespace kelth

// The order blocks' rows: the preview's seats, lines, parts and indents, and
// the totals rows, over the sample store's names.

#include <gtest/gtest.h>

#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/controls/i18n.h"
#include "ui/controls/order/order_rows.h"
#include "tests/ui/pos/taking_order/taking_order_test_support.h"

namespace kelth {
namespace {

using testing::TakingOrderBed;

// Turns orders written as JSON into the rows shown on screen and compares those. The bed supplies
// the sample store, whose names replace the item ids, and buildPreviewRows and buildPaymentRows do
// the conversion under test. Preview rows are cut down to Seen so that a whole order compares as
// one list, with flags and font sizes checked by row index afterwards. The last case uses
// PaymentInfoView, which has to renew its rows when the held order or the language changes.
std::shared_ptr<Order> orderOf(const Json& json) { return fromJson<std::shared_ptr<Order>>(json); }

// Fields in more are laid over the defaults, so passing sendStatus replaces "new" and passing a
// note adds one.
Json line(std::int64_t item, const std::string& id, Json more = Json::object()) {
  Json l = {{"id", id}, {"menuItemID", item}, {"quantity", 1}, {"subtotalAmount", 6.5}, {"sendStatus", "new"}};
  for (auto& [k, v] : more.items()) l[k] = v;
  return l;
}

// The part of a PreviewRow that is compared as a list. Sent, red, quantity and font size are left
// out, so a test that cares about them has to look at the row itself.
struct Seen {
  std::string kind;
  double indent;
  std::string text;
  std::string amount;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> seen(const std::vector<PreviewRow>& rows) {
  std::vector<Seen> out;
  for (const auto& r : rows) out.push_back({kindName(r.kind), r.indent, r.text, r.amount});
  return out;
}

// GoogleTest finds this through the namespace of Seen, so the two must stay together. Without it a
// failed comparison would print raw bytes.
void PrintTo(const Seen& s, std::ostream* os) { *os << s.kind << "@" << s.indent << " '" << s.text << "' " << s.amount; }

TEST(OrderDetailPreview, SeatsLinesAndPartsInOrderWithTheirIndents) {
  TakingOrderBed t;
  ASSERT_TRUE(t.loaded);
  // Used both on the combo item and on the line itself, to show that the indent follows the depth:
  // 52 and 44 for the modifier, and 8 more for its request, 60 and 52. The subtotal is shown as it
  // stands, "($2.00) x2", neither divided nor multiplied by the quantity.
  const Json modifierWithRequest = {{"modifierItemID", 211}, {"quantity", 2}, {"subtotalAmount", 2.0},
                                    {"specialRequestList", {{{"requestID", 231}, {"prefix", "No"}, {"quantity", 1}}}}};
  const Json combo = {{"menuItemID", 1005}, {"quantity", 1}, {"note", "no ice"},
                      {"modifierList", {modifierWithRequest}},
                      {"specialRequestList", {{{"requestID", 233}, {"prefix", "Add"}, {"quantity", 1}}}}};
  // Seat 0 is headed "Shared". The line with deletedBy leaves no row, while the break line gives
  // one with empty text. Promotion and discount amounts are stored as positive numbers and shown
  // with a minus.
  const auto order = orderOf({{"id", "o-1"}, {"orderType", "stay"}, {"note", "birthday"},
                              {"seatList",
                               {{{"seat", 0}, {"detailsList", {line(1001, "d1", {{"note", "crispy"}, {"sendStatus", "sent"}})}}},
                                {{"seat", 1},
                                 {"detailsList",
                                  {line(1007, "d2", {{"comboDetailsList", {combo}},
                                                     {"modifierList", {modifierWithRequest}},
                                                     {"promotionList", {{{"name", "Happy"}, {"amount", 1.0}}}},
                                                     {"discountList", {{{"name", "Staff"}, {"amount", 0.5}}}}}),
                                   Json{{"breakLine", true}, {"menuItemID", 0}},
                                   line(1002, "gone", {{"deletedBy", "s-1"}})}}}}}});
  PreviewOptions options;
  options.showNote = true;
  options.highlightSent = true;
  const auto rows = buildPreviewRows(*order, t.ctx.orderLookup(), options);
  // A line is followed by its combo items, each with its own note, modifiers and requests, and
  // after those come the line's own modifiers, promotions and discounts. The order's note closes
  // the list.
  const std::vector<Seen> expected = {
      {"seat", 0, "Shared", ""},
      {"line", 0, "Spring Rolls", "$6.50"},
      {"lineNote", 36, "crispy", ""},
      {"seat", 0, "Seat 1", ""},
      {"line", 0, "Lunch Combo", "$6.50"},
      {"combo", 44, "Coke", ""},
      {"comboNote", 28, "no ice", ""},
      {"modifier", 52, "Egg ($2.00) x2", ""},
      {"modifierSpecialRequest", 60, "No Onion", ""},
      {"specialRequest", 52, "Add Ice", ""},
      {"modifier", 44, "Egg ($2.00) x2", ""},
      {"modifierSpecialRequest", 52, "No Onion", ""},
      {"promotion", 36, "*Promo* Happy", "-$1.00"},
      {"discount", 36, "Staff", "-$0.50"},
      {"breakLine", 0, "", ""},
      {"orderNote", 0, "birthday", ""},
  };
  EXPECT_EQ(seen(rows), expected);
  // Only the sent line's rows are grey; the promotion is red.
  EXPECT_TRUE(rows[1].sent);
  // The note under a sent line takes over its mark, so the two turn grey together.
  EXPECT_TRUE(rows[2].sent);
  EXPECT_FALSE(rows[4].sent);
  EXPECT_TRUE(rows[12].red);
  EXPECT_EQ(rows[1].quantity, "1");
  EXPECT_EQ(rows[1].fontSize, 16);
  EXPECT_EQ(rows[5].fontSize, 15);
  EXPECT_EQ(rows[7].fontSize, 0);
}

TEST(OrderDetailPreview, OneSeatHasNoHeaderAndSentIsGreyOnlyWhenAsked) {
  TakingOrderBed t;
  // With a single seat the header is left out, so two lines make exactly two rows.
  const auto order = orderOf({{"id", "o-1"},
                              {"seatList", {{{"seat", 0}, {"detailsList", {line(1005, "a", {{"sendStatus", "sent"}}),
                                                                           line(1005, "b", {{"sendStatus", "modified"}})}}}}}});
  const auto plain = buildPreviewRows(*order, t.ctx.orderLookup(), {});
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].kind, PreviewRow::Kind::Line);
  EXPECT_FALSE(plain[0].sent);
  PreviewOptions highlight;
  highlight.highlightSent = true;
  highlight.fontSize = 22;
  const auto grey = buildPreviewRows(*order, t.ctx.orderLookup(), highlight);
  EXPECT_TRUE(grey[0].sent);
  // A line that was modified does not count as sent, even with highlighting on.
  EXPECT_FALSE(grey[1].sent);
  // The size in the options replaces the 16 a line has by default.
  EXPECT_EQ(grey[0].fontSize, 22);
  // No note row without showNote, even with a note.
  auto noted = orderOf(toJson(*order));
  noted->note = "x";
  EXPECT_EQ(buildPreviewRows(*noted, t.ctx.orderLookup(), {}).size(), 2u);
}

TEST(PaymentInfoView, RowsInOrderWithSignsAndConditions) {
  TakingOrderBed t;
  // The zeros are deliberate. Subtotal and total are shown even at zero, while service charge,
  // delivery fee and tips then get no row. An inclusive tax is marked with "*", and a tax without
  // a name is labelled "Tax".
  const auto order = orderOf({{"id", "o-1"},
                              {"subtotalAmount", 0.0},
                              {"promotionList", {{{"name", "Promo A"}, {"amount", 1.0}}}},
                              {"discountList", {{{"name", "Disc"}, {"amount", 2.0}}}},
                              {"surchargeList", {{{"name", "Card fee"}, {"amount", 0.3}}}},
                              {"serviceChargeAmount", 0.0},
                              {"gratutityAmount", 4.0},
                              {"taxList", {{{"name", "GST"}, {"amount", 1.1}, {"inclusiveTax", true}}, {{"amount", 0.2}}}},
                              {"deliveryFee", 0.0},
                              {"tipsAmount", 0.0},
                              {"totalAmount", 0.0},
                              {"balanceAmount", 3.0},
                              {"paymentList", {{{"paymentTypeName", "Cash"}, {"paidAmount", 5.0}}}}});
  const auto rows = buildPaymentRows(*order, false, t.ctx.orderLookup().translator());
  std::vector<std::string> got;
  for (const auto& r : rows) got.push_back(r.kind + "|" + r.label + "|" + r.amount + (r.emphasis ? "|bold" : ""));
  // Read back from the result, so the comparison covers the tender's place, kind and amount but
  // leaves its wording open.
  const std::string tender = rows.back().label;
  EXPECT_EQ(got, (std::vector<std::string>{"subtotal|Subtotal|$0.00", "promotion|Promo A|-$1.00", "discount|Disc|-$2.00",
                                           "surcharge|Card fee|$0.30", "gratuity|Gratuity|$4.00", "tax|GST*|$1.10",
                                           "tax|Tax|$0.20", "total|Total|$0.00|bold", "tender|" + tender + "|$5.00"}));
  const auto withBalance = buildPaymentRows(*order, true, t.ctx.orderLookup().translator());
  ASSERT_EQ(withBalance.size(), rows.size() + 1);
  // The balance goes in straight after the total, which is at index 7, and moves the tender to 9.
  EXPECT_EQ(withBalance[8].kind, "balance");
  EXPECT_EQ(withBalance[8].amount, "$3.00");
  // A copy made by way of JSON, so changing the balance leaves the first order as it was.
  auto paidUp = orderOf(toJson(*order));
  paidUp->balanceAmount = 0;
  // Asking for the balance is not enough: at zero the row is still left out.
  EXPECT_EQ(buildPaymentRows(*paidUp, true, t.ctx.orderLookup().translator()).size(), rows.size());
}

TEST(PaymentInfoView, FollowsTheHeldOrderAndTheLanguage) {
  TakingOrderBed t;
  PaymentInfoView view(t.ctx.translations(), false, &t.ctx.i18n());
  view.followOrder(t.ctx.currentOrder());
  ASSERT_EQ(view.rowCount(), 2);  // subtotal and total of the empty order
  // Nothing is called on the view here; replacing the held order must be enough to renew its rows.
  // The tip is not zero this time, so it gets a row between subtotal and total.
  t.ctx.currentOrder()->set(orderOf({{"id", "o-2"}, {"tipsAmount", 2.0}, {"totalAmount", 12.0}}));
  ASSERT_EQ(view.rowCount(), 3);
  EXPECT_EQ(view.rows()[1].kind, "tip");
  EXPECT_EQ(view.rows()[2].amount, "$12.00");
  ASSERT_TRUE(t.ctx.i18n().load("zh-Hans"));
  // Checks only that the label changed, so the test does not depend on the wording of the
  // translation.
  EXPECT_NE(view.rows()[0].label, "Subtotal");
}

}  // namespace
}  // namespace kelth

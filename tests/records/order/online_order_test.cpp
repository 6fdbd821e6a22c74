/*
 * Checks one row of the online order queue and the queue of nine lists that holds such rows. The
 * tests read rows from JSON or fill in a few fields, then compare the filters, the quick action
 * label, the type and item text and the due time text. Labels pass through KeyTranslator, so the
 * expectations name translation keys and don't depend on a language.
 */
#include <gtest/gtest.h>

#include "core/format/date_time_extension.h"
#include "records/order/online_order.h"
#include "support/record_contract.h"
#include "support/scoped_zone.h"

namespace kelth {
namespace {

// This is a macro, not a constant, because adjacent string literals are joined at compile time:
// the queue sample below splices the same row into its newOrders list.
#define KELTH_FULL_ONLINE_ORDER                                                                   \
  R"({"id":"o1","platform":"DOORDASH","orderNumber":"1045","orderType":"pickup","orderStatus":"paid",)" \
  R"("originStatus":"new","serverName":"Ann","customerName":"John Smith","customerPhone":"5551234",)" \
  R"("restaurantDelivery":false,"itemCount":3,"totalAmount":42.5,"created":"2024-03-05T14:00:00.000Z",)" \
  R"("timeDue":"2024-03-05T14:30:00.000Z"})"

KELTH_RECORD_CONTRACT(OnlineOrder, KELTH_FULL_ONLINE_ORDER)
KELTH_RECORD_CONTRACT(OnlineOrders,
                      R"({"newOrders":[)" KELTH_FULL_ONLINE_ORDER R"(],"inprogressOrders":[],"readyOrders":[],)"
                      R"("scheduledOrders":[],"cateringOrders":[],"completedOrders":[],"rejectedOrders":[],)"
                      R"("missedOrders":[],"voidOrders":[]})")

// Shows which key was asked for.
class KeyTranslator : public Translator {
 public:
  // The brackets mark text that came through the translator. A word without them, such as
  // "catering" in a later test, was put out as it stands.
  std::string tr(const std::string& key, const std::map<std::string, std::string>& = {}) const override {
    return "<" + key + ">";
  }
};

// Missing lists read as empty, and all nine are still written. A row that isn't an object fails
// the whole read; it is not skipped.
TEST(OnlineOrders, EmptyQueueAndBadRows) {
  auto q = fromJsonText<OnlineOrders>("{}");
  EXPECT_EQ(q, OnlineOrders{});
  EXPECT_EQ(toJsonText(q),
            R"({"newOrders":[],"inprogressOrders":[],"readyOrders":[],"scheduledOrders":[],)"
            R"("cateringOrders":[],"completedOrders":[],"rejectedOrders":[],"missedOrders":[],"voidOrders":[]})");
  EXPECT_THROW(fromJsonText<OnlineOrders>(R"({"newOrders":[5]})"), RecordReadError);
  EXPECT_THROW(fromJsonText<OnlineOrders>(R"({"newOrders":["x"]})"), RecordReadError);
}

TEST(OnlineOrder, EmptyRow) {
  KeyTranslator tr;
  auto o = fromJsonText<OnlineOrder>("{}");
  EXPECT_EQ(o.getFormattedDuetime(), "ASAP");
  EXPECT_EQ(o.getFormattedDuetime(true), "ASAP");
  EXPECT_EQ(o.getQuickActionString(tr), "<onlineOrderPage.viewOrder>");
  EXPECT_EQ(o.itemCount, 0);
  // A fractional count is cut off, not rounded: 2.7 becomes 2.
  EXPECT_EQ(fromJsonText<OnlineOrder>(R"({"itemCount":2.7,"totalAmount":3})").itemCount, 2);
}

TEST(OnlineOrder, Filters) {
  auto o = fromJsonText<OnlineOrder>(KELTH_FULL_ONLINE_ORDER);
  // An empty filter matches any row. Platform and order type must otherwise match exactly,
  // including case.
  EXPECT_TRUE(o.hasPlatform(""));
  EXPECT_TRUE(o.hasPlatform("DOORDASH"));
  EXPECT_FALSE(o.hasPlatform("doordash"));
  EXPECT_TRUE(o.hasOrderType(""));
  EXPECT_TRUE(o.hasOrderType("pickup"));
  EXPECT_FALSE(o.hasOrderType("Pickup"));
  struct Case {
    const char* keyword;
    bool hit;
  };
  // The keyword is a case-insensitive substring search over fields such as the customer name,
  // phone, server, order number and status, but not over platform or order type. It is not
  // trimmed: " smith" is found inside "John Smith", while "smith " is not, as nothing follows the
  // name.
  for (auto c : {Case{"", true}, Case{"SMI", true}, Case{"paid", true}, Case{"104", true},
                 Case{"ann", true}, Case{"555", true}, Case{" smith", true}, Case{"smith ", false},
                 Case{"pickup", false}, Case{"DOORDASH", false}}) {
    EXPECT_EQ(o.hasKeyword(c.keyword), c.hit) << c.keyword;
  }
}

TEST(OnlineOrder, QuickActionByState) {
  KeyTranslator tr;
  struct Case {
    const char* origin;
    const char* status;
    const char* key;
  };
  // originStatus picks the action first. The payment status matters for a ready order: "paid"
  // leads to completing it, anything else, even an empty status, to paying. Unmatched states,
  // including "Ready" with a capital, fall back to viewing the order.
  for (auto c : {Case{"inprogress", "open", "onlineOrderPage.markReady"},
                 Case{"inprogress", "paid", "onlineOrderPage.markReady"},
                 Case{"ready", "paid", "onlineOrderPage.markComplete"},
                 Case{"ready", "open", "onlineOrderPage.pay"},
                 Case{"ready", "", "onlineOrderPage.pay"},
                 Case{"new", "paid", "onlineOrderPage.viewOrder"},
                 Case{"scheduled", "open", "onlineOrderPage.viewOrder"},
                 Case{"Ready", "paid", "onlineOrderPage.viewOrder"}}) {
    OnlineOrder o;
    o.originStatus = c.origin;
    o.orderStatus = c.status;
    EXPECT_EQ(o.getQuickActionString(tr), std::string("<") + c.key + ">") << c.origin << "/" << c.status;
  }
}

TEST(OnlineOrder, TypeAndItems) {
  KeyTranslator tr;
  auto row = [](const char* type, std::int64_t items, bool own = false) {
    OnlineOrder o;
    o.orderType = type;
    o.itemCount = items;
    o.restaurantDelivery = own;
    return o;
  };
  // The type "to go" is asked for under the key togo. A type without a key of its own is shown
  // raw, and the restaurant's own delivery replaces the type altogether.
  EXPECT_EQ(row("pickup", 3).getOrderTypeAndItemsString(tr), "<pickup> - 3 Item(s)");
  EXPECT_EQ(row("to go", 1).getOrderTypeAndItemsString(tr), "<togo> - 1 Item(s)");
  EXPECT_EQ(row("stay", 2).getOrderTypeAndItemsString(tr), "<stay> - 2 Item(s)");
  EXPECT_EQ(row("catering", 2).getOrderTypeAndItemsString(tr), "catering - 2 Item(s)");
  EXPECT_EQ(row("pickup", 2, true).getOrderTypeAndItemsString(tr), "<restaurantDelivery> - 2 Item(s)");
}

TEST(OnlineOrder, DueTimeInLocalTime) {
  OnlineOrder o;
  // Built and shown in local time, so the expected text holds in whatever zone the test runs.
  // Passing true gives the date alone.
  o.timeDue = DateTime::fromFields(2024, 3, 5, 14, 30);  // local
  EXPECT_EQ(o.getFormattedDuetime(), "Mar 05 - 02:30 PM");
  EXPECT_EQ(o.getFormattedDuetime(true), "03-05-2024");
  // A UTC due time is shown at the terminal's wall-clock time, here the next day.
  testing::ScopedZone zone("Asia/Kolkata");  // +05:30
  // The last argument marks the fields as UTC. 23:30 plus 5:30 is 05:00 on March 6, so the
  // date-only form moves on as well.
  o.timeDue = DateTime::fromFields(2024, 3, 5, 23, 30, 0, 0, 0, true);
  EXPECT_EQ(o.getFormattedDuetime(), "Mar 06 - 05:00 AM");
  EXPECT_EQ(o.getFormattedDuetime(true), "03-06-2024");
}

}  // namespace
}  // namespace kelth

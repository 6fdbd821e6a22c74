/*
 * Reads orders from JSON text and checks what their methods return and what they write back. Most
 * tests are tables of a JSON text and its expected result, run through the one reading helper, and
 * they print the text on failure so that the row can be found. The amount tests compare doubles
 * exactly, which works because the results come out as whole cents. The last tests deal with
 * ownership: a copy is a new order that shares its seats, while holders of one pointer see each
 * other's changes.
 */
#include <gtest/gtest.h>

#include "core/math_utils.h"

#include "records/order/order.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// The sample is one JSON text cut into raw literals at a fixed width, so keys and values run
// across the cuts. The compiler joins adjacent literals with nothing between them; an edit must
// leave the joined text valid.
KELTH_RECORD_CONTRACT(
    Order,
    R"({"id":"Id","sequenceNumber":2,"orderNumber":"OrderNumber","numOfGuest":2,"orderType":"Or)"
    R"(derType","orderStatus":"OrderStatus","serverName":"ServerName","terminal":"Terminal","is)"
    R"(TaxExempt":true,"printCount":2,"isReprint":true,"originPlatform":"OriginPlatform","origi)"
    R"(nOrderNumber":"OriginOrderNumber","completedBy":"CompletedBy","tableName":"TableName","t)"
    R"(axExemptID":"TaxExemptID","voidedByName":"VoidedByName","authorizedVoidName":"Authorized)"
    R"(VoidName","voidReason":"VoidReason","note":"Note","combinedFromTables":"CombinedFromTabl)"
    R"(es","serviceChargeRate":12.5,"gratuityRate":12.5,"depositAmount":12.5,"orderDiscountAmou)"
    R"(nt":12.5,"paidAmount":12.5,"tipsAmount":12.5,"gratutityAmount":12.5,"totalAmount":12.5,")"
    R"(subtotalAmount":12.5,"deliveryFee":12.5,"changeAmount":12.5,"serviceChargeAmount":12.5,")"
    R"(balanceAmount":12.5,"totalCost":12.5,"totalTaxAmount":12.5,"totalDiscountAmount":12.5,"t)"
    R"(otalSurchargeAmount":12.5,"taxList":[{"taxID":1,"name":"VAT","taxRate":8.0,"amount":1.6,)"
    R"("inclusiveTax":false}],"discountList":[],"surchargeList":[],"created":"2024-03-14T10:00:)"
    R"(00.000Z","lastModified":"2024-03-14T10:00:00.000Z","orderGroupID":"OrderGroupID","orderG)"
    R"(roupParent":"OrderGroupParent","orderGroupSequenceNumber":2,"timeDue":"2024-03-14T18:30:)"
    R"(00.000","originPayment":"OriginPayment","originStatus":"OriginStatus","origin":"Origin",)"
    R"("originMetaData":["DeliveryByRestaurant"],"combinedTables":"CombinedTables","combinedOrd)"
    R"(ers":"CombinedOrders","promotionCode":"PromotionCode","isCustom":true,"customerEmail":"C)"
    R"(ustomerEmail","customerID":"CustomerID","customerName":"CustomerName","customerPhone":"C)"
    R"(ustomerPhone","customerAddress":"CustomerAddress","seatList":[],"paymentList":[{"payment)"
    R"(Time":"2024-01-02T03:04:05.000Z","paymentType":"cash","paymentTypeNote":"","note":"","po)"
    R"(sReferenceNumber":"","cardNumber":"","orderAmount":20.0,"eBTType":null,"paidAmount":20.0)"
    R"(,"taxAmount":1.0,"tipsAmount":2.0,"gratuityAmount":0.0,"serviceChargeAmount":0.0,"isDepo)"
    R"(sit":false,"membershipBalanceSnapshot":0.0,"customerID":null,"giftCardNumber":"","giftCa)"
    R"(rdBalance":0.0,"usedCreditSnapshot":0.0,"remainingCreditSnapshot":0.0,"rate":0.0,"coupon)"
    R"(Type":null}],"promotionList":[],"trackingNumber":"TrackingNumber"})"
)

std::shared_ptr<Order> order(const std::string& json) {
  // Text that does not fit the record makes this throw, so a test can use the returned pointer at
  // once.
  return fromJsonText<std::shared_ptr<Order>>(json);
}

TEST(Order, EmptyObjectGivesDefaultsAndAll64Keys) {
  auto o = order("{}");
  Json written = toJson(o);
  // Fields without a value are written too, as null or empty, so this count notices a key that was
  // added or dropped.
  ASSERT_EQ(written.size(), 64u);
  for (const char* key : {"id", "orderNumber", "orderType", "orderStatus", "serverName", "terminal", "note"})
    EXPECT_EQ(written[key], "") << key;
  // Comparing the dumped text tells the integer 0 from a float, which would print as 0.0.
  for (const char* key : {"numOfGuest", "printCount"}) EXPECT_EQ(written[key].dump(), "0") << key;
  for (const char* key : {"isTaxExempt", "isReprint"}) EXPECT_EQ(written[key], false) << key;
  // The loop sorts the keys by JSON type. A field whose default changes its type therefore upsets
  // a count below, even if no line names that field.
  int amounts = 0, lists = 0, nulls = 0;
  for (auto it = written.begin(); it != written.end(); ++it) {
    if (it.value().is_number_float()) {
      EXPECT_EQ(it.value().dump(), "0.0") << it.key();
      ++amounts;
    }
    if (it.value().is_array()) {
      EXPECT_TRUE(it.value().empty()) << it.key();
      ++lists;
    }
    if (it.value().is_null()) ++nulls;
  }
  EXPECT_EQ(amounts, 15);
  EXPECT_EQ(lists, 7);
  // 64 keys less 7 texts, 2 integers, 2 flags, 15 amounts and 7 lists leave 31 nulls.
  EXPECT_EQ(nulls, 64 - 7 - 2 - 2 - 15 - 7);
  // These two totals start as null and not as 0.0, so they are not among the 15 amounts. The same
  // goes for isCustom, which is null where the other two flags are false.
  EXPECT_TRUE(written["totalDiscountAmount"].is_null());
  EXPECT_TRUE(written["totalSurchargeAmount"].is_null());
  EXPECT_TRUE(written["isCustom"].is_null());
  // This spelling is part of the written format; renaming the key would change the JSON.
  EXPECT_TRUE(written.contains("gratutityAmount"));
}

TEST(Order, ReadsTheWholeTreeOrFails) {
  auto o = order(R"({"seatList":[{"seat":1,"detailsList":[{"id":"L1","quantity":1}]}]})");
  // An ASSERT leaves the test when it fails, so the indexing in the next line cannot run on an
  // empty list.
  ASSERT_EQ(o->seatList.size(), 1u);
  EXPECT_EQ(o->seatList[0]->detailsList[0]->id, "L1");
  // A plain try block is used because the path inside the exception is checked as well as its
  // type.
  try {
    // The first line reads with an id alone. The second gives its quantity as the text "2", which
    // is not converted, so the whole order is refused. Indexes in the path count from 0, hence
    // detailsList[1].
    order(R"({"seatList":[{"seat":1,"detailsList":[{"id":"L1"},{"quantity":"2"}]}]})");
    // Reached only if the read did not throw; without it the test would then pass with nothing
    // checked.
    ADD_FAILURE() << "read";
  } catch (const RecordReadError& e) {
    EXPECT_EQ(e.path(), "Order.seatList[0].detailsList[1].quantity");
  }
}

TEST(Order, OrderTypeAndTableOrder) {
  struct Case {
    const char* json;
    const char* type;
    bool table;
  };
  // "stay" becomes "dinein" only with a table name that is not empty, and "sale" becomes "retail".
  // "bar" is a table order even without a table name, whereas "to go" and "sale" are none even
  // with one.
  for (const auto& c : {Case{R"({"orderType":"stay","tableName":"T1"})", "dinein", true},
                        Case{R"({"orderType":"stay","tableName":""})", "stay", false},
                        Case{R"({"orderType":"stay"})", "stay", false},
                        Case{R"({"orderType":"bar"})", "bar", true},
                        Case{R"({"orderType":"sale","tableName":"T1"})", "retail", false},
                        Case{R"({"orderType":"to go","tableName":"T1"})", "to go", false},
                        Case{R"({"orderType":"catering"})", "catering", false}}) {
    auto o = order(c.json);
    EXPECT_EQ(o->getOrderType(), c.type) << c.json;
    EXPECT_EQ(o->isTableOrder(), c.table) << c.json;
  }
}

TEST(Order, ItemsSentUnlessALineIsNewOrModified) {
  struct Case {
    const char* seats;
    bool sent;
  };
  // One line with status "new" or "modified" in any seat is enough for false, so the search has to
  // go past the first seat: in the fifth row the modified line is in the second one. No seats, no
  // lines, a missing status and "hold" all leave the answer true.
  for (const auto& c : {
           Case{R"([])", true},
           Case{R"([{"detailsList":[]}])", true},
           Case{R"([{"detailsList":[{"sendStatus":"sent"},{"sendStatus":"hold"}]}])", true},
           Case{R"([{"detailsList":[{}]}])", true},
           Case{R"([{"detailsList":[{"sendStatus":"sent"}]},{"detailsList":[{"sendStatus":"modified"}]}])", false},
           Case{R"([{"detailsList":[{"sendStatus":"new"},{"sendStatus":"sent"}]}])", false},
           // Deleted lines count like any other.
           Case{R"([{"detailsList":[{"sendStatus":"new","quantity":0,"deletedBy":"Ann"}]}])", false},
       }) {
    // The rows hold just the seat array, and the order around it is added here. The first operand
    // must be a std::string, since two character pointers cannot be added.
    EXPECT_EQ(order(std::string(R"({"seatList":)") + c.seats + "}")->areItemsSent(), c.sent) << c.seats;
  }
}

TEST(Order, OrderNumber) {
  struct Case {
    const char* json;
    const char* number;
  };
  for (const auto& c : {
           // The group form needs both a group id and a parent that is not empty. Then the parent
           // "1024" replaces the order's own "1030" and the sequence number 2 follows it; without
           // a sequence number the parent stands alone. If the id or the parent is missing, the
           // order keeps its own number.
           Case{R"({"orderNumber":"1024"})", "1024"},
           Case{R"({"orderNumber":"1030","orderGroupID":"g","orderGroupParent":"1024","orderGroupSequenceNumber":2})",
                "1024 - 2"},
           Case{R"({"orderNumber":"1030","orderGroupParent":"1024","orderGroupSequenceNumber":2})", "1030"},
           Case{R"({"orderNumber":"1030","orderGroupID":"g","orderGroupSequenceNumber":2})", "1030"},
           Case{R"({"orderNumber":"1030","orderGroupID":"g","orderGroupParent":"1024"})", "1024"},
           Case{R"({"orderNumber":"1030","orderGroupID":"g","orderGroupParent":"","orderGroupSequenceNumber":2})",
                "1030"},
       }) {
    EXPECT_EQ(order(c.json)->getOrderNumber(), c.number) << c.json;
  }
}

TEST(Order, PaymentString) {
  const std::string cash = R"({"paymentType":"cash"})";
  const std::string credit = R"({"paymentType":"credit"})";
  struct Case {
    // A std::string, because the rows are put together at run time from the payment snippets
    // above.
    std::string json;
    const char* text;
  };
  // An open order gives an empty text whatever its payments are. Once it is paid or closed the
  // number of payments decides: none gives "Free", two give "Multi-Payment", and one gives the
  // label of its type. A type without a label, such as "barter", is shown as it is.
  for (const auto& c : {
           Case{R"({"orderStatus":"open","paymentList":[)" + cash + "," + credit + "]}", ""},
           Case{R"({"orderStatus":"open"})", ""},
           Case{R"({"orderStatus":"paid","paymentList":[)" + cash + "," + credit + "]}", "Multi-Payment"},
           Case{R"({"orderStatus":"paid"})", "Free"},
           Case{R"({"orderStatus":"paid","paymentList":[)" + credit + "]}", "Credit Card"},
           Case{R"({"orderStatus":"closed","paymentList":[)" + cash + "]}", "Cash"},
           Case{R"({"orderStatus":"paid","paymentList":[{"paymentType":"barter"}]})", "barter"},
       }) {
    EXPECT_EQ(order(c.json)->getPaymentString(), c.text) << c.json;
  }
}

TEST(Order, ChargeAmountIsTheDepositStillOwedOnAnOpenOrder) {
  struct Case {
    const char* json;
    double charge;
  };
  // A deposit of 20.0 with 5.0 paid charges the missing 15.0 and not the balance of 30.0. Paying
  // 25.0 on that deposit charges the balance, never a negative rest. The last row shows that
  // orderStatus decides, not an orderType that happens to read "open".
  for (const auto& c : {
           Case{R"({"orderStatus":"open","balanceAmount":30.0})", 30.0},
           Case{R"({"orderStatus":"open","depositAmount":20.0,"paidAmount":5.0,"balanceAmount":30.0})", 15.0},
           Case{R"({"orderStatus":"open","depositAmount":2.4,"paidAmount":2.0,"balanceAmount":30.0})", 0.4},
           // Deposit paid in full: the balance is charged.
           Case{R"({"orderStatus":"open","depositAmount":20.0,"paidAmount":20.0,"balanceAmount":30.0})", 30.0},
           Case{R"({"orderStatus":"open","depositAmount":20.0,"paidAmount":25.0,"balanceAmount":30.0})", 30.0},
           Case{R"({"orderStatus":"paid","depositAmount":20.0,"balanceAmount":0.0})", 0.0},
           Case{R"({"orderType":"open","orderStatus":"paid","depositAmount":20.0,"balanceAmount":7.0})", 7.0},
       }) {
    // The exact comparison needs a result worked out in cents: 240 - 200 = 40 gives 0.4, whereas
    // 2.4 - 2.0 in doubles falls just beside it.
    EXPECT_EQ(order(c.json)->getChargeAmount(), c.charge) << c.json;
  }
}

TEST(Order, TipsRemaining) {
  EXPECT_EQ(order(R"({"tipsAmount":5.0})")->getTipsRemaining(), 5.0);
  // 5.0 less the payments' 2.0 and 4.0 is -1.0; the result is not held at zero.
  EXPECT_EQ(order(R"({"tipsAmount":5.0,"paymentList":[{"tipsAmount":2.0},{"tipsAmount":4.0}]})")
                ->getTipsRemaining(),
            -1.0);
  // In cents 30 - 10 - 10 is exactly 10. Subtracting the doubles would miss 0.1 by a tiny amount
  // and fail this comparison.
  EXPECT_EQ(order(R"({"tipsAmount":0.3,"paymentList":[{"tipsAmount":0.1},{"tipsAmount":0.1}]})")
                ->getTipsRemaining(),
            0.1);
}

TEST(Order, AmountsOutsideTheCentsRangeAreHeldAtItsEdge) {
  // Dividing by 100.0 turns the limit in cents into an amount as a double, the form in which the
  // methods return it.
  constexpr double edge = MathUtils::kMaxCents / 100.0;
  struct Case {
    const char* json;
    double expected;
  };
  // 1e17 would be 1e19 cents, more than a signed 64-bit integer holds. In the first row it is held
  // at kMaxCents before the 10 cents come off. In the other two the payments push further
  // outwards, and the result stays at the edge instead of wrapping round.
  for (const auto& c : {
           Case{R"({"tipsAmount":1e17,"paymentList":[{"tipsAmount":0.1}]})", (MathUtils::kMaxCents - 10) / 100.0},
           Case{R"({"tipsAmount":-1e300,"paymentList":[{"tipsAmount":1e17},{"tipsAmount":1e17}]})", -edge},
           Case{R"({"tipsAmount":1e17,"paymentList":[{"tipsAmount":-1e17},{"tipsAmount":-1e17}]})", edge},
       }) {
    EXPECT_EQ(order(c.json)->getTipsRemaining(), c.expected) << c.json;
  }
  // The deposit less the paid amount follows the same rule. The balance of 1.0 differs from both
  // results, which shows that the charge came from the deposit.
  for (const auto& c : {
           Case{R"({"orderStatus":"open","depositAmount":1e300,"paidAmount":-1e300,"balanceAmount":1.0})", edge},
           Case{R"({"orderStatus":"open","depositAmount":1e17,"paidAmount":0.25,"balanceAmount":1.0})",
                (MathUtils::kMaxCents - 25) / 100.0},
       }) {
    EXPECT_EQ(order(c.json)->getChargeAmount(), c.expected) << c.json;
  }
}

TEST(Order, CreatedAndDueTexts) {
  auto o = order("{}");
  EXPECT_EQ(o->getCreatedString(), "ASAP");
  EXPECT_EQ(o->getDueTimeString(), "ASAP");
  // 15:05 is shown as 03:05 PM, with day and hour padded to two digits and the year left out.
  o->created = DateTime::fromFields(2024, 3, 4, 15, 5);
  o->timeDue = DateTime::fromFields(2024, 12, 14, 9, 30).toUtc();  // shown in local time
  EXPECT_EQ(o->getCreatedString(), "Mar 04 - 03:05 PM");
  EXPECT_EQ(o->getDueTimeString(), "Dec 14 - 09:30 AM");
}

TEST(Order, OnlinePlatforms) {
  struct Case {
    const char* json;
    bool own;
    bool thirdParty;
  };
  // The own platform is matched whatever its case. An empty name, "catering" and "Qr Order" belong
  // to neither group, so thirdParty is not simply the opposite of own.
  for (const auto& c : {Case{"{}", false, false}, Case{R"({"originPlatform":""})", false, false},
                        Case{R"({"originPlatform":"kelthpos"})", true, false},
                        Case{R"({"originPlatform":"KelthPOS"})", true, false},
                        Case{R"({"originPlatform":"catering"})", false, false},
                        Case{R"({"originPlatform":"Qr Order"})", false, false},
                        Case{R"({"originPlatform":"DoorDash"})", false, true}}) {
    auto o = order(c.json);
    EXPECT_EQ(o->isKelthPOSOnlineOrderPlatform(), c.own) << c.json;
    EXPECT_EQ(o->isThirdPartyOnlineOrderPlatform(), c.thirdParty) << c.json;
  }
}

TEST(Order, CopyWith) {
  auto o = order(R"({"id":"A","trackingNumber":"T0","customerName":"Ann","seatList":[{"seat":1}]})");
  auto same = o->copyWith();
  // This compares pointers: the copy must be a new object, while the next line requires equal
  // contents.
  EXPECT_NE(same, o);
  EXPECT_EQ(toJson(same), toJson(o));

  // A field left out of the list keeps its value, so clearing one needs changeToNone. Designated
  // initializers must follow the order in which the members are declared.
  auto tracked = o->copyWith({.customerName = changeToNone<std::string>(), .trackingNumber = "1Z"});
  EXPECT_EQ(tracked->trackingNumber, "1Z");
  EXPECT_FALSE(tracked->customerName);
  EXPECT_EQ(tracked->id, "A");
  EXPECT_EQ(o->trackingNumber, "T0");
  EXPECT_EQ(tracked->seatList[0], o->seatList[0]);  // seats are shared, not copied

  const DateTime utc = DateTime::fromFields(2024, 3, 4, 15, 5).toUtc();
  // The copy keeps the time in the local form it was given.
  auto local = o->copyWith({.created = std::optional(utc.toLocal())});
  EXPECT_FALSE(local->created->isUtc());
}

TEST(Order, IsChangedInPlaceByItsHolders) {
  auto o = order(R"({"id":"A"})");
  // A second pointer to the same order, not a copy, so everything changed through it shows in o.
  auto holder = o;
  auto seat = std::make_shared<OrderSeat>();
  seat->detailsList.push_back(std::make_shared<OrderDetail>());
  holder->seatList.push_back(seat);
  holder->timeDue = DateTime::nowLocal();
  EXPECT_EQ(o->seatList.size(), 1u);
  EXPECT_TRUE(o->timeDue);
  // A seat that was given no number is written with the integer 0, not with null.
  EXPECT_EQ(toJson(o)["seatList"][0]["seat"].dump(), "0");
}

}  // namespace
}  // namespace kelth

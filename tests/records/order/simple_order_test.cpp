/*
 * Checks the flat order row used in lists: which fields it needs, the number it shows and when it
 * shows a car. Most cases go through one helper that supplies the two required times, so a row in
 * a table names only the fields it is about. The creation time is therefore fixed at 14 March
 * 2024, and the expected dates below depend on it.
 */
#include <gtest/gtest.h>

#include "records/order/simple_order.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(
    SimpleOrder,
    R"({"id":"o1","orderGroupID":"g1","orderGroupParent":"A12","orderStatus":"open","orderType":"delivery",)"
    R"("sequenceNumber":37,"orderGroupSequenceNumber":2,"orderNumber":"1045",)"
    R"("createdTimeForDisplay":"2024-03-14T10:00:00.000","serverName":"Ann","customerName":"Bo",)"
    R"("customerPhone":"555-0100","customerAddress":"12 Main St","totalAmount":25.5,"paidAmount":0.0,)"
    R"("origin":"Online Order","originPlatform":"DoorDash","tableName":"T1",)"
    R"("created":"2024-03-14T10:00:00.000","timeDue":"2024-03-14T18:30:00.000"})")

const char* kTimes = R"("createdTimeForDisplay":"2024-03-14T10:00:00.000","created":"2024-03-14T10:00:00.000")";

// The comma is added only when fields follow, as a trailing comma would make the JSON invalid.
SimpleOrder row(const std::string& fields) {
  return fromJsonText<SimpleOrder>("{" + std::string(kTimes) + (fields.empty() ? "" : ",") + fields + "}");
}

TEST(SimpleOrder, OnlyTheTwoTimesAreNeeded) {
  auto r = row("");
  EXPECT_EQ(r.id, "");
  EXPECT_EQ(r.sequenceNumber, 0);
  EXPECT_EQ(r.totalAmount, 0.0);
  Json written = toJson(r);
  // All 20 keys are written, also those whose value is null.
  EXPECT_EQ(written.size(), 20u);
  for (const char* key : {"orderGroupID", "orderGroupParent", "originPlatform", "tableName", "timeDue"})
    EXPECT_TRUE(written[key].is_null()) << key;
  EXPECT_EQ(written["created"], "2024-03-14T10:00:00.000");

  // Written out in full because the helper would supply the missing time. A time that is absent
  // and one that is null are both refused.
  EXPECT_THROW(fromJsonText<SimpleOrder>(R"({"createdTimeForDisplay":"2024-03-14T10:00:00"})"),
               RecordReadError);
  EXPECT_THROW(
      fromJsonText<SimpleOrder>(R"({"createdTimeForDisplay":"2024-03-14T10:00:00","created":null})"),
      RecordReadError);
  // An optional time may be missing, but one that is present must be readable.
  EXPECT_THROW(row(R"("timeDue":"soon")"), RecordReadError);
}

TEST(SimpleOrder, AdjustedOrderNumber) {
  struct Case {
    std::string fields;
    const char* number;
  };
  // With a parent the number is the parent and a sequence: orderGroupSequenceNumber unless it is
  // 0, then sequenceNumber, so 0 and 37 give "A12 - 37". A group id alone changes nothing. When
  // the order is due on another day than it was created, the creation day is added: due on the
  // 16th gives "1045 - 03/14".
  for (const auto& c : {
           Case{R"("orderGroupParent":"A12","orderGroupSequenceNumber":2,"orderNumber":"9")", "A12 - 2"},
           Case{R"("orderGroupParent":"A12","orderGroupSequenceNumber":0,"sequenceNumber":37)", "A12 - 37"},
           Case{R"("orderGroupParent":"A12")", "A12 - 0"},
           Case{R"("orderGroupParent":"","orderGroupID":"g","orderNumber":"1045")", "1045"},
           Case{R"("orderNumber":"1045")", "1045"},
           Case{R"("orderNumber":"1045","timeDue":"2024-03-14T18:30:00")", "1045"},
           Case{R"("orderNumber":"1045","timeDue":"2024-03-16T12:00:00")", "1045 - 03/14"},
           Case{R"("orderGroupParent":"A12","orderGroupSequenceNumber":2,"timeDue":"2024-03-16T12:00:00")",
                "A12 - 2 - 03/14"},
           // A UTC due time never shares a day with a local creation time.
           Case{R"("orderNumber":"1045","timeDue":"2024-03-14T18:30:00Z")", "1045 - 03/14"},
       }) {
    EXPECT_EQ(row(c.fields).getAdjustedOrderNumber(), c.number) << c.fields;
  }
  // Needs its own creation time, so it bypasses the helper. The suffix is the creation day 12/31,
  // not the due day 01/02.
  auto yearEnd = fromJsonText<SimpleOrder>(
      R"({"createdTimeForDisplay":"2024-12-31T22:00:00","created":"2024-12-31T22:00:00",)"
      R"("orderNumber":"7","timeDue":"2025-01-02T12:00:00"})");
  EXPECT_EQ(yearEnd.getAdjustedOrderNumber(), "7 - 12/31");
}

TEST(SimpleOrder, ShowCar) {
  struct Case {
    std::string fields;
    bool car;
  };
  // The first row meets every condition, and the rows after it each break one: the address, its
  // house number or the platform. The names that do not count are matched whatever their case, as
  // the two spellings of "qr order" show.
  for (const auto& c : {
           Case{R"("customerAddress":"12 Main St","originPlatform":"DoorDash")", true},
           Case{R"("customerAddress":"","originPlatform":"DoorDash")", false},
           Case{R"("customerAddress":"Main St","originPlatform":"DoorDash")", false},
           Case{R"("customerAddress":"12 Main St")", false},
           Case{R"("customerAddress":"12 Main St","originPlatform":"")", false},
           Case{R"("customerAddress":"12 Main St","originPlatform":"qr order")", false},
           Case{R"("customerAddress":"12 Main St","originPlatform":"Qr Order")", false},
           Case{R"("customerAddress":"12 Main St","originPlatform":"KelthPOS")", false},
           Case{R"("customerAddress":"12 Main St","originPlatform":"Catering")", false},
       }) {
    EXPECT_EQ(row(c.fields).showCar(), c.car) << c.fields;
  }
}

}  // namespace
}  // namespace kelth

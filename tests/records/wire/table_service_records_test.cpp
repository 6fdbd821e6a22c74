/*
 * Checks the notification request, the dine-in order rows and the reasons for rejecting an order.
 * Exact JSON texts fix the key names, the key order and the nulls for unset fields. The dine-in
 * rows are derived by dineInOrdersFor, which flattens parties and their orders into one list and
 * leaves some orders out.
 */
#include <gtest/gtest.h>

#include "records/wire/create_custom_notification_request.h"
#include "records/wire/dine_in_order.h"
#include "records/wire/reject_order_event_args.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(CreateCustomNotificationRequest,
                      R"({"title":"Call","description":"Table 4","playSound":true,"orderId":"o-1",)"
                      R"("posIDs":["till-7","till-8"],"notificationType":"CUSTOM"})")

TEST(CreateCustomNotificationRequest, CancelPaymentRequestAsWritten) {
  // Only the receiving terminals are set: a default request already carries the cancel text as
  // both title and notificationType. Changing either default would change what this request sends.
  CreateCustomNotificationRequest request;
  request.posIDs = {"till-7"};
  EXPECT_EQ(toJsonText(request),
            R"({"title":"REQUEST_TO_CANCEL_CURRENT_PAYMENT","description":null,"playSound":false,"orderId":null,)"
            R"("posIDs":["till-7"],"notificationType":"REQUEST_TO_CANCEL_CURRENT_PAYMENT"})");
  CreateCustomNotificationRequest other = request;
  EXPECT_EQ(other, request);
  // The list belongs to the copy, so adding a terminal leaves the first request as it was.
  other.posIDs.push_back("till-8");
  EXPECT_NE(other, request);
}

TEST(DineInOrder, WrittenWithTheServersKeys) {
  DineInOrder row;
  row.orderNum = "A101";
  // The odd spelling is part of the JSON key, so renaming the member must not change the written
  // text. The orders inside a party use staffName instead.
  row.statffName = "Mia";
  row.partySize = 4;
  row.orderID = "o-101";
  row.tableName = "T4,T5";
  EXPECT_EQ(toJsonText(row),
            R"({"seatTime":null,"releaseTime":null,"orderNum":"A101","statffName":"Mia","partySize":4,)"
            R"("amountDue":null,"orderStatus":null,"isCheckRequested":null,"origin":null,"orderID":"o-101",)"
            R"("partyID":null,"tableName":"T4,T5"})");
}

TEST(DineInOrder, RowsLeaveOutTheCurrentAndPaidOrders) {
  // The parties cover one table, two tables and none. Order A3 is paid, and A4 lacks both
  // staffName and partySize.
  const auto parties = fromJsonText<std::vector<Party>>(R"([
    {"id":"p-1","tables":["T1"],"orders":[{"orderNum":"A1","staffName":"Mia","partySize":2,"orderID":"o-1",
                                           "orderStatus":"seated"}]},
    {"id":"p-2","tables":["T4","T5"],"orders":[
        {"orderNum":"A2","staffName":"Leo","partySize":3,"orderID":"o-2","orderStatus":"sent"},
        {"orderNum":"A3","staffName":"Leo","orderID":"o-3","orderStatus":"paid"}]},
    {"id":"p-3","tables":[],"orders":[{"orderNum":"A4","orderID":"o-4","orderStatus":"check"}]}
  ])");
  // Packs each row into one text so that whole lists can be compared at once; a dash stands for an
  // absent party size.
  auto rowsFor = [&](std::optional<std::string> current) {
    std::vector<std::string> out;
    for (const auto& r : dineInOrdersFor(parties, current))
      out.push_back(r.orderID + "|" + r.orderNum + "|" + r.statffName + "|" + r.tableName + "|" +
                    (r.partySize ? std::to_string(*r.partySize) : "-"));
    return out;
  };
  // With o-1 as the current order, A1 drops out along with the paid A3. Two tables are joined as
  // "T4,T5" without a space. For A4 the missing staff name and the empty table list both become
  // empty texts, hence the three bars in a row.
  EXPECT_EQ(rowsFor("o-1"), (std::vector<std::string>{"o-2|A2|Leo|T4,T5|3", "o-4|A4|||-"}));
  // Without a current order, only the paid one is left out.
  EXPECT_EQ(rowsFor(std::nullopt), (std::vector<std::string>{"o-1|A1|Mia|T1|2", "o-2|A2|Leo|T4,T5|3", "o-4|A4|||-"}));
}

TEST(RejectOrderEventArgs, ReasonsWithTheirLabels) {
  std::vector<std::string> got;
  // Pairs each reason with its label key in list order, so a moved, added or wrongly paired entry
  // fails the test.
  for (const auto& r : RejectOrderEventArgs::kReasons) got.push_back(std::string(r.reason) + "=" + r.labelKey);
  EXPECT_EQ(got, (std::vector<std::string>{"ITEM_AVAILABILITY=onlineOrderPage.86", "CAPACITY=onlineOrderPage.busy",
                                           "STORE_CLOSED=onlineOrderPage.closed",
                                           "SPECIAL_INSTRUCTIONS=onlineOrderPage.badInstructions",
                                           "OTHER=onlineOrderPage.other"}));
}

}  // namespace
}  // namespace kelth

/*
 * Runs a full overview with one order row through the record contract and pins the values that a
 * new overview starts with.
 */
#include <gtest/gtest.h>

#include "records/order/orders_overview_dto.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// Each filter differs from its default, such as "online" against "all", so a default cannot be
// mistaken for a value that was read.
KELTH_RECORD_CONTRACT(
    OrdersOverviewDTO,
    R"({"typeFilter":"online","statusFilter":"open","searchText":"bo","dateRange":"last7","sortDescending":false,)"
    R"("orders":[{"id":"o1","orderGroupID":null,"orderGroupParent":null,"orderStatus":"open","orderType":"pickup",)"
    R"("sequenceNumber":3,"orderGroupSequenceNumber":0,"orderNumber":"1003",)"
    R"("createdTimeForDisplay":"2024-03-14T10:00:00.000","serverName":"","customerName":"Bo",)"
    R"("customerPhone":"","customerAddress":"","totalAmount":9.5,"paidAmount":0.0,"origin":"Online Order",)"
    R"("originPlatform":null,"tableName":null,"created":"2024-03-14T10:00:00.000","timeDue":null}]})")

TEST(OrdersOverviewDTO, StartsWithEveryOrderOfNowNewestFirst) {
  // Built without any JSON, so these are the defaults of the type itself.
  const OrdersOverviewDTO start;
  EXPECT_EQ(start.typeFilter, "all");
  EXPECT_EQ(start.statusFilter, "all");
  EXPECT_EQ(start.searchText, "");
  EXPECT_EQ(start.dateRange, "now");
  EXPECT_TRUE(start.sortDescending);
  EXPECT_TRUE(start.orders.empty());
}

}  // namespace
}  // namespace kelth

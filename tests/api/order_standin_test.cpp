#include <gtest/gtest.h>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/order_detail_api.h"
#include "core/http_test_support.h"

namespace kelth {
namespace {

using testing::HttpTestBed;
using testing::runTask;

TEST(OrderStandin, CreateAnOrderAddLinesAndReadItBack) {
  HttpTestBed bed;
  const ApiService api(bed.env());
  CreateOrderRequest create;
  create.staff = "amy";
  create.orderType = "stay";
  create.tableName = "T4";
  const auto created = runTask(api.order().createOrder(create));
  EXPECT_EQ(created->orderType, "stay");
  EXPECT_EQ(created->tableName, "T4");
  EXPECT_EQ(created->serverName, "amy");

  AddItemRequest soup;
  soup.menuId = "3";
  soup.itemId = 10;
  soup.seat = 1;
  soup.openFoodPrice = 4.5;
  soup.quantity = 2;
  runTask(api.orderDetail().addItem(soup));
  // Copied from soup, so price and quantity must be cleared or the tea would carry 4.5 and 2 as
  // well.
  AddItemRequest tea = soup;
  tea.itemId = 11;
  tea.openFoodPrice.reset();
  tea.quantity.reset();
  tea.seat = 2;
  const auto added = runTask(api.orderDetail().addItem(tea));
  ASSERT_EQ(added->seatList.size(), 2u);
  const std::string teaLine = *added->seatList[1]->detailsList.back()->id;

  runTask(api.orderDetail().setQuantity(3, teaLine));
  runTask(api.order().setTip(1.5));
  const auto read = runTask(api.order().getOrder());
  EXPECT_EQ(read->id, created->id);
  ASSERT_EQ(read->seatList[0]->detailsList.size(), 1u);
  EXPECT_EQ(read->seatList[0]->detailsList[0]->menuItemID, 10);
  EXPECT_EQ(read->seatList[0]->detailsList[0]->quantity, 2);
  EXPECT_EQ(read->seatList[1]->detailsList[0]->quantity, 3);
  // Two soups at 4.5 give 9.0. The tea adds nothing even at quantity 3, and the tip of 1.5 brings
  // the total to 10.5.
  EXPECT_DOUBLE_EQ(read->subtotalAmount, 9.0);
  EXPECT_DOUBLE_EQ(read->totalAmount, 10.5);

  // Another terminal has no current order until it locks this one.
  bed.storage->setDeviceId("till-8");
  const ApiService other(bed.env());
  EXPECT_THROW(runTask(other.order().getOrder()), RequestError);
  EXPECT_EQ(runTask(other.order().lockOrderById(created->id))->id, created->id);
  EXPECT_EQ(runTask(other.order().getOrder())->seatList.size(), 2u);

  EXPECT_TRUE(runTask(api.order().unlockOrder()));
  // Unlocking ends the terminal's hold on the order but does not delete it, so reading by id still
  // works.
  EXPECT_THROW(runTask(api.order().getOrder()), RequestError);
  EXPECT_EQ(runTask(api.order().getOrderById(created->id))->id, created->id);
}

}  // namespace
}  // namespace kelth

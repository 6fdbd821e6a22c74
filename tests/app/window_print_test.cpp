// The window's print service: its kitchen-ticket hook and its receipt logo,
// which a store-data load drops.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "printing/print_service.h"
#include "records/order/order.h"
#include "records/receipt/printer.h"
#include "records/receipt/sales_receipt.h"
#include "records/receipt/virtual_receipt.h"
#include "records/stored_records.h"
#include "services/store/data_service.h"
#include "standin/local_server.h"
#include "standin/sample_store_data.h"
#include "support/image_server.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

// Counts the requests that reach the logo server over three prints and two loads. The first print
// fetches the logo and the second reuses it, so the count stays at 1; the load before the third
// print makes that print fetch again, which gives 2.
TEST(WindowPrint, TheHandheldLogoIsFetchedOnceAndAgainAfterAStoreDataLoad) {
  testing::ImageServer logos;
  standin::LocalServer server;
  server.start();
  Endpoint endpoint;
  endpoint.host = "127.0.0.1";
  endpoint.port = server.port();
  endpoint.printPort = standin::unusedLoopbackPort();
  WindowContext context(endpoint);
  QTemporaryDir dir;
  auto storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  storage->setServerIp("127.0.0.1");
  storage->setBranchId("b-2001");
  storage->setPosMode("handpos");
  storage->setDeviceBrand("sunmi");
  Branch branch;
  branch.id = "b-2001";
  branch.companyID = "c-1001";
  branch.name = "Kelth Noodle House";
  StoredRecords(*storage).setBranch(branch);
  context.storeOpened(storage);

  // A reference into the server's own tables: the edits below change what the server holds, where
  // a copy would leave it without them.
  Json& data = server.store().table("data");
  data = standin::sampleStoreData();
  Printer self;
  self.id = "p-self";
  self.selfOrderPrinter = true;
  self.virtualReceiptID = "vr-1";
  self.languages = {PrinterLanguage{std::nullopt, 1, std::nullopt}};
  // Ahead of the sample's kiosk printers: the receipt takes the first self-order printer.
  data["printers"].insert(data["printers"].begin(), toJson(self));
  VirtualReceipt set;
  set.id = "vr-1";
  // The logo hangs on a chain of ids: the printer names vr-1, that set names sr-1, and the receipt
  // sr-1 turns showLogo on. The ids have to agree for the printer to lead to this receipt.
  set.salesReceiptID = "sr-1";
  data["virtualReceipts"] = Json::array({toJson(set)});
  SalesReceipt receipt;
  receipt.id = "sr-1";
  receipt.showLogo = true;
  data["salesReceipt"] = Json::array({toJson(receipt)});
  // Points the company's own image, found by its imageID, at the counting server, so that
  // logos.requests sees this fetch.
  for (auto& image : data["images"])
    if (image["id"] == data["company"]["imageID"]) image["imageUrl"] = logos.url();
  auto order = std::make_shared<Order>();
  order->id = "ord-1";
  order->orderNumber = "7";
  order->orderStatus = "open";
  server.store().table("orders")["ord-1"] = toJson(*order);

  const auto load = [&] { return testing::waitFor(context.dataService()->getDataFromPos()); };
  const auto print = [&] { testing::waitFor(context.printService()->printOrder(order)); };
  ASSERT_TRUE(load());
  print();
  print();
  EXPECT_EQ(logos.requests, 1);
  ASSERT_TRUE(load());
  print();
  EXPECT_EQ(logos.requests, 2);
  // One for each of the three prints, read from the server's table and not from the local order.
  EXPECT_EQ(server.store().table("orders")["ord-1"]["printCount"], 3);
}

}  // namespace
}  // namespace kelth

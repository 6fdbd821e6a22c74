// Writes the handheld receipt, the kitchen ticket and the kiosk page of a
// fixture order where a reviewer can look at them (KELTH_SCREENSHOT_DIR, else
// kelth-print-images in the temporary folder).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "printing/print_fixture.h"
#include "printing/print_utils.h"
#include "printing/sales_receipt_builder.h"

namespace kelth {
namespace {

using testing::PrintBed;

// Bytes that are no picture give a null QImage, whose save() returns false, so a broken print
// fails at the ASSERT_TRUE around the save.
QImage decoded(const std::string& base64) {
  return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(base64)));
}

// Reopens the fixture order as an unpaid one and adds a second seat. The order's amounts are not
// recalculated: the subtotal stays 52.50 although the rice line adds 27.00.
std::shared_ptr<Order> reviewOrder() {
  auto order = testing::fixtureOrder();
  order->orderType = "dinein";
  order->orderStatus = "open";
  order->paymentList.clear();
  order->lastModified = DateTime::fromFields(2026, 12, 15, 18, 42);
  order->trackingNumber = "TRK-5521";
  for (auto& line : order->seatList[0]->detailsList) line->sendStatus = "new";
  order->seatList[0]->detailsList[0]->variantName = "Large";
  auto second = std::make_shared<OrderSeat>();
  second->seat = 1;
  auto rice = testing::orderLine(testing::kFriedRice, 3, 27.00);
  rice->sendStatus = "new";
  // Long on purpose of layout: a note of this length has to wrap on a narrow ticket.
  rice->note = "One without egg, please keep the sauce on the side for the child's plate";
  rice->modifierList = {testing::modifier(testing::kOnion, testing::kAddOns, 4.50, 3)};
  second->detailsList = {rice};
  order->seatList.push_back(second);
  return order;
}

TEST(PrintImages, HandheldReceiptKitchenTicketAndKioskPageOfAFixtureOrder) {
  PrintBed p;
  const QDir out(testing::imageFolder());
  auto& storage = *p.bed.storage;
  storage.setReceiptPaperSize("sunmiHandPos");

  // Every item cooks at the wok station, which prints on the handheld in
  // English and Simplified Chinese.
  auto wok = std::make_shared<Printer>();
  wok->id = "p-wok";
  wok->printToLocal = true;
  wok->languages = {PrinterLanguage{std::nullopt, 1, 1}, PrinterLanguage{std::nullopt, 4, 2}};
  // Each item gets its own link to the one shared printer, which is why the whole order is
  // expected as a single handheld print below. The cast is needed because the map hands out
  // pointers to const items.
  for (auto& [id, item] : p.receipts.tables->menuItemMap) {
    auto link = std::make_shared<MenuItemPrinter>();
    link->printerMulti = wok;
    std::const_pointer_cast<MenuItem>(item)->printers = {link};
  }
  const auto order = p.storedOrder(reviewOrder());
  testing::runTask(p.print->printKitchenReceipt(order));
  ASSERT_EQ(p.handheld.size(), 1u);
  const QImage ticket = decoded(p.handheld[0].base64Png);
  ASSERT_TRUE(ticket.save(out.filePath("kitchen-ticket.png")));

  storage.setPosMode("handpos");
  storage.setDeviceBrand("sunmi");
  testing::runTask(p.print->printOrder(order));
  // The handheld list keeps growing over the test, so the ticket stays at index 0 and the receipt
  // is at index 1.
  ASSERT_EQ(p.handheld.size(), 2u);
  const QImage receipt = decoded(p.handheld[1].base64Png);
  ASSERT_TRUE(receipt.save(out.filePath("handheld-receipt.png")));
  // Checked after the save and without ending the test, so a receipt of the wrong width can still
  // be looked at.
  EXPECT_EQ(receipt.width(), PrintUtils::kReceiptWidth);

  storage.setPosMode("kiosk");
  storage.setPrinterName("Kiosk Printer");
  testing::runTask(p.print->printOrder(order));
  ASSERT_TRUE(testing::waitUntil([&] { return !p.queue->jobs.empty(); }));
  // QFile::copy does not overwrite, so a page left by an earlier run would make the copy fail.
  QFile::remove(out.filePath("kiosk-page.pdf"));
  ASSERT_TRUE(QFile::copy(p.queue->jobs[0].file, out.filePath("kiosk-page.pdf")));
  // The picture the page carries, for a viewer without PDF support.
  const SalesReceiptBuilder builder(*p.lookup, {p.receipts.data, p.receipts.branch, p.receipts.tables, "en_US"});
  const auto kiosk = builder.getSalesReceiptImageForWinKiosk(*localTimeCopy(*order), nullptr);
  ASSERT_TRUE(kiosk);
  // scaledToWidth keeps the proportions, so the height follows from the 575 pixels.
  ASSERT_TRUE(decoded(*kiosk).scaledToWidth(575, Qt::SmoothTransformation).save(out.filePath("kiosk-page.png")));
  std::printf("print images: %s\n", qPrintable(out.absolutePath()));
}

}  // namespace
}  // namespace kelth

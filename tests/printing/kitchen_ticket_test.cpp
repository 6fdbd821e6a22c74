/*
 * These tests cover the kitchen ticket: which order lines it carries, how they are worded and laid
 * out, and when no ticket is made. KitchenBed links menu items to local and other printers, the
 * small builders make orders from seats and lines, and ticket() prints one order and returns its
 * texts. A line is drawn when it is not yet sent and its item has a local printer. The texts come
 * from the renderer's latest list, while the printer and the picture come from the handheld
 * output.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/print_bounds.h"
#include "printing/print_fixture.h"
#include "printing/print_utils.h"

namespace kelth {
namespace {

using testing::PrintBed;

PrinterPtr ticketPrinter(const std::string& id, bool local, std::vector<PrinterLanguage> languages = {}) {
  auto p = std::make_shared<Printer>();
  p->id = id;
  p->printToLocal = local;
  p->languages = std::move(languages);
  // The test is on p->languages because the parameter has been moved from. A printer given no
  // languages gets one entry, language 1, which these tickets show as English.
  if (p->languages.empty()) p->languages = {PrinterLanguage{std::nullopt, 1, 1}};
  return p;
}

// The item's printers, as the store-data load links them.
void printsOn(testing::ReceiptStore& store, std::int64_t item, std::vector<PrinterPtr> printers) {
  // The shared menu item is changed in place, so the lookup tables see the new printers. An item
  // that is not on the menu makes at() throw, so a wrong id fails at once.
  auto menuItem = std::const_pointer_cast<MenuItem>(store.tables->menuItemMap.at(item));
  menuItem->printers.clear();
  for (auto& printer : printers) {
    auto link = std::make_shared<MenuItemPrinter>();
    link->printerID = printer->id;
    link->printerMulti = printer;
    menuItem->printers.push_back(link);
  }
}

// The status decides whether the line is cooked: the tests expect "new" and "modified" lines on
// the ticket and "sent" ones left out.
std::shared_ptr<OrderDetail> line(std::int64_t item, const char* status, std::int64_t quantity = 1) {
  auto l = testing::orderLine(item, quantity, 10.0);
  l->sendStatus = status;
  return l;
}

// Seat 0 is the shared one, headed "Share" on the ticket; other seats are headed by their number.
std::shared_ptr<OrderSeat> seat(std::int64_t number, std::vector<std::shared_ptr<OrderDetail>> lines) {
  auto s = std::make_shared<OrderSeat>();
  s->seat = number;
  s->detailsList = std::move(lines);
  return s;
}

std::shared_ptr<Order> ticketOrder(std::vector<std::shared_ptr<OrderSeat>> seats) {
  auto order = testing::fixtureOrder();
  order->orderStatus = "open";
  order->lastModified = DateTime::fromFields(2024, 3, 14, 18, 5);
  order->seatList = std::move(seats);
  return order;
}

using testing::drawnTexts;

// The links cover the cases that matter: noodles on two local printers, which must not draw them
// twice, and fried rice on a printer that is not local, which must keep it off the ticket.
struct KitchenBed : PrintBed {
  // Chinese second, though listed first.
  PrinterPtr wok = ticketPrinter("p-wok", true, {PrinterLanguage{std::nullopt, 4, 2}, PrinterLanguage{std::nullopt, 1, 1}});
  PrinterPtr grill = ticketPrinter("p-grill", true);
  PrinterPtr bar = ticketPrinter("p-bar", false);

  KitchenBed() {
    printsOn(receipts, testing::kNoodles, {wok, grill});  // two local printers
    printsOn(receipts, testing::kIcedTea, {grill});
    printsOn(receipts, testing::kFriedRice, {bar});  // prints at the bar only
    printsOn(receipts, testing::kSpringRolls, {wok});
    printsOn(receipts, testing::kOpenItem, {wok});
  }
  std::vector<std::string> ticket(std::shared_ptr<Order> order) {
    handheld.clear();
    testing::runTask(print->printKitchenReceipt(order));
    // When nothing was printed, the renderer may still hold the list of an earlier ticket, so an
    // empty output has to answer no texts instead of reading it.
    return handheld.empty() ? std::vector<std::string>{} : drawnTexts(print->printUtils().lastDisplayList());
  }
};

TEST(KitchenTicket, AnEmptySeatIsLeftOutAndEachLineIsDrawnOnce) {
  KitchenBed k;
  auto noodles = line(testing::kNoodles, "new", 2);
  // The modifier's 4.50 is the price of all three eggs, and the ticket shows the price of one:
  // 4.50 / 3 = 1.50, drawn as "Egg x3 $1.50".
  noodles->modifierList = {testing::modifier(testing::kEgg, testing::kAddOns, 4.50, 3)};
  auto special = line(testing::kOpenItem, "new");
  special->menuItemName = "Chef Special";
  // Of these five lines three remain: the spring rolls were already sent and the fried rice prints
  // at the bar. The iced tea belongs to the grill alone, yet it goes on the same ticket and in the
  // wok printer's two languages.
  auto order = ticketOrder({seat(0, {}),
                            seat(1, {noodles, line(testing::kSpringRolls, "sent"), line(testing::kFriedRice, "new"),
                                     line(testing::kIcedTea, "modified"), special})});
  const auto drawn = k.ticket(order);
  ASSERT_EQ(k.handheld.size(), 1u);
  EXPECT_EQ(k.handheld[0].kind, HandheldPrint::Kind::kitchenTicket);
  EXPECT_EQ(k.handheld[0].printerId, "p-wok");  // the first printer found
  const std::vector<std::string> expected = {
      "#1042", "dineIn : A5(2)", "3/14/2024 6:05 PM", "Server: Mia",
      // One seat keeps lines: no seat headers. Quantity once, names in
      // English then Chinese; the modifier's count and price in the first.
      "2", "Beef Noodle Soup", "", "牛肉面", "Egg x3 $1.50", "蛋",
      "1", "Iced Tea", "", "冰茶",
      // An open item is named as typed.
      "1", "Chef Special", "", "Chef Special"};
  EXPECT_EQ(drawn, expected);

  const QImage image = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(k.handheld[0].base64Png)));
  EXPECT_EQ(image.width(), PrintUtils::kTicketWidth);
  EXPECT_GT(image.height(), 200);
}

TEST(KitchenTicket, SeatsWithLinesGetHeadersOnHandheldPaperInSeatOrder) {
  KitchenBed k;
  k.bed.storage->setReceiptPaperSize("sunmiHandPos");
  // Two seats keep lines here, which is what calls for headers. Seat 2 has only a sent line, so it
  // must get no header of its own.
  auto order = ticketOrder({seat(0, {line(testing::kNoodles, "new")}), seat(1, {line(testing::kIcedTea, "new")}),
                            seat(2, {line(testing::kIcedTea, "sent")})});
  const auto drawn = k.ticket(order);
  const auto share = std::find(drawn.begin(), drawn.end(), "======== Share ========");
  const auto one = std::find(drawn.begin(), drawn.end(), "======== Seat 1 ========");
  ASSERT_NE(share, drawn.end());
  // Both searches must have succeeded before the positions are compared, since end() would also
  // count as being after the other header.
  ASSERT_NE(one, drawn.end());
  EXPECT_LT(share, one);
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "======== Seat 2 ========"), drawn.end());

  // Other paper: no headers.
  k.bed.storage->setReceiptPaperSize("80mm");
  const auto plain = k.ticket(order);
  EXPECT_EQ(std::find(plain.begin(), plain.end(), "======== Share ========"), plain.end());
}

TEST(KitchenTicket, NothingToCookDrawsNothing) {
  KitchenBed k;
  // Each order is empty for its own reason: no seats, nothing left unsent, no local printer, or an
  // item the menu does not know. The last one must be skipped quietly, not fail the ticket.
  const std::vector<std::shared_ptr<Order>> orders = {
      ticketOrder({}),
      ticketOrder({seat(0, {}), seat(1, {line(testing::kNoodles, "sent")})}),
      ticketOrder({seat(1, {line(testing::kFriedRice, "new")})}),  // not a local printer
      ticketOrder({seat(1, {line(999, "new")})}),                  // not on the menu
  };
  for (const auto& order : orders) EXPECT_TRUE(k.ticket(order).empty());
  EXPECT_TRUE(k.handheld.empty());
}

TEST(KitchenTicket, BeforeTheStoreDataIsLoadedTheTicketFails) {
  KitchenBed k;
  // Missing store data is an error that the caller sees as an exception, unlike an order with
  // nothing to cook, which ends quietly, or one that is too large, which ends in an alert.
  k.store->setCachedData(nullptr);
  EXPECT_THROW(testing::runTask(k.print->printKitchenReceipt(ticketOrder({seat(1, {line(testing::kNoodles, "new")})}))),
               std::runtime_error);
}

TEST(KitchenTicket, ALongNameWrapsAndTheTicketGrows) {
  KitchenBed k;
  auto longNote = line(testing::kNoodles, "new");
  // The forty x's form one word with no space to break at, and the words after them need further
  // lines, so the note tries both kinds of wrapping.
  longNote->note = std::string(40, 'x') + " and then a very long request for the kitchen to read in full";
  const auto order = ticketOrder({seat(1, {line(testing::kNoodles, "new")})});
  k.ticket(order);
  // The height has to be taken now, because the next ticket() call clears the output that holds
  // this picture.
  const int shortHeight = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(k.handheld[0].base64Png))).height();
  k.ticket(ticketOrder({seat(1, {longNote})}));
  const auto& list = k.print->printUtils().lastDisplayList();
  const auto note = std::find_if(list.begin(), list.end(), [](const HandheldDrawing& d) { return d.text.rfind("!!! ", 0) == 0; });
  ASSERT_NE(note, list.end());
  EXPECT_LE(note->x + note->width, PrintUtils::kTicketWidth);
  const int longHeight = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(k.handheld[0].base64Png))).height();
  EXPECT_GT(longHeight, shortHeight + 30);
}

// An order past the print bounds is not drawn: one message to staff,
// nothing printed.
TEST(KitchenTicket, AnOrderTooLargeToPrintFailsWithAMessageToStaff) {
  KitchenBed k;
  std::vector<std::shared_ptr<OrderDetail>> lines;
  // This gives kMaxLines + 1 lines, all new and for a local printer, so the limit is the only
  // reason not to print.
  for (std::size_t i = 0; i <= PrintBounds::kMaxLines; ++i) lines.push_back(line(testing::kIcedTea, "new"));
  const auto order = ticketOrder({seat(1, lines)});
  // The task must end without throwing. Its alert is expected as soon as it has finished, so no
  // further wait is needed here.
  testing::runTask(k.print->printKitchenReceipt(order));
  EXPECT_TRUE(k.handheld.empty());
  EXPECT_EQ(k.bed.reporter->alerts,
            std::vector<std::string>{k.lookup->translator().tr("orderTooLargeToPrint", {{"number", order->orderNumber}})});
}

// Tickets are drawn on workers side by side, yet the tickets of one order
// leave in the order they were asked for.
TEST(KitchenTicket, TwoTicketsOfOneOrderLeaveInTheOrderTheyWereAskedFor) {
  KitchenBed k;
  std::vector<std::shared_ptr<OrderDetail>> lines;
  // The large ticket takes far longer to draw than the one-line ticket. If tickets left as soon as
  // they were drawn, the small one would overtake it.
  for (int i = 0; i < 300; ++i) lines.push_back(line(testing::kIcedTea, "new"));
  const auto large = ticketOrder({seat(1, lines)});
  const auto small = ticketOrder({seat(1, {line(testing::kIcedTea, "new")})});
  // Both tickets are asked for before either is waited for, so their drawing can overlap; waiting
  // for the first here would make the order trivially right.
  auto first = k.print->printKitchenReceipt(large);
  auto second = k.print->printKitchenReceipt(small);
  ASSERT_TRUE(testing::waitUntil([&] { return k.handheld.size() == 2; }, 60000));
  // The pictures are told apart by size: 300 lines make a much longer PNG than one line, so the
  // longer one in front means that the first request left first.
  EXPECT_GT(k.handheld[0].base64Png.size(), k.handheld[1].base64Png.size());
}

}  // namespace
}  // namespace kelth

/*
 * These tests follow a kiosk receipt from a Base64 PNG, or from a whole order, to a page on a
 * named printer. The bed's queue stands in for the system's: it looks the printer up by name,
 * paints on a worker and writes a PDF file for the job. The tests then read that file back as text
 * to learn the page size and the width of the embedded picture. Printing an order can return
 * before its job reaches the queue, so those tests wait for the effect before they check it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <string>
#include <vector>

#include "printing/png_base64.h"
#include "printing/print_bounds.h"
#include "printing/print_fixture.h"
#include "printing/print_utils.h"
#include "printing/printer_queue.h"

namespace kelth {
namespace {

using testing::PdfPrinterQueue;
using testing::PrintBed;

// The picture is blank because only its size matters to these tests: it decides the page's
// proportion and whether the picture was resampled.
std::string whitePng(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return testing::pngBase64(image);
}

// The page box and the embedded images' pixel widths of a PDF.
struct PdfFacts {
  std::vector<double> mediaBox;
  std::vector<int> imageWidths;
};

// Only the first page box is read, while image widths are gathered from the whole file. A PDF
// without a box leaves mediaBox empty, which is why callers assert four numbers before they index
// it.
PdfFacts factsOf(const QByteArray& pdf) {
  PdfFacts facts;
  // Latin-1 turns each byte into exactly one character, so the binary streams in the file cannot
  // upset the search for the plain dictionary entries.
  const QString text = QString::fromLatin1(pdf);
  const auto box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]")).match(text);
  if (box.hasMatch())
    for (const QString& n : box.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) facts.mediaBox.push_back(n.toDouble());
  // Excluding ">" keeps a match inside one image's dictionary, so the width of a later object is
  // not taken for this image's.
  auto it = QRegularExpression(QStringLiteral("/Subtype\\s*/Image[^>]*?/Width\\s+(\\d+)")).globalMatch(text);
  while (it.hasNext()) facts.imageWidths.push_back(it.next().captured(1).toInt());
  return facts;
}

TEST(KioskPrint, TheReceiptIsOnePageOfItsProportionOnThePrinterOfThatExactName) {
  PrintBed p;
  p.bed.storage->setPrinterName("Kiosk Printer");
  EXPECT_TRUE(testing::runTask(p.print->printToWindowPrinter(whitePng(572, 1430))));
  ASSERT_EQ(p.queue->jobs.size(), 1u);
  EXPECT_EQ(p.queue->jobs[0].index, 1u);  // the first of the two of that name
  const PdfFacts facts = factsOf(PdfPrinterQueue::read(p.queue->jobs[0].file));
  ASSERT_EQ(facts.mediaBox.size(), 4u);
  // The page is 204 points wide and its height follows the picture: 1430 / 572 = 2.5, and 204 x
  // 2.5 = 510.
  EXPECT_NEAR(facts.mediaBox[2] - facts.mediaBox[0], 204.0, 0.01);
  EXPECT_NEAR(facts.mediaBox[3] - facts.mediaBox[1], 510.0, 0.01);
  // The picture goes in 575 pixels wide although it came as 572, so it was resampled on the way;
  // the single entry also shows that it was embedded once.
  EXPECT_EQ(facts.imageWidths, std::vector<int>{575});
}

TEST(KioskPrint, ThePrinterIsTakenByItsNameWhenTheJobStarts) {
  PrintBed p;
  p.bed.storage->setPrinterName("Kiosk Printer");
  // A printer added between the listing and the job moves the kiosk's printer down.
  p.queue->changeAfterListing({"Kitchen", "Office", "Kiosk Printer"});
  EXPECT_TRUE(testing::runTask(p.print->printToWindowPrinter(whitePng(572, 1430))));
  ASSERT_EQ(p.queue->jobs.size(), 1u);
  EXPECT_EQ(p.queue->jobs[0].printer, "Kiosk Printer");
  // In the first list the kiosk's printer stood at 1, which is "Office" in the new list. An index
  // remembered from the listing would have printed there.
  EXPECT_EQ(p.queue->jobs[0].index, 2u);
  // A printer gone by then prints nothing.
  p.queue->changeAfterListing({"Kitchen"});
  // The name is still in the list when it is read and gone when the job starts, so the queue
  // answers false before it records a job.
  EXPECT_FALSE(testing::runTask(p.print->printToWindowPrinter(whitePng(572, 1430))));
  EXPECT_EQ(p.queue->jobs.size(), 1u);
  // The system's own queue has to refuse an unknown name too. The painter would report success, so
  // a false can only come from the lookup.
  EXPECT_FALSE(testing::runTask(SystemPrinterQueue().directPrint("No printer of this name", [](QPrinter&) { return true; })));
}

// A long receipt's page takes longer than a frame to resample and paint, so
// the printer is made and painted on a worker.
TEST(KioskPrint, ThePageIsPaintedOffTheAwaitingThread) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("page.pdf"));
  // This is written on the worker and read only after runTask has returned, when the painting is
  // over, so it needs no lock.
  const QThread* painter = nullptr;
  // The file name is captured by value because this lambda runs on the worker, where the printer
  // must be created as well as painted.
  const auto pdf = [file] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
  };
  const QImage receipt = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(whitePng(572, 1430))));
  EXPECT_TRUE(testing::runTask(paintOnWorker(pdf, [&, receipt](QPrinter& printer) {
    painter = QThread::currentThread();
    return KioskPage::paint(printer, receipt);
  })));
  // Without this check a painter that never ran would pass the next one, since a null pointer also
  // differs from the current thread.
  EXPECT_NE(painter, nullptr);
  EXPECT_NE(painter, QThread::currentThread());
  EXPECT_EQ(factsOf(PdfPrinterQueue::read(file)).imageWidths, std::vector<int>{575});
  // No printer, or a page not drawn, is not printed.
  EXPECT_FALSE(testing::runTask(paintOnWorker([] { return std::unique_ptr<QPrinter>(); }, [](QPrinter&) { return true; })));
  EXPECT_FALSE(testing::runTask(paintOnWorker(pdf, [](QPrinter&) { return false; })));
}

TEST(KioskPrint, NoExactNameOrNoPicturePrintsNothing) {
  struct Case {
    const char* name;
    std::string printerName;
    std::string base64;
  };
  // Each row breaks one thing only: the first three pair a good picture with a name that matches
  // no printer, the last two pair the right name with unusable data.
  const Case cases[] = {
      {"other letter case", "kiosk printer", whitePng(572, 400)},
      {"never set", "", whitePng(572, 400)},
      {"no such printer", "Front Desk", whitePng(572, 400)},
      {"not a picture", "Kiosk Printer", QByteArray("not a picture").toBase64().toStdString()},
      {"not Base64", "Kiosk Printer", "%%%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintBed p;
    p.bed.storage->setPrinterName(c.printerName);
    EXPECT_FALSE(testing::runTask(p.print->printToWindowPrinter(c.base64)));
    EXPECT_TRUE(p.queue->jobs.empty());
  }
}

TEST(KioskPrint, AKioskOrderPrintsTheSalesReceiptAsTheKioskPage) {
  PrintBed p;
  p.bed.storage->setPosMode("kiosk");
  p.bed.storage->setPrinterName("Kiosk Printer");
  const auto order = p.storedOrder();
  testing::runTask(p.print->printOrder(order));
  // The job arrives after printOrder has finished, so the test waits for it; the assertion also
  // protects the jobs[0] accesses below.
  ASSERT_TRUE(testing::waitUntil([&] { return !p.queue->jobs.empty(); }));
  EXPECT_EQ(p.printCount(order->id), 1);
  const QByteArray pdf = PdfPrinterQueue::read(p.queue->jobs[0].file);
  const PdfFacts facts = factsOf(pdf);
  ASSERT_EQ(facts.mediaBox.size(), 4u);
  EXPECT_NEAR(facts.mediaBox[2], 204.0, 0.01);
  EXPECT_GT(facts.mediaBox[3], 204.0);
  EXPECT_EQ(facts.imageWidths, std::vector<int>{575});

  // Without a self-order template nothing is printed, and the print still counts.
  p.receipts.data->printers.pop_back();
  testing::runTask(p.print->printOrder(order));
  // An absent job cannot be waited for, so the test gives late work a fixed time to show up before
  // it checks that the count is still one.
  PrintBed::settle();
  EXPECT_EQ(p.queue->jobs.size(), 1u);
  EXPECT_EQ(p.printCount(order->id), 2);
}

// The kiosk's receipt of an order past the print bounds is not drawn: one
// message to staff, nothing on the printer, and the print still counts.
TEST(KioskPrint, AnOrderTooLargeToPrintShowsItsMessageAndPrintsNothing) {
  PrintBed p;
  p.bed.storage->setPosMode("kiosk");
  p.bed.storage->setPrinterName("Kiosk Printer");
  auto order = testing::fixtureOrder();
  auto seat = std::make_shared<OrderSeat>();
  // The "<=" makes one line more than kMaxLines, the smallest order that is over the limit.
  for (std::size_t i = 0; i <= PrintBounds::kMaxLines; ++i) seat->detailsList.push_back(testing::orderLine(testing::kIcedTea, 1, 2.0));
  order->seatList = {seat};
  p.storedOrder(order);
  testing::runTask(p.print->printOrder(order));
  ASSERT_TRUE(testing::waitUntil([&] { return !p.bed.reporter->alerts.empty(); }));
  // The wait above ends at the first alert; this extra time lets a second alert or a stray job
  // appear, which the exact comparisons below would catch.
  PrintBed::settle();
  EXPECT_EQ(p.bed.reporter->alerts,
            std::vector<std::string>{p.lookup->translator().tr("orderTooLargeToPrint", {{"number", order->orderNumber}})});
  EXPECT_TRUE(p.queue->jobs.empty());
  EXPECT_EQ(p.printCount(order->id), 1);
}

}  // namespace
}  // namespace kelth

/*
 * Looks printers up by exact name and runs a print job whose printer is created, painted on and
 * destroyed within one worker task. directPrint turns a name into a printer factory and passes it
 * with the caller's paint function to paintOnWorker, whose answer is the paint function's own.
 * KioskPage::paint has the body for such a function: it derives the page from the image's
 * proportions, sets the printer up, and only then starts painting.
 */
#include "printing/printer_queue.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/off_thread.h"

namespace kelth {

QCoro::Task<std::vector<std::string>> SystemPrinterQueue::printerNames() {
  std::vector<std::string> names;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) names.push_back(info.printerName().toStdString());
  co_return names;
}

QCoro::Task<bool> SystemPrinterQueue::directPrint(std::string printerName, std::function<bool(QPrinter&)> paint) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  // An unknown name gives a null info; the second test also refuses an info that came back under a
  // different name, so the job cannot land on another printer.
  if (info.isNull() || info.printerName().toStdString() != printerName) co_return false;
  co_return co_await paintOnWorker(
      [info] {
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::NativeFormat);
        return printer;
      },
      std::move(paint));
}

QCoro::Task<bool> paintOnWorker(std::function<std::unique_ptr<QPrinter>()> makePrinter,
                                std::function<bool(QPrinter&)> paint) {
  // The closure is mutable because it empties its own `paint` before returning.
  co_return co_await onWorker([makePrinter = std::move(makePrinter), paint = std::move(paint)]() mutable {
    const std::unique_ptr<QPrinter> printer = makePrinter();
    // A factory that returns null makes the job answer false without calling `paint`.
    const bool painted = printer && paint(*printer);
    // The page's pixels go with the job, here rather than on the awaiting thread.
    paint = nullptr;
    return painted;
  });
}

double KioskPage::heightPoints(const QImage& receipt) {
  if (receipt.isNull() || receipt.width() <= 0) return 0.0;
  // kWidthPoints is a double, so nothing is cut to whole numbers: a 575 x 1150 image gives 204 x
  // 1150 / 575 = 408 points.
  return kWidthPoints * receipt.height() / receipt.width();
}

bool KioskPage::paint(QPrinter& printer, const QImage& receipt) {
  const double height = heightPoints(receipt);
  if (height <= 0.0) return false;
  const QPageSize size(QSizeF(kWidthPoints, height), QPageSize::Point, QStringLiteral("Kiosk receipt"),
                       QPageSize::ExactMatch);
  printer.setResolution(kDpi);
  printer.setFullPage(true);
  if (!printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point)))
    return false;
  // Flattened on white: the receipt canvas is transparent and paper is white.
  const QImage resampled = receipt.scaledToWidth(kImageWidth, Qt::SmoothTransformation);
  QImage scaled(resampled.size(), QImage::Format_RGB32);
  scaled.fill(Qt::white);
  {
    QPainter flatten(&scaled);
    flatten.drawImage(0, 0, resampled);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The page box in device pixels; the image keeps its proportions inside it.
  const QRectF page = printer.pageLayout().fullRectPixels(printer.resolution());
  // Page and image heights are rounded separately and may differ slightly. For a 575 x 1150 page
  // and a 575 x 1148 image the size stays as it is and the 2 spare rows are split, 1 above and 1
  // below.
  QSizeF fitted = QSizeF(scaled.size()).scaled(page.size(), Qt::KeepAspectRatio);
  const QRectF target(page.x() + (page.width() - fitted.width()) / 2.0,
                      page.y() + (page.height() - fitted.height()) / 2.0, fitted.width(), fitted.height());
  painter.drawImage(target, scaled);
  return painter.end();
}

}  // namespace kelth

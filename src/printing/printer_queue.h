#pragma once

// The system's printer queue as the kiosk sees it: the printers by name, in
// the order the system lists them, and a print job straight on one of them
// (no dialog). The job's page is painted by the caller onto the printer the
// queue prepared.

#include <QCoroTask>
#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace kelth {

class PrinterQueue {
 public:
  virtual ~PrinterQueue() = default;
  virtual QCoro::Task<std::vector<std::string>> printerNames() = 0;
  // Prints on the printer of that name, looked up when the job starts (a
  // list read earlier may have changed since); `paint` lays the document out
  // on the printer and answers whether it drew it, on a worker thread (see
  // paintOnWorker), so it holds by value all it reads. Answers the queue's
  // result; false when no printer has that name.
  virtual QCoro::Task<bool> directPrint(std::string printerName, std::function<bool(QPrinter&)> paint) = 0;
};

// Makes the printer and paints the page on a Qt Concurrent worker, resuming
// on the awaiting thread: resampling and painting a long receipt's page takes
// longer than a frame. What `paint` holds is freed on the worker too.
QCoro::Task<bool> paintOnWorker(std::function<std::unique_ptr<QPrinter>()> makePrinter,
                                std::function<bool(QPrinter&)> paint);

// The platform's printers, through Qt's print support.
class SystemPrinterQueue : public PrinterQueue {
 public:
  QCoro::Task<std::vector<std::string>> printerNames() override;
  QCoro::Task<bool> directPrint(std::string printerName, std::function<bool(QPrinter&)> paint) override;
};

// The kiosk's page: 204 points wide and as tall as the receipt in the same
// proportion, no margins, portrait, 203 dpi, the receipt resampled to 575
// pixels wide and filling the page. False when the image is empty or the
// printer does not start.
struct KioskPage {
  static constexpr double kWidthPoints = 204.0;
  static constexpr int kDpi = 203;
  static constexpr int kImageWidth = 575;  // integer part of 204 / 72 x 203
  static double heightPoints(const QImage& receipt);
  static bool paint(QPrinter& printer, const QImage& receipt);
};

}  // namespace kelth

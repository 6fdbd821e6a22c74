#pragma once

// A printer queue of named printers that each write their jobs as PDF files
// into a folder: the kiosk's road without a system printer.

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printing/printer_queue.h"

namespace kelth::testing {

class PdfPrinterQueue : public PrinterQueue {
 public:
  PdfPrinterQueue(std::vector<std::string> names, QString folder) : m_names(std::move(names)), m_folder(std::move(folder)) {}

  QCoro::Task<std::vector<std::string>> printerNames() override {
    std::vector<std::string> listed = m_names;
    if (m_changed) m_names = *std::exchange(m_changed, std::nullopt);
    co_return listed;
  }

  // The printer is looked up by name now, in the list as it is now.
  QCoro::Task<bool> directPrint(std::string printerName, std::function<bool(QPrinter&)> paint) override {
    const auto found = std::find(m_names.begin(), m_names.end(), printerName);
    if (found == m_names.end()) co_return false;
    const std::size_t index = static_cast<std::size_t>(found - m_names.begin());
    const QString file = QDir(m_folder).filePath(QStringLiteral("job-%1-printer-%2.pdf").arg(jobs.size()).arg(index));
    // As the system's queue does, on a worker.
    const bool ok = co_await paintOnWorker(
        [file] {
          auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
          printer->setOutputFormat(QPrinter::PdfFormat);
          printer->setOutputFileName(file);
          return printer;
        },
        std::move(paint));
    jobs.push_back({index, printerName, file});
    co_return ok;
  }

  struct Job {
    std::size_t index;  // in the list when the job started
    std::string printer;
    QString file;
  };
  // The system's list changes (a printer added or removed) right after it
  // was next listed.
  void changeAfterListing(std::vector<std::string> names) { m_changed = std::move(names); }
  std::vector<Job> jobs;

  static QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  std::vector<std::string> m_names;
  std::optional<std::vector<std::string>> m_changed;
  QString m_folder;
};

}  // namespace kelth::testing

#pragma once

// A printer queue of named printers that each write their jobs as PDF files
// into a folder: the kiosk's road without a system printer.

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QString>

#include <string>
#include <vector>

#include "printing/printer_queue.h"

namespace kelth::testing {

class PdfPrinterQueue : public PrinterQueue {
 public:
  PdfPrinterQueue(std::vector<std::string> names, QString folder) : m_names(std::move(names)), m_folder(std::move(folder)) {}

  QCoro::Task<std::vector<std::string>> printerNames() override { co_return m_names; }

  QCoro::Task<bool> directPrint(std::size_t index, std::function<bool(QPrinter&)> paint) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = QDir(m_folder).filePath(QStringLiteral("job-%1-printer-%2.pdf").arg(jobs.size()).arg(index));
    printer.setOutputFileName(file);
    const bool ok = paint(printer);
    jobs.push_back({index, file});
    co_return ok;
  }

  struct Job {
    std::size_t index;
    QString file;
  };
  std::vector<Job> jobs;

  static QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  std::vector<std::string> m_names;
  QString m_folder;
};

}  // namespace kelth::testing

#pragma once

// "/summary": the business day's summary rows of the selected tab's status
// (every row, "open", "paid", "void"), asked of the server again on every
// tab change, and their totals summed on the terminal in whole cents.

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <vector>

#include "records/wire/summary.h"
#include "records/wire/summary_order.h"
#include "ui/handheld/business_day.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth::handheld {

// The rows of a reply with that status; every row for "".
std::vector<SummaryOrder> summaryRows(const std::vector<SummaryOrder>& reply, const std::string& status);
// A row counts its combined orders, and 1 when it has none or one.
std::int64_t summaryWeight(const SummaryOrder& row);
// allOrderCount, paidAmount (no "void" rows), tipsAmount (no "combined"
// rows) and openOrderCount of the rows; the other fields stay empty.
Summary summaryOf(const std::vector<SummaryOrder>& rows);
// What a row shows: number ("0000" for none), count (" (n)" for a combined
// row, else ""), table ("" for none), status, paid (its status is "paid"),
// total, type.
QVariantMap summaryRow(const SummaryOrder& row);

class SummaryPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSummaryController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
  Q_PROPERTY(QVariantList rows READ rowTexts NOTIFY rowsChanged)
  Q_PROPERTY(QString totalOrders READ totalOrders NOTIFY rowsChanged)
  Q_PROPERTY(QString totalPaid READ totalPaid NOTIFY rowsChanged)
  Q_PROPERTY(QString totalTips READ totalTips NOTIFY rowsChanged)
  Q_PROPERTY(QString openOrders READ openOrders NOTIFY rowsChanged)

 public:
  explicit SummaryPageController(QObject* parent = nullptr);
  void open(HandheldShell& shell);

  bool loaded() const { return m_loaded; }
  int tab() const { return m_tab; }
  const std::vector<SummaryOrder>& rows() const { return m_rows; }
  const Summary& totals() const { return m_totals; }
  QVariantList rowTexts() const;
  QString totalOrders() const;
  QString totalPaid() const;
  QString totalTips() const;
  QString openOrders() const;
  const BusinessDay& day() const { return *m_day; }

  // The tab's filter and a new load.
  Q_INVOKABLE void setTab(int tab);
  // The load of the selected tab, awaitable; a newer load wins over an older one.
  QCoro::Task<void> load();

 Q_SIGNALS:
  void loadedChanged();
  void tabChanged();
  void rowsChanged();

 private:
  QPointer<HandheldShell> m_shell;
  std::shared_ptr<BusinessDay> m_day;
  std::vector<SummaryOrder> m_rows;
  Summary m_totals;
  int m_tab = 0;
  quint64 m_serial = 0;
  bool m_loaded = false;
};

}  // namespace kelth::handheld

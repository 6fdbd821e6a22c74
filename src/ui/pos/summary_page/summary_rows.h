#pragma once

// The sales summary's tables as list models: the order rows (a split order
// with its sub-order rows below it while expanded) and the payout rows, and
// the texts of their cells. Rows are computed when the report changes; the
// views make delegates only for what scrolls into view.

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

#include "records/wire/payout.h"
#include "records/wire/summary_order.h"

namespace kelth {

class Translator;

struct SummaryOrderListRow {
  // Two or more sub-orders.
  static bool isSplit(const SummaryOrder& order);
  static QString getOrderType(const SummaryOrder& order, const Translator* tr);
  // None: empty; one: capitalised; more: "Multiple".
  static QString paymentCell(const SummaryOrder& order, const Translator* tr = nullptr);
  // The thirteen cells of an order row.
  static QStringList cells(const SummaryOrder& order, const Translator* tr);
  // Of sub-order `index` (from 0) of `parent`.
  static QStringList subCells(const SummaryOrder& parent, std::size_t index, const Translator* tr);
};

struct SummaryHeader {
  // The payment text of a printed detail.
  static std::string getPaymentType(const SummaryOrder& order);
};

class SummaryOrderListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the summary page")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { CellsRole = Qt::UserRole + 1, SplitRole, ExpandedRole, SubRole };
  explicit SummaryOrderListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Every row collapsed.
  void setOrders(std::vector<SummaryOrder> orders, std::shared_ptr<const Translator> tr);
  int count() const { return int(m_rows.size()); }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  struct Row {
    std::size_t order = 0;
    int sub = -1;  // -1: the order itself
    bool expanded = false;
  };
  const std::vector<Row>& rows() const { return m_rows; }
  const std::vector<SummaryOrder>& orders() const { return m_orders; }
  // A split order's row expands or collapses; false for any other row.
  bool toggle(int row);
  // The id of the order (or sub-order) a row shows.
  std::string idAt(int row) const;
  QStringList cellsAt(int row) const;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<SummaryOrder> m_orders;
  std::vector<Row> m_rows;
  std::shared_ptr<const Translator> m_tr;
};

class SummaryPayoutListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the summary page")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { CellsRole = Qt::UserRole + 1, SelectedRole };
  explicit SummaryPayoutListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // No selection.
  void setPayouts(std::vector<Payout> payouts);
  static QStringList cells(const Payout& payout);
  int count() const { return int(m_payouts.size()); }
  int selected() const { return m_selected; }
  Q_INVOKABLE void select(int row);
  QStringList cellsAt(int row) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<Payout> m_payouts;
  int m_selected = -1;
};

}  // namespace kelth

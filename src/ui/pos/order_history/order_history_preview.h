#pragma once

// The history's preview of one order: every seat's lines as rows (combo
// parts, modifiers and special requests at their nesting levels, line
// promotions and discounts in red), the header values and the totals.

#include <QAbstractListModel>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

namespace kelth {

class OrderLookup;
class Translator;
struct Order;

struct HistoryPreviewRow {
  enum class Kind { Break, Line, Note, Part, Adjustment };
  Kind kind = Kind::Line;
  std::string quantity;
  std::string text;
  std::string price;
  // Design units from the item column's left edge: 10 inside a combo part,
  // 12 per nesting level.
  double indent = 0;
  bool red = false;
};

struct HistoryTotalRow {
  std::string label;
  std::string amount;
  bool total = false;
};

// The rows of an order's lines, seat after seat; none without a lookup.
std::vector<HistoryPreviewRow> historyPreviewRows(const Order& order, const OrderLookup* lookup, const Translator& tr);
std::vector<HistoryTotalRow> historyTotalRows(const Order& order, const Translator& tr);

class OrderHistoryPreview : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the order history")
  Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY orderChanged)
  // Each {caption, value}.
  Q_PROPERTY(QVariantList header READ header NOTIFY orderChanged)
  // Each {label, amount, total}.
  Q_PROPERTY(QVariantList totals READ totals NOTIFY orderChanged)
  Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY orderChanged)

 public:
  enum Role { KindRole = Qt::UserRole + 1, QuantityRole, TextRole, PriceRole, IndentRole, RedRole };

  OrderHistoryPreview(const OrderLookup* lookup, std::shared_ptr<const Translator> translator, QObject* parent = nullptr);

  void setOrder(std::shared_ptr<const Order> order);
  const std::shared_ptr<const Order>& order() const { return m_order; }
  bool hasOrder() const { return m_order != nullptr; }
  QVariantList header() const;
  QVariantList totals() const;
  QString actionLabel() const;
  // Complete for an open order, repeat for any other.
  bool completes() const;
  const std::vector<HistoryPreviewRow>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void orderChanged();

 private:
  const OrderLookup* m_lookup;
  std::shared_ptr<const Translator> m_translator;
  std::shared_ptr<const Order> m_order;
  std::vector<HistoryPreviewRow> m_rows;
};

}  // namespace kelth

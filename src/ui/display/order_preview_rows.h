#pragma once

// The rows of the display's order page: the order's lines, each with its
// note, combo parts, options and reductions as rows under it, and the totals
// block. QML only lays them out: a row's kind picks its look, its level its
// indentation.

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "ui/display/page_delivery.h"

namespace kelth::display {

using TranslateKey = std::function<QString(const QString& key)>;

struct PreviewRow {
  enum class Kind { Line, Note, Combo, Modifier, SpecialRequest, Promotion, Discount };
  Kind kind = Kind::Line;
  int level = 0;
  QString qty;    // the line's row only
  QString item;
  QString price;  // the line's, a promotion's or a discount's row
  bool lineStart = false;  // the first row of its line
  bool lineEnd = false;    // the last row of its line
  friend bool operator==(const PreviewRow&, const PreviewRow&) = default;
};

struct CalculationRow {
  enum class Kind { Subtotal, Promotion, Discount, Surcharge, ServiceFee, Tax, DeliveryFee, Gratuity, Tips, Total };
  Kind kind = Kind::Subtotal;
  QString label;
  QString amount;
  friend bool operator==(const CalculationRow&, const CalculationRow&) = default;
};

// The lines of every seat in seat order, each seat's in its own order.
std::vector<std::shared_ptr<OrderDetail>> getOrderDetailList(const Order& order);
// A copy of the modifiers sorted by order index (absent: 0), ties in list order.
std::vector<OrderModifierDetail> sortCombo(const std::vector<OrderModifierDetail>& modifiers);

std::vector<PreviewRow> previewRows(const Order& order, const TranslateKey& tr);
std::vector<CalculationRow> calculationRows(const Order& order, const TranslateKey& tr);

class PreviewRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { KindRole = Qt::UserRole + 1, LevelRole, QtyRole, ItemRole, PriceRole, LineStartRole, LineEndRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void setRows(std::vector<PreviewRow> rows);
  const std::vector<PreviewRow>& rows() const { return m_rows; }

 private:
  std::vector<PreviewRow> m_rows;
};

class CalculationRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { KindRole = Qt::UserRole + 1, LabelRole, AmountRole, IsTotalRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void setRows(std::vector<CalculationRow> rows);
  const std::vector<CalculationRow>& rows() const { return m_rows; }

 private:
  std::vector<CalculationRow> m_rows;
};

// The order page's two lists, drawn again from every record its delivery reads.
class OrderPreview : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelth::display::SecondaryScreenDataDelivery* delivery READ delivery WRITE setDelivery NOTIFY
                 deliveryChanged)
  Q_PROPERTY(QAbstractListModel* lines READ lines CONSTANT)
  Q_PROPERTY(QAbstractListModel* totals READ totals CONSTANT)

 public:
  explicit OrderPreview(QObject* parent = nullptr);

  SecondaryScreenDataDelivery* delivery() const { return m_delivery; }
  void setDelivery(SecondaryScreenDataDelivery* delivery);
  // None: the keys themselves (and the engine's translations when QML made it).
  void setTranslate(TranslateKey tr) { m_tr = std::move(tr); }
  QAbstractListModel* lines() { return &m_lines; }
  QAbstractListModel* totals() { return &m_totals; }
  const PreviewRowModel& lineRows() const { return m_lines; }
  const CalculationRowModel& totalRows() const { return m_totals; }

 Q_SIGNALS:
  void deliveryChanged();

 private:
  void rebuild();
  QString tr(const QString& key) const;

  QPointer<SecondaryScreenDataDelivery> m_delivery;
  QMetaObject::Connection m_connection;
  TranslateKey m_tr;
  PreviewRowModel m_lines;
  CalculationRowModel m_totals;
};

}  // namespace kelth::display

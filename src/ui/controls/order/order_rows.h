#pragma once

// The read-only order blocks as row lists: OrderDetailPreview (the lines seat
// by seat with their parts) and PaymentInfoView (the totals). Each row says
// what it is, how far it is indented and what it shows; the QML views only
// draw rows. The order previews, the payment page and the customer display
// share them.

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelth {

class CurrentOrder;
class I18n;
class OrderLookup;
class Translator;
struct Order;

struct PreviewRow {
  enum class Kind {
    SeatHeader,
    BreakLine,
    Line,
    LineNote,
    SendTime,
    Combo,
    ComboNote,
    Modifier,
    SpecialRequest,
    ModifierSpecialRequest,
    Promotion,
    Discount,
    OrderNote
  };
  Kind kind = Kind::Line;
  double indent = 0;  // design units from the block's left edge
  std::string quantity;  // line rows only
  std::string text;
  std::string amount;  // the right column; empty for the parts
  bool sent = false;   // the row belongs to a line shown as sent (grey)
  bool red = false;
  // Design-unit text size; 0 for the toolkit's default.
  double fontSize = 0;
};

struct PreviewOptions {
  bool showNote = false;
  bool highlightSent = false;
  bool showSendTime = false;
  std::optional<double> fontSize;
};

// Lines whose deletedBy is set are left out, as in the order line list.
std::vector<PreviewRow> buildPreviewRows(const Order& order, const OrderLookup& lookup,
                                         const PreviewOptions& options);
const char* kindName(PreviewRow::Kind kind);

struct PaymentRow {
  std::string kind;  // "subtotal", "promotion", ... "total", "balance", "tender"
  std::string label;
  std::string amount;
  bool emphasis = false;
};

std::vector<PaymentRow> buildPaymentRows(const Order& order, bool showBalance, const Translator& translator);

// An order's rows as a list model: of the current order, followed as it
// changes, or of the order set last.
class OrderRowsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a base of the order blocks")
  Q_PROPERTY(int count READ count NOTIFY rowsChanged)

 public:
  using QAbstractListModel::QAbstractListModel;
  void setOrder(std::shared_ptr<const Order> order);
  void followOrder(CurrentOrder* holder);
  void rebuild();
  int count() const { return rowCount(); }

 Q_SIGNALS:
  void rowsChanged();

 protected:
  // Replaces the rows; none when there is no order.
  virtual void build(const Order* order) = 0;

 private:
  QPointer<CurrentOrder> m_holder;
  QMetaObject::Connection m_connection;
  std::shared_ptr<const Order> m_fixed;
};

class OrderDetailPreview : public OrderRowsModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's controller")

 public:
  enum Role { KindRole = Qt::UserRole + 1, IndentRole, QuantityRole, TextRole, AmountRole, SentRole, RedRole, FontSizeRole };

  OrderDetailPreview(const OrderLookup* lookup, PreviewOptions options, QObject* parent = nullptr);
  const std::vector<PreviewRow>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 protected:
  void build(const Order* order) override;

 private:
  const OrderLookup* m_lookup;
  PreviewOptions m_options;
  std::vector<PreviewRow> m_rows;
};

class PaymentInfoView : public OrderRowsModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's controller")

 public:
  enum Role { KindRole = Qt::UserRole + 1, LabelRole, AmountRole, EmphasisRole };

  // Relabels when `i18n` switches language; `translator` gives the labels.
  PaymentInfoView(std::shared_ptr<const Translator> translator, bool showBalance, I18n* i18n = nullptr,
                  QObject* parent = nullptr);
  const std::vector<PaymentRow>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 protected:
  void build(const Order* order) override;

 private:
  std::shared_ptr<const Translator> m_translator;
  bool m_showBalance;
  std::vector<PaymentRow> m_rows;
};

}  // namespace kelth

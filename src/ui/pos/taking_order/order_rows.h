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

// Follows the current order when given one, else shows the order set last.
class OrderRowsSource {
 public:
  void followOrder(CurrentOrder* holder, QObject* owner, std::function<void()> rebuild);
  void setOrder(std::shared_ptr<const Order> order) { m_fixed = std::move(order); }
  std::shared_ptr<const Order> order() const;

 private:
  QPointer<CurrentOrder> m_holder;
  QMetaObject::Connection m_connection;
  std::shared_ptr<const Order> m_fixed;
};

class OrderDetailPreview : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's controller")
  Q_PROPERTY(int count READ rowCountProperty NOTIFY rowsChanged)

 public:
  enum Role { KindRole = Qt::UserRole + 1, IndentRole, QuantityRole, TextRole, AmountRole, SentRole, RedRole, FontSizeRole };

  OrderDetailPreview(const OrderLookup* lookup, PreviewOptions options, QObject* parent = nullptr);

  void setOrder(std::shared_ptr<const Order> order);
  void followOrder(CurrentOrder* holder);
  void rebuild();
  const std::vector<PreviewRow>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int rowCountProperty() const { return int(m_rows.size()); }

 Q_SIGNALS:
  void rowsChanged();

 private:
  const OrderLookup* m_lookup;
  PreviewOptions m_options;
  OrderRowsSource m_source;
  std::vector<PreviewRow> m_rows;
};

class PaymentInfoView : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's controller")
  Q_PROPERTY(int count READ rowCountProperty NOTIFY rowsChanged)

 public:
  enum Role { KindRole = Qt::UserRole + 1, LabelRole, AmountRole, EmphasisRole };

  // Relabels when `i18n` switches language; `translator` gives the labels.
  PaymentInfoView(std::shared_ptr<const Translator> translator, bool showBalance, I18n* i18n = nullptr,
                  QObject* parent = nullptr);

  void setOrder(std::shared_ptr<const Order> order);
  void followOrder(CurrentOrder* holder);
  void rebuild();
  const std::vector<PaymentRow>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int rowCountProperty() const { return int(m_rows.size()); }

 Q_SIGNALS:
  void rowsChanged();

 private:
  std::shared_ptr<const Translator> m_translator;
  bool m_showBalance;
  OrderRowsSource m_source;
  std::vector<PaymentRow> m_rows;
};

}  // namespace kelth

#pragma once

// The handheld's order line list: a header line (number, table, guests,
// server), then the current order's seats as bars (only with two or more
// seats) and their lines without the deleted ones, each with its variant,
// to-go mark, note, modifiers, special requests, combo parts, discounts and
// promotions. On the order-taking page it is selectable: a bar chooses the
// seat new items go to, a line tap selects whole lines (one, or several
// unsent ones in multi-select) and asks the page for the option page or the
// combo sections, the quantity cell opens the quantity dialog. Read-only (the
// preview) only break lines react. Rows are rebuilt on every change of the
// order, the selection, the seat, the adding flag or the name language.

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/body_dialogs.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
struct ComboSection;
struct Order;
struct OrderDetail;
}  // namespace kelth

namespace kelth::handheld {

// The header texts of an order; `tr` gives the translations.
struct OrderHeaderTexts {
  QString number;
  QString table;
  QString guests;
  QString server;
};
OrderHeaderTexts orderHeaderTexts(const Order& order, const std::function<std::string(const char*)>& tr);

// " ($1.50)" when the amount is above 0, then " x2" when the quantity is 2 or more.
std::string amountAndQuantityEnding(double amount, std::int64_t quantity);

class OrderDetailViewController : public QAbstractListModel {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldOrderDetailController)
  QML_UNCREATABLE("made by the page that shows the lines")
  Q_PROPERTY(bool selectable READ selectable CONSTANT)
  Q_PROPERTY(QString numberText READ numberText NOTIFY headerChanged)
  Q_PROPERTY(QString tableText READ tableText NOTIFY headerChanged)
  Q_PROPERTY(QString guestText READ guestText NOTIFY headerChanged)
  Q_PROPERTY(QString serverText READ serverText NOTIFY headerChanged)
  Q_PROPERTY(int headerFontSize READ headerFontSize NOTIFY headerChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    KindRole = Qt::UserRole + 1,  // "seat", "line" or "break"
    SeatPositionRole,
    LabelRole,  // a seat bar's text
    SharedRole,  // a seat bar of the shared seat
    HighlightedRole,
    QuantityRole,
    DescriptionRole,  // [{text, bold, red}]
    AmountRole,
    SelectedRole,
    SentRole,
  };

  using ShowOptions = std::function<void(bool)>;
  using ShowComboSections = std::function<void(std::vector<std::shared_ptr<const ComboSection>>)>;

  // Absent callbacks are skipped (the preview gives none).
  OrderDetailViewController(HandheldShell& shell, bool selectable, ShowOptions showOptions = {},
                            ShowComboSections showComboSections = {}, QObject* parent = nullptr);
  ~OrderDetailViewController() override;

  bool selectable() const { return m_selectable; }
  QString numberText() const { return m_header.number; }
  QString tableText() const { return m_header.table; }
  QString guestText() const { return m_header.guests; }
  QString serverText() const { return m_header.server; }
  int headerFontSize() const;
  int count() const { return int(m_rows.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Taps on row `row`: a seat bar, a line (anywhere but its quantity), its quantity cell.
  Q_INVOKABLE void tapSeat(int row);
  Q_INVOKABLE void tapLine(int row);
  Q_INVOKABLE void tapQuantity(int row);

  void orderDetailOnClicked(const std::shared_ptr<OrderDetail>& line, int seatPosition);
  // Toggles the line in the selection; whether it is selected afterwards.
  bool isOrderDetailSelected(const std::string& lineId, int seatPosition);
  // The quantity dialog of `line`, awaitable; a second one while it runs starts nothing.
  QCoro::Task<void> inputQuantityDialog(std::shared_ptr<OrderDetail> line);

 Q_SIGNALS:
  void headerChanged();
  void countChanged();
  // Rows were drawn while the adding flag is on: the list goes to its end.
  void scrollToEnd();

 private:
  struct Row {
    QString kind;
    int seatPosition = 0;
    std::shared_ptr<OrderDetail> line;  // lines and break lines
    QString label;
    bool shared = false;
    bool highlighted = false;
    QVariantList description;
    QString amount;
    bool selected = false;
    bool sent = false;
  };
  void rebuild();
  std::vector<Row> buildRows() const;
  QVariantList describe(const OrderDetail& line) const;
  std::string translated(const char* key) const;
  std::int64_t language() const;
  const Row* rowAt(int row) const;

  QPointer<HandheldShell> m_shell;
  bool m_selectable;
  ShowOptions m_showOptions;
  ShowComboSections m_showComboSections;
  OrderHeaderTexts m_header;
  std::vector<Row> m_rows;
  BodyDialogScope m_dialogs;
  bool m_quantityOpen = false;
};

}  // namespace kelth::handheld

#pragma once

// The order line list: the current order seat by seat (seat 0 first), each
// live line with its modifier, special-request, combo and discount rows,
// flagged by the part selection; taps build the selection entries and open
// the options that suit a selected line.

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/wire/selected_detail_item.h"
#include "ui/pos/order_column/order_column_deps.h"

namespace kelth {

struct Order;

class OrderDetailListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made with the order column")
  Q_PROPERTY(int count READ count NOTIFY rowsRebuilt)

 public:
  enum class Kind {
    Seat,
    Line,
    BreakLine,
    Modifier,
    ModifierSpecialRequest,
    SpecialRequest,
    ComboItem,
    ComboModifier,
    ComboSpecialRequest,
    Discount
  };

  struct Row {
    Kind kind = Kind::Line;
    int indent = 0;
    QString text;         // label, sub-row text, seat label
    QString quantity;     // line rows
    QString price;        // line and discount rows
    QString togo;         // line rows: the translated "togo" or ""
    QString note;         // line rows: "note: ..." ; combo items: their note
    QString sendTime;     // line rows, when shown
    bool sendTimeSent = false;
    QStringList promotions;
    bool selected = false;  // the row's part is selected; seat rows: the current seat
    bool sent = false;      // the owning line was sent
    bool invalid = false;   // the line failed the last order check
    bool sharedSeat = false;
    int seatIndex = 0;      // seat rows: the position in the sorted seat list
    SelectedDetailItem item;  // what a tap selects (not for seat and discount rows)
    bool breakLine = false;   // the line's breakLine
  };

  enum Roles {
    KindRole = Qt::UserRole + 1,
    IndentRole,
    TextRole,
    QuantityRole,
    PriceRole,
    TogoRole,
    NoteRole,
    SendTimeRole,
    SendTimeSentRole,
    PromotionsRole,
    SelectedRole,
    SentRole,
    InvalidRole,
    SharedSeatRole,
    LineIdRole
  };

  explicit OrderDetailListModel(OrderColumnDeps deps, QObject* parent = nullptr);
  ~OrderDetailListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(m_rows.size()); }
  const std::vector<Row>& rows() const { return m_rows; }

  // Builds the rows again from the held order and holders.
  void rebuild();
  // The rows of `order` as they would be shown.
  std::vector<Row> build(const Order& order) const;

  // A tap on row `row` (not on its quantity).
  Q_INVOKABLE void tap(int row);
  // A tap on a line's quantity: the quantity dialog.
  Q_INVOKABLE void tapQuantity(int row);

  // The single entry of every selecting tap.
  void detailItemOnClicked(const SelectedDetailItem& item, bool isBreakLine = false);
  // Toggles the part; true when it is selected afterwards.
  bool isDetailItemSelected(const SelectedDetailItem& item);
  QCoro::Task<> inputQuantityDialog(SelectedDetailItem item);
  // Whether a selection entry names this part.
  static bool matches(const SelectedDetailItem& entry, const SelectedDetailItem& part);
  // The row of the first selected part's line; -1 when none shows.
  int rowOfFirstSelectedLine() const;

 Q_SIGNALS:
  void rowsRebuilt();
  // The list should bring this row's top to its own top.
  void scrollToRow(int row);

 private:
  void scheduleScroll();

  OrderColumnDeps m_deps;
  std::vector<Row> m_rows;
  std::vector<std::shared_ptr<void>> m_watches;
  std::unique_ptr<TimerSource> m_ownTimers;
  bool m_scrollPending = false;
};

}  // namespace kelth

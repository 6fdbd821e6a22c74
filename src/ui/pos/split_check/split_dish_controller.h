#pragma once

// The split by item: the order's lines as the server answers them unmerged,
// selected on the left and placed into checks built on this terminal. A line
// placed into several checks is shared by them. Only the ids of each check's
// lines are sent; the server makes the checks.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/split/dish_split_checks.h"
#include "ui/pos/split_check/split_views.h"

namespace kelth {

struct OrderDetail;

class SplitDishController : public SplitView {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split-check page")
  // False until the unmerge answered (and for good when it was refused).
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  // One list per seat of {id, breakLine, split, name, options, amount, selected}.
  Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
  // Each {number, title, lines: [{id, quantity, name, options}]}.
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  Q_PROPERTY(int stripPosition READ stripPosition NOTIFY scrollRequested)

 public:
  using Line = DishSplitChecks::Line;
  using Check = DishSplitChecks::Check;
  // A check column's width in design units; the strip scrolls by it.
  static constexpr int kCheckWidth = 500;

  // Starts the unmerge without waiting for it.
  explicit SplitDishController(SplitViewDeps deps, QObject* parent = nullptr);

  bool ready() const { return m_source != nullptr; }
  QVariantList groups() const;
  QVariantList checks() const;
  int stripPosition() const { return m_stripPosition; }

  const std::vector<Check>& checkList() const { return m_book.checks(); }
  const std::vector<Line>& selection() const { return m_book.selection(); }
  // How many checks hold the line.
  int countSplit(const std::string& lineId) const;
  // "Split: n" in the language.
  QString splitCountText(int count) const;

  // The unmerge; its answer becomes the source order, with checks "1" and "2".
  QCoro::Task<> onInit();
  // An empty check numbered one past the last; nothing before the source order.
  Q_INVOKABLE void newCheck();
  Q_INVOKABLE void originalItemOnClicked(const QString& lineId);
  // The selection into that check, but the lines it already holds.
  Q_INVOKABLE void splitItemClicked(const QString& number);
  Q_INVOKABLE void removeSplitItemOnClicked(const QString& number, const QString& lineId);
  // Its lines lose one placement each; the others are numbered again from 1.
  Q_INVOKABLE void deleteSplitedInvoice(int position);
  Q_INVOKABLE void scrollTo(int position);

  // The live non-break lines of every seat that no check holds.
  std::vector<Line> remainingLines() const;
  // Asks to put the remaining lines into a new check; false stops the confirm.
  QCoro::Task<bool> splitItemRemainder();
  // False when the remainder was declined; true once the server split.
  QCoro::Task<bool> startSplitItem();
  QCoro::Task<bool> confirmSplitOnClicked() override;
  // The merge, not awaited, when the store groups like products.
  void leave() override;

 Q_SIGNALS:
  void changed();
  // The strip animates to `offset` design units.
  void scrollRequested(int offset);

 private:
  QStringList nameBlock(const OrderDetail& line) const;

  std::shared_ptr<const Order> m_source;
  DishSplitChecks m_book;
  int m_stripPosition = 0;
  bool m_left = false;
};

}  // namespace kelth

#pragma once

// The split by dish: the order as the server answers it unmerged, its lines
// picked and placed into checks made on the terminal, three checks to a
// page beside the original-order card. It asks the unmerge when it starts
// and the merge when it closes. A check never tapped, or whose lines were
// all taken out again, is left out of the split; a confirm with no line
// placed (or before the unmerged order arrived) is refused with a toast,
// so no empty check and no empty split travel.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

#include "ui/controls/split/dish_split_checks.h"
#include "ui/handheld/split_check_page.h"

namespace kelth::handheld {

class SplitDishViewController : public SplitViewBase {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSplitDishController)
  QML_UNCREATABLE("made by the split-check page")
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  // The original order's seats: each {lines: [row]}, a row {id, breakLine,
  // quantity, name, texts, placed, selected}.
  Q_PROPERTY(QVariantList original READ original NOTIFY changed)
  // The pages: each {checks: [{number, title, table, lines: [row]}], addMore}.
  Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
  Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY pageChanged)
  // The dots: shown while checksOnPage is 3 or more, pageCount + 1 of them.
  Q_PROPERTY(int checksOnPage READ checksOnPage NOTIFY changed)
  Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)

 public:
  static constexpr int kChecksPerPage = 3;

  // Starts the unmerge, not awaited.
  SplitDishViewController(HandheldShell& shell, std::shared_ptr<const SplitCheckServices> services,
                          SplitConfirmSignal* confirm, QObject* parent = nullptr);

  bool ready() const { return m_source != nullptr; }
  QVariantList original() const;
  QVariantList pages() const;
  int currentPage() const { return m_currentPage; }
  void setCurrentPage(int page);
  int checksOnPage() const { return m_checksOnPage; }
  int pageCount() const { return m_pageCount; }
  const DishSplitChecks& book() const { return m_book; }

  // The unmerge; its answer becomes the original order, with checks "1" and "2".
  QCoro::Task<> onInit();
  Q_INVOKABLE void newCheck();
  Q_INVOKABLE void originalItemOnClicked(const QString& lineId);
  Q_INVOKABLE void splitItemClicked(const QString& number);
  Q_INVOKABLE void removeSplitItemOnClicked(const QString& number, const QString& lineId);
  int countSplit(const std::string& lineId) const { return m_book.countSplit(lineId); }
  QCoro::Task<bool> startSplitItem();
  QCoro::Task<bool> confirmSplitOnClicked() override;
  // The view goes: the merge, not awaited, unless `merge` is false (its
  // owner asks it); once.
  void close(bool merge = true);

 Q_SIGNALS:
  void changed();
  void pageChanged();

 private:
  QVariantMap row(const OrderDetail& line, bool inCheck) const;

  std::shared_ptr<const Order> m_source;
  DishSplitChecks m_book;
  int m_currentPage = 0;
  int m_checksOnPage = 0;
  int m_pageCount = 0;
  bool m_closed = false;
};

}  // namespace kelth::handheld

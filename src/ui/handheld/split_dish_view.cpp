/*
 * Lets lines of the unmerged order be placed into checks and sends the resulting groups of lines.
 * onInit fetches that order into m_source, and until it arrives the lists stay empty and no check
 * can be added. Picking and placing is kept in m_book; a tap that changes the book emits
 * changed(), after which original() and pages() are built anew from m_source and m_book. close()
 * marks the end, so that an unmerge answer still on its way is dropped.
 */
#include "ui/handheld/split_dish_view.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

#include "core/detached_task.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/order/order_special_request.h"
#include "services/order/order_list_services.h"
#include "services/tables/table_services.h"
#include "ui/controls/qstring_of.h"

namespace kelth::handheld {

namespace {
// Joined with ", ", every bracket taken out.
QString dishJoined(const std::vector<std::string>& parts) {
  // Takes "(hot)" and "no ice" to "hot, no ice". An empty first part gets no separator after it,
  // since the text is still empty.
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return QString::fromStdString(text);
}
}  // namespace

SplitDishViewController::SplitDishViewController(HandheldShell& shell,
                                                 std::shared_ptr<const SplitCheckServices> services,
                                                 SplitConfirmSignal* confirm, QObject* parent)
    : SplitViewBase(shell, std::move(services), confirm, parent) {
  startDetached(onInit(), "split by dish: unmerge");
}

QCoro::Task<> SplitDishViewController::onInit() {
  // Both copies are for the wait: self tells whether the view was deleted, services keeps the
  // merge service alive until the answer.
  const QPointer<SplitDishViewController> self(this);
  const std::shared_ptr<const SplitCheckServices> services = m_services;
  if (!services || !services->merge) co_return;
  std::shared_ptr<Order> source = co_await services->merge->unmergeItems();
  if (!self || m_closed || !source) co_return;
  m_source = std::move(source);
  newCheck();
  newCheck();
}

void SplitDishViewController::setCurrentPage(int page) {
  if (page == m_currentPage || page < 0) return;
  m_currentPage = page;
  Q_EMIT pageChanged();
}

void SplitDishViewController::newCheck() {
  if (!m_source) return;
  m_book.addCheck();
  const int checks = int(m_book.checks().size());
  // Rounded up: 4 checks give (4 + 2) / 3 = 2 pages. With page 0 current, m_checksOnPage is 4 held
  // to 3; with page 1 it is 4 - 3 = 1.
  m_pageCount = (checks + kChecksPerPage - 1) / kChecksPerPage;
  const int first = m_currentPage * kChecksPerPage;
  m_checksOnPage = std::clamp(checks - first, 0, kChecksPerPage);
  Q_EMIT changed();
}

void SplitDishViewController::originalItemOnClicked(const QString& lineId) {
  if (m_source && m_book.toggle(*m_source, lineId.toStdString())) Q_EMIT changed();
}

void SplitDishViewController::splitItemClicked(const QString& number) {
  if (m_book.place(number)) Q_EMIT changed();
}

void SplitDishViewController::removeSplitItemOnClicked(const QString& number, const QString& lineId) {
  if (m_book.remove(number, lineId.toStdString())) Q_EMIT changed();
}

QCoro::Task<bool> SplitDishViewController::startSplitItem() {
  // A check never tapped, and one whose seat holds no line, splits nothing.
  std::vector<std::vector<std::string>> splits = m_book.splits(true);
  if (!m_source || splits.empty()) {
    refuse("splitNoLinePlaced");
    co_return false;
  }
  const std::shared_ptr<const SplitCheckServices> services = m_services;
  if (!services || !services->splits) co_return false;
  Q_EMIT splitStarted();
  co_return co_await services->splits->itemSplit(std::move(splits));
}

QCoro::Task<bool> SplitDishViewController::confirmSplitOnClicked() { co_return co_await startSplitItem(); }

void SplitDishViewController::close(bool merge) {
  if (m_closed) return;
  // Set even when no merge is asked: cancel calls close(false), and the close() that dropView
  // calls next then returns at once.
  m_closed = true;
  if (merge && m_services && m_services->merge) startDetached(m_services->merge->mergeItems(), "split by dish: merge");
}

// Builds one row for QML; inCheck tells a check's row from one of the original card. Without a
// lookup the item and modifier names are empty, but the line still gets a row.
QVariantMap SplitDishViewController::row(const OrderDetail& line, bool inCheck) const {
  const OrderLookup* names = m_shell ? m_shell->deps().lookup : nullptr;
  const std::int64_t lang = language();
  const std::string id = line.id.value_or("");
  // A break line carries no name or quantity, so QML must test breakLine before it reads those
  // keys.
  if (line.breakLine) return {{"id", qs(id)}, {"breakLine", true}};
  auto modifierName = [&](std::int64_t m) { return names ? names->getModifierName(m, lang) : std::string(); };
  auto itemName = [&](std::int64_t m) { return names ? names->getItemName(m, lang) : std::string(); };
  std::string name = itemName(line.menuItemID);
  // The line's stored variant name decides whether the bracket is shown; its text comes from the
  // lookup in the current language, or from the stored name without a lookup.
  if (line.variantName && !line.variantName->empty())
    name += " (" + (names ? names->getVariantName(line.variantID.value_or(0), lang) : *line.variantName) + ")";
  QStringList texts;
  if (line.orderType == "to go") texts << QString::fromStdString(textOf("togo"));
  std::vector<std::string> modifiers, requests, combos;
  for (const OrderModifierDetail& m : line.modifierList)
    modifiers.push_back(modifierName(m.modifierItemID) + (m.quantity >= 2 ? " x" + std::to_string(m.quantity) : ""));
  for (const OrderSpecialRequest& r : line.specialRequestList) requests.push_back(r.prefix + " " + modifierName(r.requestID));
  for (const OrderComboDetail& c : line.comboDetailsList) combos.push_back(itemName(c.menuItemID));
  for (const auto* list : {&modifiers, &requests, &combos})
    if (!list->empty()) texts << dishJoined(*list);
  const int placed = m_book.countSplit(id);
  QString quantity = QString::number(line.quantity);
  // A line of quantity 1 counted twice in the checks reads "1/2" there; the original card shows
  // the plain quantity and the placed mark.
  if (inCheck && placed >= 2) quantity += "/" + QString::number(placed);
  return {{"id", qs(id)},
          {"breakLine", false},
          {"quantity", quantity},
          {"name", qs(name)},
          {"texts", texts},
          {"placed", !inCheck && placed > 0},
          {"selected", !inCheck && m_book.isSelected(id)}};
}

QVariantList SplitDishViewController::original() const {
  QVariantList seats;
  if (!m_source) return seats;
  for (const auto& seat : m_source->seatList) {
    if (!seat) continue;
    QVariantList lines;
    for (const auto& line : seat->detailsList)
      if (line && !line->deletedBy) lines << row(*line, false);
    // A seat whose lines are all deleted still adds an entry, with an empty list.
    seats << QVariantMap{{"lines", lines}};
  }
  return seats;
}

QVariantList SplitDishViewController::pages() const {
  QVariantList out;
  if (!m_source) return out;
  const auto& checks = m_book.checks();
  const std::string title = textOf("orderNum") + ": ";
  const std::string table = textOf("table") + m_source->tableName.value_or("");
  QVariantList page;
  // Pages fill three at a time: 2 checks give one page with a free cell, 3 give a full page and an
  // empty one, 4 give a full page and one holding a single check. So addMore is true on the last
  // page alone.
  for (std::size_t i = 0; i < checks.size(); ++i) {
    QVariantList lines;
    for (const auto& line : checks[i].lines)
      if (line && !line->deletedBy) lines << row(*line, true);
    page << QVariantMap{{"number", checks[i].number},
                        {"title", qs(title) + checks[i].number},
                        {"table", qs(table)},
                        {"lines", lines}};
    if (page.size() == kChecksPerPage) {
      out << QVariantMap{{"checks", page}, {"addMore", false}};
      page.clear();
    }
  }
  // The last group's free cell, or a page of its own after a full group.
  out << QVariantMap{{"checks", page}, {"addMore", true}};
  return out;
}

}  // namespace kelth::handheld

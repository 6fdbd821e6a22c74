/*
 * Lets the user distribute an order's lines over new checks and sends the result as lists of line
 * ids. The constructor starts onInit, whose answer fills m_source; until then the editing methods
 * have nothing to work on. Clicks change m_book, and each change emits changed(), on which
 * groups() and checks() are rebuilt from m_source and m_book. Confirming first offers to place the
 * leftover lines, then sends the book's splits. leave() sets m_left, which makes coroutines still
 * waiting on an answer or a question give up.
 */
#include "ui/pos/split_check/split_dish_controller.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <stdexcept>

#include "core/detached_task.h"
#include "core/format/short_list.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/order/order_special_request.h"
#include "services/order/order_list_services.h"
#include "services/tables/table_services.h"

namespace kelth {

namespace {

// The id comes from the book's own class, so counts, selection and the ids given to QML all use
// the same key.
std::string lineId(const SplitDishController::Line& line) { return DishSplitChecks::idOf(line); }

// Names joined, shortened past the short form's length, every bracket taken out.
QString dishSmallLine(const std::vector<std::string>& names) {
  std::string text = shortListText(names);
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return QString::fromStdString(text);
}

}  // namespace

// onInit already runs up to its first suspension inside this constructor; the members it uses are
// initialised before the body starts.
SplitDishController::SplitDishController(SplitViewDeps deps, QObject* parent) : SplitView(std::move(deps), parent) {
  startDetached(onInit(), "split by item: unmerge", m_deps.reporter);
}

QCoro::Task<> SplitDishController::onInit() {
  const QPointer<SplitDishController> self(this);
  const MergeItemService* merge = m_deps.mergeItem;
  if (!merge) co_return;
  std::shared_ptr<Order> source = co_await merge->unmergeItems();
  // An answer that arrives after leave(), or an empty one, is dropped: m_source stays null and
  // ready stays false.
  if (!self || m_left || !source) co_return;
  m_source = std::move(source);
  // Works only after m_source is set, since newCheck returns at once without it.
  newCheck();
  newCheck();
}

int SplitDishController::countSplit(const std::string& id) const { return m_book.countSplit(id); }

void SplitDishController::newCheck() {
  if (!m_source) return;
  m_book.addCheck();
  Q_EMIT changed();
}

void SplitDishController::originalItemOnClicked(const QString& id) {
  if (!m_source) return;
  if (m_book.toggle(*m_source, id.toStdString())) Q_EMIT changed();
}

void SplitDishController::splitItemClicked(const QString& number) {
  if (m_book.selection().empty()) return;
  if (m_book.place(number)) Q_EMIT changed();
}

void SplitDishController::removeSplitItemOnClicked(const QString& number, const QString& id) {
  if (m_book.remove(number, id.toStdString())) Q_EMIT changed();
}

void SplitDishController::deleteSplitedInvoice(int position) {
  if (m_book.dropCheck(position)) Q_EMIT changed();
}

void SplitDishController::scrollTo(int position) {
  if (position < 0 || position >= int(m_book.checks().size())) return;
  // Stored before the signal, which is also the notifier of stripPosition. Position 2 scrolls to
  // 500 * 2 = 1000 design units.
  m_stripPosition = position;
  Q_EMIT scrollRequested(kCheckWidth * position);
}

std::vector<SplitDishController::Line> SplitDishController::remainingLines() const {
  std::vector<Line> out;
  if (!m_source) return out;
  for (const auto& seat : m_source->seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      // A deleted line inside a new check would split what the order no longer has.
      if (!line || line->breakLine || line->deletedBy) continue;
      if (m_book.countSplit(lineId(line)) == 0) out.push_back(line);
    }
  }
  return out;
}

// Leftover lines are shown to the user as the current selection while the question is open. A
// refusal returns false with that selection still in place and no check added; with nothing left
// over the question is skipped.
QCoro::Task<bool> SplitDishController::splitItemRemainder() {
  const QPointer<SplitDishController> self(this);
  std::vector<Line> remaining = remainingLines();
  if (remaining.empty()) co_return true;
  // Emptied first so the selection ends up holding the leftover lines and not what was picked
  // before.
  m_book.clearSelection();
  // m_source is non-null here, because remainingLines returns nothing without it.
  for (const Line& line : remaining) m_book.toggle(*m_source, lineId(line));
  Q_EMIT changed();
  const std::string question = m_deps.translator ? m_deps.translator->tr("splitRemainingItems") : "splitRemainingItems";
  // Copied to a local so the callable outlives this controller if it is destroyed during the wait.
  // With no callable, the answer is nullopt.
  const auto ask = m_deps.confirmAlert;
  const std::optional<bool> yes = ask ? co_await ask(question) : std::nullopt;
  // Only an explicit yes goes on; nullopt compares unequal to true and counts as a refusal.
  if (!self || m_left || yes != true) co_return false;
  newCheck();
  // Relies on the check just added being the last one in the book.
  splitItemClicked(m_book.checks().back().number);
  co_return true;
}

QCoro::Task<bool> SplitDishController::startSplitItem() {
  const QPointer<SplitDishController> self(this);
  // The destroyed-controller test comes after the wait and before m_book is read. The splits are
  // collected afterwards so they include a check made for the leftovers.
  if (!co_await splitItemRemainder() || !self) co_return false;
  std::vector<std::vector<std::string>> splits = m_book.splits(true);
  // Throws because false would mean a declined remainder. The exception passes through the page's
  // runConfirm, so the page does not close.
  if (!m_deps.splits) throw std::logic_error("no split service");
  co_return co_await m_deps.splits->itemSplit(std::move(splits));
}

QCoro::Task<bool> SplitDishController::confirmSplitOnClicked() { co_return co_await startSplitItem(); }

// Both a tab change and the page's destructor can end a view, so the latch keeps the merge to one
// request.
void SplitDishController::leave() {
  if (m_left) return;
  m_left = true;
  if (m_deps.mergeItem) startDetached(m_deps.mergeItem->mergeItems(), "split by item: merge", m_deps.reporter);
}

QString SplitDishController::splitCountText(int count) const {
  if (!m_deps.translator) return QStringLiteral("Split: %1").arg(count);
  return QString::fromStdString(m_deps.translator->tr("labels.splitCount", {{"n", std::to_string(count)}}));
}

// Returns one to four entries: the name, then one small line per non-empty kind, in the order
// modifiers, requests, combos. Callers take the first entry as the name and show the rest as
// options. m_deps.lookup must be set, which groups() and checks() test beforehand.
QStringList SplitDishController::nameBlock(const OrderDetail& line) const {
  const OrderLookup& names = *m_deps.lookup;
  const std::int64_t language = names.currentLanguage();
  std::string name = names.getItemName(line.menuItemID, language);
  if (line.variantName) name += " (" + names.getVariantName(line.variantID.value_or(0), language) + ")";
  QStringList block{QString::fromStdString(name)};
  std::vector<std::string> modifiers, requests, combos;
  for (const OrderModifierDetail& m : line.modifierList)
    modifiers.push_back(names.getModifierName(m.modifierItemID, language) +
                        (m.quantity >= 2 ? " x" + std::to_string(m.quantity) : ""));
  for (const OrderSpecialRequest& r : line.specialRequestList)
    requests.push_back(r.prefix + " " + names.getModifierName(r.requestID, language));
  for (const OrderComboDetail& c : line.comboDetailsList) combos.push_back(names.getItemName(c.menuItemID, language));
  for (const auto* list : {&modifiers, &requests, &combos})
    if (!list->empty()) block << dishSmallLine(*list);
  return block;
}

QVariantList SplitDishController::groups() const {
  QVariantList out;
  if (!m_source || !m_deps.lookup) return out;
  for (const auto& seat : m_source->seatList) {
    QVariantList rows;
    // A null seat still adds an empty list, so a group's index stays equal to its seat's index in
    // seatList.
    if (seat) {
      for (const auto& line : seat->detailsList) {
        if (!line || line->deletedBy) continue;
        if (line->breakLine) {
          rows << QVariantMap{{"breakLine", true}};
          continue;
        }
        const std::string id = lineId(line);
        const int count = countSplit(id);
        QStringList block = nameBlock(*line);
        const QString name = block.takeFirst();
        rows << QVariantMap{{"breakLine", false},
                            {"id", QString::fromStdString(id)},
                            {"split", count >= 1 ? splitCountText(count) : QString()},
                            {"name", name},
                            {"options", block},
                            {"amount", QString::fromStdString(MathUtils::currencyFormat(line->subtotalAmount))},
                            {"selected", m_book.isSelected(id)}};
      }
    }
    out << QVariant(rows);
  }
  return out;
}

QVariantList SplitDishController::checks() const {
  QVariantList out;
  const QString heading =
      QString::fromStdString(m_deps.translator ? m_deps.translator->tr("orderNum") : std::string("orderNum"));
  for (const Check& check : m_book.checks()) {
    QVariantList lines;
    for (const Line& line : check.lines) {
      if (!line || line->deletedBy || !m_deps.lookup) continue;
      const int count = countSplit(lineId(line));
      QStringList block = nameBlock(*line);
      const QString name = block.takeFirst();
      QString quantity = QString::number(line->quantity);
      // A shared line shows its quantity over the number of checks holding it: quantity 2 in three
      // checks reads "2/3", while in a single check it reads "2".
      if (count >= 2) quantity += "/" + QString::number(count);
      lines << QVariantMap{{"id", QString::fromStdString(lineId(line))},
                           {"quantity", quantity},
                           {"name", name},
                           {"options", block}};
    }
    out << QVariantMap{{"number", check.number}, {"title", heading + ": " + check.number}, {"lines", lines}};
  }
  return out;
}

}  // namespace kelth

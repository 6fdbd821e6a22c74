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

std::string lineId(const SplitDishController::Line& line) { return line ? line->id.value_or("") : std::string(); }

bool holds(const std::vector<SplitDishController::Line>& lines, const std::string& id) {
  return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return lineId(l) == id; });
}

// Names joined, shortened past the short form's length, every bracket taken out.
QString dishSmallLine(const std::vector<std::string>& names) {
  std::string text = shortListText(names);
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return QString::fromStdString(text);
}

}  // namespace

SplitDishController::SplitDishController(SplitViewDeps deps, QObject* parent) : SplitView(std::move(deps), parent) {
  startDetached(onInit(), "split by item: unmerge", m_deps.reporter);
}

QCoro::Task<> SplitDishController::onInit() {
  const QPointer<SplitDishController> self(this);
  const MergeItemService* merge = m_deps.mergeItem;
  if (!merge) co_return;
  std::shared_ptr<Order> source = co_await merge->unmergeItems();
  if (!self || m_left || !source) co_return;
  m_source = std::move(source);
  newCheck();
  newCheck();
}

int SplitDishController::countSplit(const std::string& id) const {
  return int(std::count_if(m_placements.begin(), m_placements.end(), [&](const Line& l) { return lineId(l) == id; }));
}

void SplitDishController::newCheck() {
  if (!m_source) return;
  m_checks.push_back({QString::number(m_checks.size() + 1), {}});
  Q_EMIT changed();
}

void SplitDishController::originalItemOnClicked(const QString& id) {
  if (!m_source) return;
  const std::string key = id.toStdString();
  const auto at = std::find_if(m_selection.begin(), m_selection.end(), [&](const Line& l) { return lineId(l) == key; });
  if (at != m_selection.end()) {
    m_selection.erase(at);
  } else {
    for (const auto& seat : m_source->seatList) {
      if (!seat) continue;
      for (const auto& line : seat->detailsList) {
        if (line && !line->deletedBy && !line->breakLine && lineId(line) == key) {
          m_selection.push_back(line);
          Q_EMIT changed();
          return;
        }
      }
    }
    return;
  }
  Q_EMIT changed();
}

SplitDishController::Check* SplitDishController::checkNumbered(const QString& number) {
  const auto at = std::find_if(m_checks.begin(), m_checks.end(), [&](const Check& c) { return c.number == number; });
  return at == m_checks.end() ? nullptr : &*at;
}

void SplitDishController::splitItemClicked(const QString& number) {
  if (m_selection.empty()) return;
  Check* check = checkNumbered(number);
  if (!check) return;
  for (const Line& line : m_selection) {
    // A line is held at most once per check.
    if (holds(check->lines, lineId(line))) continue;
    check->lines.push_back(line);
    m_placements.push_back(line);
  }
  m_selection.clear();
  Q_EMIT changed();
}

void SplitDishController::dropPlacement(const std::string& id) {
  const auto at = std::find_if(m_placements.begin(), m_placements.end(), [&](const Line& l) { return lineId(l) == id; });
  if (at != m_placements.end()) m_placements.erase(at);
}

void SplitDishController::removeSplitItemOnClicked(const QString& number, const QString& id) {
  Check* check = checkNumbered(number);
  if (!check) return;
  const std::string key = id.toStdString();
  dropPlacement(key);
  std::erase_if(check->lines, [&](const Line& l) { return lineId(l) == key; });
  m_selection.clear();
  Q_EMIT changed();
}

void SplitDishController::deleteSplitedInvoice(int position) {
  if (position < 0 || position >= int(m_checks.size())) return;
  for (const Line& line : m_checks[std::size_t(position)].lines) dropPlacement(lineId(line));
  m_checks.erase(m_checks.begin() + position);
  for (std::size_t i = 0; i < m_checks.size(); ++i) m_checks[i].number = QString::number(i + 1);
  m_selection.clear();
  Q_EMIT changed();
}

void SplitDishController::scrollTo(int position) {
  if (position < 0 || position >= int(m_checks.size())) return;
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
      if (!holds(m_placements, lineId(line))) out.push_back(line);
    }
  }
  return out;
}

QCoro::Task<bool> SplitDishController::splitItemRemainder() {
  const QPointer<SplitDishController> self(this);
  std::vector<Line> remaining = remainingLines();
  if (remaining.empty()) co_return true;
  m_selection = std::move(remaining);
  Q_EMIT changed();
  const std::string question = m_deps.translator ? m_deps.translator->tr("splitRemainingItems") : "splitRemainingItems";
  const auto ask = m_deps.confirmAlert;
  const std::optional<bool> yes = ask ? co_await ask(question) : std::nullopt;
  if (!self || m_left || yes != true) co_return false;
  newCheck();
  splitItemClicked(m_checks.back().number);
  co_return true;
}

QCoro::Task<bool> SplitDishController::startSplitItem() {
  const QPointer<SplitDishController> self(this);
  if (!co_await splitItemRemainder() || !self) co_return false;
  std::vector<std::vector<std::string>> splits;
  for (const Check& check : m_checks) {
    if (check.lines.empty()) continue;
    std::vector<std::string> ids;
    for (const Line& line : check.lines) ids.push_back(lineId(line));
    splits.push_back(std::move(ids));
  }
  if (!m_deps.splits) throw std::logic_error("no split service");
  co_return co_await m_deps.splits->itemSplit(std::move(splits));
}

QCoro::Task<bool> SplitDishController::confirmSplitOnClicked() { co_return co_await startSplitItem(); }

void SplitDishController::leave() {
  if (m_left) return;
  m_left = true;
  if (m_deps.mergeItem) startDetached(m_deps.mergeItem->mergeItems(), "split by item: merge", m_deps.reporter);
}

QString SplitDishController::splitCountText(int count) const {
  if (!m_deps.translator) return QStringLiteral("Split: %1").arg(count);
  return QString::fromStdString(m_deps.translator->tr("labels.splitCount", {{"n", std::to_string(count)}}));
}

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
                            {"selected", holds(m_selection, id)}};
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
  for (const Check& check : m_checks) {
    QVariantList lines;
    for (const Line& line : check.lines) {
      if (!line || line->deletedBy || !m_deps.lookup) continue;
      const int count = countSplit(lineId(line));
      QStringList block = nameBlock(*line);
      const QString name = block.takeFirst();
      QString quantity = QString::number(line->quantity);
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

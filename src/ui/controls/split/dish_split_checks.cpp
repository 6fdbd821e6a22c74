/*
 * Keeps the working state of a split: the checks, the lines currently picked, and a flat list with
 * one entry per placing. Lines go from the order into the selection by toggling, then from the
 * selection into a check by placing. Placing, removing and dropping a check update the flat list
 * together with the checks, because the count of shares is read from that list. Lines are matched
 * by id, not by pointer.
 */
#include "ui/controls/split/dish_split_checks.h"

#include <algorithm>

#include "records/order/order.h"
#include "records/order/order_seat.h"

namespace kelth {

namespace {
bool dishChecksHold(const std::vector<DishSplitChecks::Line>& lines, const std::string& id) {
  return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return DishSplitChecks::idOf(l) == id; });
}
}  // namespace

// A null line or one without an id reads as an empty string, so callers compare ids without
// testing first.
std::string DishSplitChecks::idOf(const Line& line) { return line ? line->id.value_or("") : std::string(); }

// The next number is free because dropCheck() closes the gaps: after two checks comes "3".
void DishSplitChecks::addCheck() { m_checks.push_back({QString::number(m_checks.size() + 1), false, {}}); }

bool DishSplitChecks::toggle(const Order& source, const std::string& id) {
  // The selection is searched before the order, so a picked line can be put back even if the order
  // given no longer lists it.
  const auto at = std::find_if(m_selection.begin(), m_selection.end(), [&](const Line& l) { return idOf(l) == id; });
  if (at != m_selection.end()) {
    m_selection.erase(at);
    return true;
  }
  for (const auto& seat : source.seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      if (line && !line->deletedBy && !line->breakLine && idOf(line) == id) {
        m_selection.push_back(line);
        return true;
      }
    }
  }
  return false;
}

bool DishSplitChecks::isSelected(const std::string& id) const { return dishChecksHold(m_selection, id); }

// The pointer goes stale once a check is added or dropped, so use it before either.
DishSplitChecks::Check* DishSplitChecks::checkNumbered(const QString& number) {
  const auto at = std::find_if(m_checks.begin(), m_checks.end(), [&](const Check& c) { return c.number == number; });
  return at == m_checks.end() ? nullptr : &*at;
}

bool DishSplitChecks::place(const QString& number) {
  Check* check = checkNumbered(number);
  if (!check) return false;
  check->seated = true;
  for (const Line& line : m_selection) {
    // Skipping a held line keeps the flat list in step: with A and B selected and A already in the
    // check, only B gains a placing.
    if (dishChecksHold(check->lines, idOf(line))) continue;
    check->lines.push_back(line);
    m_placements.push_back(line);
  }
  m_selection.clear();
  return true;
}

// Erases one entry and leaves the rest, since the same line may still sit in other checks. Which
// entry goes does not matter, as they share the id.
void DishSplitChecks::dropPlacement(const std::string& id) {
  const auto at = std::find_if(m_placements.begin(), m_placements.end(), [&](const Line& l) { return idOf(l) == id; });
  if (at != m_placements.end()) m_placements.erase(at);
}

bool DishSplitChecks::remove(const QString& number, const std::string& id) {
  Check* check = checkNumbered(number);
  if (!check) return false;
  // This must come before the erase below, after which the check would no longer hold the line and
  // its placing would stay counted.
  if (dishChecksHold(check->lines, id)) dropPlacement(id);
  std::erase_if(check->lines, [&](const Line& l) { return idOf(l) == id; });
  m_selection.clear();
  return true;
}

bool DishSplitChecks::dropCheck(int position) {
  if (position < 0 || position >= int(m_checks.size())) return false;
  // The placings are taken out while the check still exists to name its lines.
  for (const Line& line : m_checks[std::size_t(position)].lines) dropPlacement(idOf(line));
  m_checks.erase(m_checks.begin() + position);
  // Dropping the first of three turns "2" and "3" into "1" and "2", so a number held from before
  // may now mean another check.
  for (std::size_t i = 0; i < m_checks.size(); ++i) m_checks[i].number = QString::number(i + 1);
  m_selection.clear();
  return true;
}

// A line placed into checks 1 and 3 has two entries and counts 2.
int DishSplitChecks::countSplit(const std::string& id) const {
  return int(std::count_if(m_placements.begin(), m_placements.end(), [&](const Line& l) { return idOf(l) == id; }));
}

std::vector<std::vector<std::string>> DishSplitChecks::splits(bool withoutEmpty) const {
  std::vector<std::vector<std::string>> out;
  for (const Check& check : m_checks) {
    // With empty checks left out, an index in the result may no longer match the check's position.
    if (withoutEmpty && check.lines.empty()) continue;
    std::vector<std::string> ids;
    for (const Line& line : check.lines) ids.push_back(idOf(line));
    out.push_back(std::move(ids));
  }
  return out;
}

}  // namespace kelth

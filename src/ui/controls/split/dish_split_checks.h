#pragma once

// The checks of a split by dish, made on the terminal: lines of the order
// picked into a selection and placed into checks. A check holds a line at
// most once; a line placed into several checks is shared by them, and every
// placing counts. Only the ids of each check's lines go to the server, which
// makes the checks. Break lines and deleted lines are never picked.

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kelth {

struct Order;
struct OrderDetail;

class DishSplitChecks {
 public:
  using Line = std::shared_ptr<const OrderDetail>;
  struct Check {
    QString number;
    // Once it was tapped to take a selection, even an empty one.
    bool seated = false;
    std::vector<Line> lines;
  };

  static std::string idOf(const Line& line);

  const std::vector<Check>& checks() const { return m_checks; }
  const std::vector<Line>& selection() const { return m_selection; }
  const std::vector<Line>& placements() const { return m_placements; }

  // An empty check numbered one past the number of checks.
  void addCheck();
  // The live line `id` of `source` in or out of the selection; false when
  // `source` has no such line to pick.
  bool toggle(const Order& source, const std::string& id);
  bool isSelected(const std::string& id) const;
  // The selection into check `number`, less the lines it holds already; the
  // check is seated, the selection cleared. False for no such check.
  bool place(const QString& number);
  // One placing of line `id` out of check `number`; the selection cleared.
  bool remove(const QString& number, const std::string& id);
  // The check at `position` dropped with its placings; the others numbered again from 1.
  bool dropCheck(int position);
  void clearSelection() { m_selection.clear(); }
  // How many checks hold the line.
  int countSplit(const std::string& id) const;
  // The line ids of each check, in order; `withoutEmpty` leaves out the
  // checks that hold no line.
  std::vector<std::vector<std::string>> splits(bool withoutEmpty) const;
  Check* checkNumbered(const QString& number);

 private:
  void dropPlacement(const std::string& id);

  std::vector<Check> m_checks;
  std::vector<Line> m_selection;
  std::vector<Line> m_placements;
};

}  // namespace kelth

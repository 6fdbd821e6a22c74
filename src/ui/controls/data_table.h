#pragma once

// The sort state behind a DataTable's headers. The table only shows it; the
// page decides what a tap on a header means for its rows or its request.

namespace kelth {

struct TableSort {
  int column = -1;  // none
  bool ascending = true;

  // A newly chosen column starts ascending; the current one reverses.
  TableSort tapped(int tappedColumn) const {
    if (tappedColumn == column) return {column, !ascending};
    return {tappedColumn, true};
  }
  bool operator==(const TableSort&) const = default;
};

}  // namespace kelth

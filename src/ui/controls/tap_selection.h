#pragma once

// A multiple choice kept in tap order: a tapped value leaves the selection
// when it is in it (as `same` compares), else joins it at the end.

#include <algorithm>
#include <functional>
#include <vector>

namespace kelth {

template <class T, class Same = std::equal_to<>>
void toggleInTapOrder(std::vector<T>& selection, const T& value, Same same = {}) {
  const auto it = std::find_if(selection.begin(), selection.end(), [&](const T& s) { return same(s, value); });
  if (it != selection.end())
    selection.erase(it);
  else
    selection.push_back(value);
}

}  // namespace kelth

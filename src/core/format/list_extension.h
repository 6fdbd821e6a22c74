#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

namespace kelth {

struct ListExtension {
  // Adds selector(element) in list order from 0; the result has the
  // selector's kind (integer terms stay an integer).
  template <class List, class Selector>
  static auto sum(const List& list, Selector&& selector) {
    using Term = std::decay_t<decltype(selector(*std::begin(list)))>;
    Term total{};
    for (const auto& e : list) total += selector(e);
    return total;
  }
};

}  // namespace kelth

#pragma once

// How the customer panel of an order was entered. Apart from enums.h, whose
// NumberType would meet the UI's own in a unit that reads both: the route
// argument and the order column include only this. `none`: the panel takes
// the kind from the current order.

#include <string_view>

namespace kelth {

template <class E>
struct EnumNames;

enum class CustomerInfoEntree { none, delivery, pickup };

template <>
struct EnumNames<CustomerInfoEntree> {
  static constexpr const char* kName = "CustomerInfoEntree";
  static constexpr std::string_view kList = "none, delivery, pickup";
};

}  // namespace kelth

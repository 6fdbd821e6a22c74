#pragma once

// The small enumerations of the screens, with their value names. A value's
// text form is "Enumeration.value" (ReceiptOption.print); its bare value name
// is used too, and its index is its position from 0.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/constants/customer_info_entree.h"

namespace kelth {

template <class E>
struct EnumNames;

#define KELTH_ENUM(Name, ...)                                                      \
  enum class Name { __VA_ARGS__ };                                                 \
  template <>                                                                      \
  struct EnumNames<Name> {                                                         \
    static constexpr const char* kName = #Name;                                    \
    static constexpr std::string_view kList = #__VA_ARGS__;                        \
  };

KELTH_ENUM(DayOfWeek, monday, tuesday, wednesday, thursday, friday, saturday, sunday)
KELTH_ENUM(ESplitMethod, evenly, seat, item, custom)
KELTH_ENUM(ReceiptOption, noReceipt, print, text, email)
KELTH_ENUM(ReportOrderTye, allOrders, openOrders, closedOrders, voidOrders)
KELTH_ENUM(ActionType, viewAll, undoSplit, print, discount, surcharge, taxExempt, promoCode)
KELTH_ENUM(ActionButton, clearParty, combineParty, undoSplit, switchTable, check)
KELTH_ENUM(OrderPreviewActionButton, load, void_order, reopen, print, pay, tip)
KELTH_ENUM(NumberType, guest, phone, price, quantity, weight)
KELTH_ENUM(PaymentCompleteDialogSelection, DONE, PRINT)
KELTH_ENUM(OrderPreviewDialogSelection, TIP_ADJUST, VOID)
KELTH_ENUM(POSmode, pos)
KELTH_ENUM(DeviceBrand, sunmi)

#undef KELTH_ENUM

namespace detail {
// The index-th name of the comma-separated list.
constexpr std::string_view enumListItem(std::string_view list, int index) {
  for (int i = 0;; ++i) {
    while (!list.empty() && list.front() == ' ') list.remove_prefix(1);
    const auto comma = list.find(',');
    const auto item = list.substr(0, comma);
    if (i == index) return item;
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
  }
}
constexpr int enumListSize(std::string_view list) {
  int n = 1;
  for (char c : list) n += c == ',';
  return n;
}
}  // namespace detail

template <class E>
constexpr int enumCount() {
  return detail::enumListSize(EnumNames<E>::kList);
}

template <class E>
constexpr int enumIndex(E value) {
  return static_cast<int>(value);
}

// Every value in declaration order.
template <class E>
constexpr std::array<E, enumCount<E>()> enumValues() {
  std::array<E, enumCount<E>()> values{};
  for (int i = 0; i < enumCount<E>(); ++i) values[size_t(i)] = static_cast<E>(i);
  return values;
}

// The bare value name: "print".
template <class E>
constexpr std::string_view enumName(E value) {
  return detail::enumListItem(EnumNames<E>::kList, enumIndex(value));
}

// The text form: "ReceiptOption.print".
template <class E>
std::string enumText(E value) {
  return std::string(EnumNames<E>::kName) + "." + std::string(enumName(value));
}

// The value whose name equals the text exactly.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  for (int i = 0; i < enumCount<E>(); ++i)
    if (detail::enumListItem(EnumNames<E>::kList, i) == name) return static_cast<E>(i);
  return std::nullopt;
}

// The value name with its first letter in upper case ("NoReceipt"), as the
// receipt buttons show it.
template <class E>
std::string enumLabel(E value) {
  std::string s(enumName(value));
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
  return s;
}

}  // namespace kelth

/*
 * Looks up display colours for table and order statuses. Each argb goes through its own fromValue,
 * which searches one of two fixed tables, and then packs the six-digit text into a number. The
 * tables stay separate because the same status can differ: "open" is FFE600 for a table and ccdd22
 * for an order.
 */
#include "core/constants/status_color.h"

#include <map>

namespace kelth {
namespace {

std::optional<std::string> find(const std::map<std::string, std::string>& table, const std::string& status) {
  // The match is case-sensitive: for orders "partialVoid" is found and "partialvoid" is not.
  auto it = table.find(status);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

const std::map<std::string, std::string>& tableColors() {
  static const std::map<std::string, std::string> colors{
      {"sent", "FF6B00"},     {"seated", "FFE600"}, {"check", "1895E7"}, {"paid", "56D02B"},
      {"reserved", "DA144F"}, {"share", "742BD0"},  {"open", "FFE600"},  {"available", "6BBDBE"},
  };
  return colors;
}

const std::map<std::string, std::string>& orderColors() {
  static const std::map<std::string, std::string> colors{
      {"open", "ccdd22"},        {"closed", "777777"}, {"void", "5599aa"}, {"deleted", "5599aa"},
      {"partialVoid", "5599aa"}, {"all", "056584"},    {"paid", "777777"}, {"combined", "d3d3d3"},
  };
  return colors;
}

}  // namespace

std::uint32_t opaqueColor(const std::string& rgb) {
  // std::stoul throws on text that is not a hex number. The mask keeps 24 bits before the alpha is
  // set, so "ccdd22" gives 0xFFCCDD22.
  return 0xFF000000u | std::uint32_t(std::stoul(rgb, nullptr, 16) & 0xFFFFFFu);
}

std::optional<std::string> TableStatusColor::fromValue(const std::string& status) {
  return find(tableColors(), status);
}
std::optional<std::uint32_t> TableStatusColor::argb(const std::string& status) {
  auto c = fromValue(status);
  return c ? std::optional(opaqueColor(*c)) : std::nullopt;
}

std::optional<std::string> OrderStatusColor::fromValue(const std::string& status) {
  return find(orderColors(), status);
}
std::optional<std::uint32_t> OrderStatusColor::argb(const std::string& status) {
  auto c = fromValue(status);
  return c ? std::optional(opaqueColor(*c)) : std::nullopt;
}

}  // namespace kelth

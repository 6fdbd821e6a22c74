/*
 * Turns decimals into text and hashes Json trees for the record codec. Both work from the value
 * rather than its spelling, so 1 and 1.0 hash alike.
 */
#include "core/record.h"

namespace kelth {

std::string formatDouble(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const double a = std::fabs(v);
  // Plain digits between 1e-6 and 1e21, as the server's and the log's readers
  // print them; exponent form outside ("1e+21", "1.5e-7").
  const bool plain = a == 0 || (a >= 1e-6 && a < 1e21);
  auto res = std::to_chars(buf, buf + sizeof buf, v,
                           plain ? std::chars_format::fixed : std::chars_format::scientific);
  std::string s(buf, res.ptr);
  if (plain) {
    // Shortest fixed output has no point for whole values: 5 comes out as "5" and leaves as "5.0".
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
  }
  // Drop the exponent's leading zeros: "1.5e-07" -> "1.5e-7".
  auto e = s.find('e');
  // Skips the "e" and its sign. In "1e+21" the first digit is already nonzero, so nothing is
  // erased.
  size_t digits = e + 2;
  size_t firstNonZero = s.find_first_not_of('0', digits);
  if (firstNonZero != std::string::npos && firstNonZero > digits) s.erase(digits, firstNonZero - digits);
  return s;
}

std::size_t detail::hashJson(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return 0x6e756c6c;
    case Json::value_t::boolean:
      return v.get<bool>() ? 0x74 : 0x66;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // Every number goes through double because equal Json numbers must hash equally; large
      // integers that round to one double merely collide.
      return hashValue(v.get<double>());
    case Json::value_t::string:
      return std::hash<std::string>{}(v.get_ref<const std::string&>());
    case Json::value_t::array: {
      std::size_t seed = 0x5b + v.size();
      for (const auto& e : v) hashCombine(seed, hashJson(e));
      return seed;
    }
    case Json::value_t::object: {
      // Members are mixed in stored order, so key order affects the hash. The differing base seeds
      // separate an empty object from an empty list.
      std::size_t seed = 0x7b + v.size();
      for (auto it = v.begin(); it != v.end(); ++it) {
        hashCombine(seed, std::hash<std::string>{}(it.key()));
        hashCombine(seed, hashJson(it.value()));
      }
      return seed;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return std::hash<std::string>{}(v.dump());
}

}  // namespace kelth

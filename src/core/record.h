#pragma once

// The record codec: a record is a plain struct whose field list (KELTH_RECORD)
// drives one generic JSON reader, writer, equality, hash and text form.
//
//   struct Tax {
//     std::int64_t id = 0;
//     std::string name;
//     std::optional<double> rate;
//     KELTH_RECORD(Tax, KF("id", id), KF("name", name), KF("rate", rate, kSecret))
//   };
//
// Mutable records (compared by identity) use KELTH_MUTABLE_RECORD and live
// behind std::shared_ptr; they get no operator==.

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/date_time.h"
#include "core/json_depth.h"

namespace kelth {

using Json = nlohmann::ordered_json;

// A failed read: the path names the bad value ("Order.seats[1].details[0].price").
class RecordReadError : public std::runtime_error {
 public:
  RecordReadError(std::string path, std::string message)
      : std::runtime_error(path.empty() ? message : path + ": " + message),
        m_path(std::move(path)),
        m_message(std::move(message)) {}
  const std::string& path() const { return m_path; }
  const std::string& message() const { return m_message; }

 private:
  std::string m_path;
  std::string m_message;
};

enum FieldFlag : unsigned {
  kRequired = 1u << 0,    // absent or null fails the read
  kSecret = 1u << 1,      // masked in the text form
  kOmitIfNone = 1u << 2,  // the writer leaves the key out when the value is none
  kNoText = 1u << 3,      // left out of the text form
  kSecretLast4 = 1u << 4, // card numbers: masked in the text form but for the last four characters
  kEmptyWhenAbsent = 1u << 5,  // an optional list: absent or null reads as the empty list
  // A link to a shared record that may link on (combo items to their menu
  // items): written, and shown in the text form, in full once; the links
  // inside it as null, so chains and lattices of links write in bounded size.
  kLink = 1u << 6,
  // A held record (behind std::shared_ptr) that its value record compares
  // and hashes by its written form, not by identity.
  kByValue = 1u << 7,
};

struct TextName {
  const char* name;
  constexpr explicit TextName(const char* n) : name(n) {}
};
struct AltKey {
  const char* key;
  constexpr explicit AltKey(const char* k) : key(k) {}
};

struct FieldOpts {
  unsigned flags = 0;
  const char* textName = nullptr;
  const char* altKey = nullptr;
};

template <class R, class T>
struct Field {
  using Record = R;
  using Type = T;
  const char* key;
  T R::*member;
  const char* textName;  // field name in the text form
  FieldOpts opts;
  bool has(unsigned f) const { return (opts.flags & f) != 0; }
};

namespace detail {
constexpr void applyOpt(FieldOpts& o, unsigned f) { o.flags |= f; }
constexpr void applyOpt(FieldOpts& o, FieldFlag f) { o.flags |= unsigned(f); }
constexpr void applyOpt(FieldOpts& o, TextName t) { o.textName = t.name; }
constexpr void applyOpt(FieldOpts& o, AltKey a) { o.altKey = a.key; }
}  // namespace detail

template <class R, class T, class... O>
constexpr Field<R, T> field(const char* key, T R::*member, const char* memberName, O... opts) {
  FieldOpts o;
  (detail::applyOpt(o, opts), ...);
  return Field<R, T>{key, member, o.textName ? o.textName : memberName, o};
}

// The field list is a template so that only the units that walk it (the
// record's own source, a contract test) pay for building its tuple type.
#define KF(key, member, ...) ::kelth::field(key, &S_::member, #member __VA_OPT__(, ) __VA_ARGS__)

namespace detail {
class ReadPath;
}

// The codec functions of a record are declared here and defined once, in the
// record's own source, by KELTH_RECORD_DEFINE (core/record_define.h): every
// other unit sees declarations only, so a large record tree is instantiated once.
#define KELTH_RECORD_CODEC(Name)                                                   \
  friend void kelthRead(const ::kelth::Json& j, Name& out, ::kelth::detail::ReadPath& p); \
  friend ::kelth::Json kelthWrite(const Name& r);                                 \
  friend bool kelthEqual(const Name& a, const Name& b);                           \
  friend std::size_t kelthHash(const Name& r);                                    \
  friend std::string kelthText(const Name& r);

#define KELTH_RECORD_BASE(Name, ...)                                   \
  using Self = Name;                                                   \
  static constexpr const char* kRecordName = #Name;                    \
  template <class S_ = Name>                                           \
  static constexpr auto fields() { return std::make_tuple(__VA_ARGS__); } \
  KELTH_RECORD_CODEC(Name)

// A value record: value equality and hash over every field.
#define KELTH_RECORD(Name, ...)                                                  \
  KELTH_RECORD_BASE(Name, __VA_ARGS__)                                           \
  friend bool operator==(const Name& a, const Name& b) { return kelthEqual(a, b); }

// A mutable record: fields reassigned in place, equal only to itself.
#define KELTH_MUTABLE_RECORD(Name, ...)  \
  KELTH_RECORD_BASE(Name, __VA_ARGS__)   \
  static constexpr bool kMutable = true;

// Vectors of a record are instantiated once, in the record's source: the
// copies and destructors that every record holding them needs would otherwise
// instantiate them again in each unit (under GCC, a fifth of a record-heavy
// unit's time).
// At namespace scope, after the record, with its qualified name.
#define KELTH_RECORD_VECTOR(Type) extern template class std::vector<Type>;
#define KELTH_RECORD_VECTOR_DEFINE(Type) template class std::vector<Type>;

template <class T>
concept Record = requires { T::kRecordName; };

template <class T>
concept MutableRecord = Record<T> && requires { T::kMutable; };

// A record with a text form of its own (a textForm() member).
template <class T>
concept HasOwnText = requires(const T& t) {
  { t.textForm() } -> std::convertible_to<std::string>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// Links being written or shown on this thread (kLink).
inline int& linkDepth() {
  thread_local int depth = 0;
  return depth;
}
struct LinkScope {
  LinkScope() { ++linkDepth(); }
  ~LinkScope() { --linkDepth(); }
  LinkScope(const LinkScope&) = delete;
  LinkScope& operator=(const LinkScope&) = delete;
};

template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// Decimals in the shortest form that reads back, whole values with ".0".
std::string formatDouble(double v);

namespace detail {

class ReadPath {
 public:
  explicit ReadPath(std::string root) : m_path(std::move(root)) {}
  size_t mark() const { return m_path.size(); }
  void reset(size_t m) { m_path.resize(m); }
  void key(std::string_view k) {
    if (!m_path.empty()) m_path += '.';
    m_path += k;
  }
  void index(size_t i) {
    m_path += '[';
    m_path += std::to_string(i);
    m_path += ']';
  }
  [[noreturn]] void fail(const std::string& message) const { throw RecordReadError(m_path, message); }
  [[noreturn]] void wrongKind(const char* expected, const Json& j) const {
    fail(std::string("expected ") + expected + ", got " + j.type_name());
  }

 private:
  std::string m_path;
};

template <class T>
bool integralFits(double d) {
  // 2^(digits) is exact as a double; the lowest value is -2^digits or 0.
  const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
  const double lowest = std::is_signed_v<T> ? -limit : 0.0;
  return d >= lowest && d < limit;
}

template <class T>
void readValue(const Json& j, T& out, ReadPath& p);

template <class T>
void readValue(const Json& j, T& out, ReadPath& p) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) p.wrongKind("a flag", j);
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number()) p.wrongKind("a number", j);
    if (j.is_number_float()) {
      double d = std::trunc(j.get<double>());
      // Beyond the integer's range the cast would be undefined.
      if (!integralFits<T>(d)) p.fail("number out of range");
      out = static_cast<T>(d);
    } else if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) p.fail("number out of range");
      out = static_cast<T>(u);
    } else {
      out = static_cast<T>(j.get<std::int64_t>());
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) p.wrongKind("a number", j);
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) p.wrongKind("a text", j);
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!j.is_string()) p.wrongKind("a date-time text", j);
    auto d = DateTime::parseIso(j.get_ref<const std::string&>());
    if (!d) p.fail("not a date-time: " + j.get<std::string>());
    out = *d;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    out = nlohmann::json::parse(j.dump());
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      typename T::value_type v{};
      readValue(j, v, p);
      out = std::move(v);
    }
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) p.wrongKind("a list", j);
    T list;
    list.reserve(j.size());
    size_t i = 0;
    for (const auto& e : j) {
      size_t m = p.mark();
      p.index(i++);
      // A list of any JSON values keeps its nulls as they came.
      if (e.is_null() && !IsOptional<typename T::value_type>::value &&
          !std::is_same_v<typename T::value_type, Json>)
        p.fail("null element in a list");
      typename T::value_type v{};
      readValue(e, v, p);
      list.push_back(std::move(v));
      p.reset(m);
    }
    out = std::move(list);
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) p.wrongKind("an object", j);
    T map;
    for (auto it = j.begin(); it != j.end(); ++it) {
      size_t m = p.mark();
      p.key(it.key());
      typename T::mapped_type v{};
      readValue(it.value(), v, p);
      map.emplace(it.key(), std::move(v));
      p.reset(m);
    }
    out = std::move(map);
  } else if constexpr (IsSharedPtr<T>::value) {
    using R = typename T::element_type;
    if (j.is_null()) {
      out.reset();
    } else {
      auto r = std::make_shared<R>();
      kelthRead(j, *r, p);
      out = std::move(r);
    }
  } else if constexpr (Record<T>) {
    T r{};
    kelthRead(j, r, p);
    out = std::move(r);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reader for this kind");
  }
}

template <class T>
Json writeValue(const T& v);

template <class T>
bool isNone(const T& v) {
  if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value)
    return !v;
  else if constexpr (std::is_same_v<T, Json>)
    return v.is_null();
  else
    return false;
}

template <class T>
Json writeValue(const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return Json(v.toIso());
  } else if constexpr (std::is_same_v<T, Json>) {
    return v;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return Json::parse(v.dump());
  } else if constexpr (IsOptional<T>::value) {
    return v ? writeValue(*v) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(writeValue(e));
    return a;
  } else if constexpr (IsStringMap<T>::value) {
    Json o = Json::object();
    for (const auto& [k, e] : v) o[k] = writeValue(e);
    return o;
  } else if constexpr (IsSharedPtr<T>::value) {
    return v ? kelthWrite(*v) : Json(nullptr);
  } else if constexpr (Record<T>) {
    return kelthWrite(v);
  } else {
    static_assert(sizeof(T) == 0, "no JSON writer for this kind");
  }
}

template <class T>
bool equalValue(const T& a, const T& b);

// kByValue: the held records' written forms.
template <class P>
bool equalHeld(const P& a, const P& b) {
  if (a == b) return true;
  return a && b && kelthWrite(*a) == kelthWrite(*b);
}

template <class T>
bool equalValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else if constexpr (IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a || equalValue(*a, *b);
  } else if constexpr (IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!equalValue(a[i], b[i])) return false;
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia->first != ib->first || !equalValue(ia->second, ib->second)) return false;
    return true;
  } else if constexpr (IsSharedPtr<T>::value) {
    return a == b;  // mutable records are equal only to themselves
  } else if constexpr (Record<T> && !MutableRecord<T>) {
    return kelthEqual(a, b);
  } else if constexpr (MutableRecord<T>) {
    return &a == &b;
  } else {
    return a == b;
  }
}

inline void hashCombine(std::size_t& seed, std::size_t h) {
  seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Consistent with Json equality, which takes 1 and 1.0 as equal.
std::size_t hashJson(const Json& v);

template <class T>
std::size_t hashValue(const T& v);

template <class T>
std::size_t hashValue(const T& v) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(v)) return 0x7ff8;
    return std::hash<double>{}(v == 0 ? 0.0 : double(v));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return std::hash<T>{}(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return std::hash<std::int64_t>{}(v.microsSinceEpoch()) ^ (v.isUtc() ? 1 : 0);
  } else if constexpr (std::is_same_v<T, Json>) {
    return hashJson(v);
  } else if constexpr (IsOptional<T>::value) {
    return v ? hashValue(*v) * 31 + 1 : 0;
  } else if constexpr (IsVector<T>::value) {
    std::size_t seed = v.size();
    for (const auto& e : v) hashCombine(seed, hashValue(e));
    return seed;
  } else if constexpr (IsStringMap<T>::value) {
    std::size_t seed = v.size();
    for (const auto& [k, e] : v) {
      hashCombine(seed, std::hash<std::string>{}(k));
      hashCombine(seed, hashValue(e));
    }
    return seed;
  } else if constexpr (IsSharedPtr<T>::value) {
    return std::hash<const void*>{}(v.get());
  } else if constexpr (Record<T>) {
    return kelthHash(v);
  } else {
    return std::hash<T>{}(v);
  }
}

template <class T>
std::string textValue(const T& v);

template <class T>
std::string textValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return formatDouble(double(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return v.toString();
  } else if constexpr (std::is_same_v<T, Json>) {
    return v.is_string() ? v.template get<std::string>() : v.dump();
  } else if constexpr (IsOptional<T>::value) {
    return v ? textValue(*v) : "null";
  } else if constexpr (IsVector<T>::value) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      out += textValue(v[i]);
    }
    return out + "]";
  } else if constexpr (IsStringMap<T>::value) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, e] : v) {
      if (!first) out += ", ";
      first = false;
      out += k + ": " + textValue(e);
    }
    return out + "}";
  } else if constexpr (IsSharedPtr<T>::value) {
    return v ? kelthText(*v) : "null";
  } else if constexpr (Record<T>) {
    return kelthText(v);
  } else {
    static_assert(sizeof(T) == 0, "no text form for this kind");
  }
}

template <class T>
constexpr const char* rootName() {
  if constexpr (Record<T>) {
    return T::kRecordName;
  } else if constexpr (IsSharedPtr<T>::value) {
    // Nested: element_type exists only for shared pointers.
    if constexpr (Record<typename T::element_type>) return T::element_type::kRecordName;
    return "";
  } else {
    return "";
  }
}

}  // namespace detail

// Reads any codec kind: a record, std::shared_ptr of a record, a list of them ...
// Throws RecordReadError and never yields a half value.
// A value nesting deeper than kMaxJsonDepth fails before the reader (or a copy
// of a JSON-typed field) recurses into it.
template <class T>
T fromJson(const Json& j) {
  if (!jsonNestsWithin(j)) throw RecordReadError(detail::rootName<T>(), jsonTooDeepMessage());
  T out{};
  detail::ReadPath p(detail::rootName<T>());
  detail::readValue(j, out, p);
  return out;
}

template <class T>
T fromJson(const nlohmann::json& j) {
  if (!jsonNestsWithin(j)) throw RecordReadError(detail::rootName<T>(), jsonTooDeepMessage());
  return fromJson<T>(Json::parse(j.dump()));
}

// Parses JSON text first; a parse failure or too deep a text is a RecordReadError too.
template <class T>
T fromJsonText(std::string_view text) {
  std::string error;
  auto j = parseJsonText(text, &error);
  if (!j) throw RecordReadError(detail::rootName<T>(), error);
  return fromJson<T>(*j);
}

template <class T>
Json toJson(const T& v) {
  return detail::writeValue(v);
}

template <class T>
std::string toJsonText(const T& v) {
  return detail::writeValue(v).dump();
}

template <class T>
std::string toText(const T& v) {
  return detail::textValue(v);
}

template <Record R>
bool recordEquals(const R& a, const R& b) {
  return kelthEqual(a, b);
}

template <class T>
std::size_t recordHash(const T& v) {
  return detail::hashValue(v);
}

// Copy-with: an absent Change keeps the copied value; for an optional field,
// a Change holding an empty optional (std::optional<X>{}) sets it to none.
// Beware: Change<std::optional<X>>{std::nullopt} is an absent Change.
template <class T>
using Change = std::optional<T>;

// The Change that sets an optional field to none.
template <class X>
Change<std::optional<X>> changeToNone() {
  return Change<std::optional<X>>(std::in_place);
}

template <class T>
void applyChange(T& field, const Change<T>& change) {
  if (change) field = *change;
}

}  // namespace kelth

template <kelth::Record R>
  requires(!kelth::MutableRecord<R>)
struct std::hash<R> {
  std::size_t operator()(const R& r) const { return kelth::recordHash(r); }
};

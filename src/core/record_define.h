/*
 * Each operation walks a record's fields() tuple with std::apply, handling one field after another
 * in declared order. The functions generated by the macro at the end enter these templates, which
 * hand field values to the codec's value helpers; those call the generated functions again for
 * nested records. Reading carries one ReadPath through that recursion, while writing and text
 * output share the thread's link depth.
 */
#pragma once

// Defines a record's codec functions, declared by KELTH_RECORD: include this in
// the record's own source only, and write one line per record there, in the
// record's namespace:
//   KELTH_RECORD_DEFINE(Tax)
// Only these units instantiate the field-wise templates below.

#include "core/record.h"

namespace kelth::detail {

// The value an absent key gives a kEmptyWhenAbsent field (whose default stays none).
template <class T>
void readEmpty(T& v) {
  // Yields a present but empty list, which stays distinct from none.
  if constexpr (IsOptional<T>::value)
    v = typename T::value_type{};
  else
    v = T{};
}

// Fills the record in place, so a throw can leave earlier fields set. readValue therefore passes
// in a fresh record and moves it out only after success.
template <Record R>
void readRecordInto(const Json& j, R& out, ReadPath& p) {
  if (!j.is_object()) p.wrongKind("an object", j);
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              auto it = j.find(f.key);
              // The alternate key is also tried when the main key is present but null. Errors
              // still name the main key.
              if ((it == j.end() || it->is_null()) && f.opts.altKey) it = j.find(f.opts.altKey);
              size_t m = p.mark();
              p.key(f.key);
              // Without either flag below, the field keeps the value it had on entry, normally its
              // member default.
              if (it == j.end() || it->is_null()) {
                if (f.has(kRequired)) p.fail("required value missing");
                if (f.has(kEmptyWhenAbsent)) readEmpty(out.*(f.member));
              } else {
                readValue(*it, out.*(f.member), p);
              }
              // Cuts the path back for the next field: "Tax.rate" returns to "Tax". When a read
              // throws, the error already holds its own copy of the full path.
              p.reset(m);
            }(),
            ...);
      },
      R::fields());
}

template <Record R>
Json writeRecord(const R& r) {
  Json out = Json::object();
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              const auto& v = r.*(f.member);
              // The return leaves only this field's lambda; the walk goes on with the next field.
              if (f.has(kOmitIfNone) && isNone(v)) return;
              if (f.has(kLink)) {
                if (linkDepth() > 0) {
                  out[f.key] = nullptr;
                  return;
                }
                // Raises the depth until this field is written, so link fields at any level below
                // become null. The destructor lowers it again even if writing throws.
                const LinkScope scope;
                out[f.key] = writeValue(v);
                return;
              }
              out[f.key] = writeValue(v);
            }(),
            ...);
      },
      R::fields());
  return out;
}

template <class F, class T>
bool equalField(const F& f, const T& a, const T& b) {
  // The compile-time test is needed because equalHeld dereferences its arguments, while the flag
  // is known only at run time.
  if constexpr (IsSharedPtr<T>::value) {
    if (f.has(kByValue)) return equalHeld(a, b);
  }
  return equalValue(a, b);
}

template <class F, class T>
std::size_t hashField(const F& f, const T& v) {
  if constexpr (IsSharedPtr<T>::value) {
    // Must follow the same rule as equalField: held records with equal written forms need equal
    // hashes, whatever their addresses.
    if (f.has(kByValue)) return v ? hashJson(kelthWrite(*v)) : 0;
  }
  return hashValue(v);
}

template <Record R>
bool equalRecord(const R& a, const R& b) {
  // The fold stops at the first field that differs.
  return std::apply([&](const auto&... f) { return (equalField(f, a.*(f.member), b.*(f.member)) && ...); },
                    R::fields());
}

template <Record R>
std::size_t hashRecord(const R& r) {
  // Seeding with the name sets apart records of different types whose fields hold the same values.
  std::size_t seed = std::hash<std::string_view>{}(R::kRecordName);
  std::apply([&](const auto&... f) { (hashCombine(seed, hashField(f, r.*(f.member))), ...); }, R::fields());
  return seed;
}

template <class T>
std::string maskedLast4(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? maskedLast4(*v) : "null";
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Four bytes or fewer are hidden whole, since the tail would reveal everything: "1234" gives
    // "***", "12345678" gives "***5678".
    if (v.size() <= 4) return "***";
    return "***" + v.substr(v.size() - 4);
  } else {
    return "***";
  }
}

template <Record R>
std::string textRecord(const R& r) {
  // A record's own text form replaces the field walk, so the field flags have no effect on it.
  if constexpr (HasOwnText<R>) {
    return r.textForm();
  } else {
    std::string out = R::kRecordName;
    out += '(';
    bool first = true;
    std::apply(
        [&](const auto&... f) {
          (
              [&] {
                // Leaves before the separator is added, so a skipped field causes no stray comma.
                if (f.has(kNoText)) return;
                if (!first) out += ", ";
                first = false;
                out += f.textName;
                out += ": ";
                const auto& v = r.*(f.member);
                // Masking is tested before links, and kSecretLast4 wins if both secret flags are
                // set. A missing optional secret shows as "null", not as a mask.
                if (f.has(kSecretLast4))
                  out += maskedLast4(v);
                else if (f.has(kSecret))
                  out += isNone(v) ? "null" : "***";
                else if (f.has(kLink) && linkDepth() > 0)
                  out += "null";
                else if (f.has(kLink)) {
                  // With A linking to B and B linking to C, A shows B in full and B shows its link
                  // as "null".
                  const LinkScope scope;
                  out += textValue(v);
                } else
                  out += textValue(v);
              }(),
              ...);
        },
        R::fields());
    out += ')';
    return out;
  }
}

}  // namespace kelth::detail

// A record of one test may leave some of its functions unused.
#define KELTH_RECORD_DEFINE(Name)                                                          \
  [[maybe_unused]] void kelthRead(const ::kelth::Json& j, Name& out, ::kelth::detail::ReadPath& p) { \
    ::kelth::detail::readRecordInto(j, out, p);                                            \
  }                                                                                        \
  [[maybe_unused]] ::kelth::Json kelthWrite(const Name& r) { return ::kelth::detail::writeRecord(r); } \
  [[maybe_unused]] bool kelthEqual(const Name& a, const Name& b) {                         \
    return ::kelth::detail::equalRecord(a, b);                                             \
  }                                                                                        \
  [[maybe_unused]] std::size_t kelthHash(const Name& r) { return ::kelth::detail::hashRecord(r); } \
  [[maybe_unused]] std::string kelthText(const Name& r) { return ::kelth::detail::textRecord(r); }

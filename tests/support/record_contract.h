#pragma once

// One contract every record runs: read {}, read a full object, write it back
// key for key, read again, and fail on a wrong kind at every key.
//   KELTH_RECORD_CONTRACT(Tax, R"({"id":1,"name":"VAT","rate":8.25})")
// The full object must be in written form (every key, declaration order).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth::testing {

inline Json wrongKindFor(const Json& v) {
  if (v.is_string()) return Json(5);
  return Json("wrong kind");
}

template <class R>
std::vector<std::string> requiredKeysOf() {
  std::vector<std::string> keys;
  std::apply([&](const auto&... f) { ((f.has(kRequired) ? keys.push_back(f.key) : void()), ...); },
             R::fields());
  return keys;
}

template <class R>
void expectRecordContract(const char* fullJson, std::set<std::string> anyJsonKeys = {}) {
  const Json full = Json::parse(fullJson);
  SCOPED_TRACE(R::kRecordName);
  // A record with required keys cannot be read from {}: each key it needs is
  // checked instead, and the rest of the contract runs on the full object.
  const auto required = requiredKeysOf<R>();
  for (const auto& key : required) {
    Json without = full;
    without.erase(key);
    EXPECT_THROW(fromJson<R>(without), RecordReadError) << "without key " << key;
    without[key] = nullptr;
    EXPECT_THROW(fromJson<R>(without), RecordReadError) << "null key " << key;
  }
  if (!required.empty()) {
    EXPECT_THROW(fromJson<R>(Json::object()), RecordReadError);
  } else if constexpr (MutableRecord<R>) {
    auto empty = fromJson<std::shared_ptr<R>>(Json::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(toJson(fromJson<std::shared_ptr<R>>(toJson(empty))), toJson(empty));
  } else {
    R empty = fromJson<R>(Json::object());
    EXPECT_EQ(fromJson<R>(toJson(empty)), empty);
  }
  if constexpr (MutableRecord<R>) {
    auto a = fromJson<std::shared_ptr<R>>(full);
    auto b = fromJson<std::shared_ptr<R>>(full);
    EXPECT_EQ(toJson(a).dump(), full.dump());
    EXPECT_NE(a, b);
    EXPECT_EQ(toJson(a), toJson(b));
    EXPECT_FALSE(toText(*a).empty());
  } else {
    R a = fromJson<R>(full);
    EXPECT_EQ(toJson(a).dump(), full.dump());
    R b = fromJson<R>(toJson(a));
    EXPECT_EQ(a, b);
    EXPECT_EQ(recordHash(a), recordHash(b));
    EXPECT_EQ(toText(a).rfind(std::string(R::kRecordName) + "(", 0), 0u);
  }
  for (auto it = full.begin(); it != full.end(); ++it) {
    if (it.value().is_null() || anyJsonKeys.count(it.key())) continue;
    Json bad = full;
    bad[it.key()] = wrongKindFor(it.value());
    EXPECT_THROW(fromJson<R>(bad), RecordReadError) << "key " << it.key();
  }
}

}  // namespace kelth::testing

#define KELTH_RECORD_CONTRACT(Type, ...) \
  TEST(RecordContract, Type) { ::kelth::testing::expectRecordContract<Type>(__VA_ARGS__); }

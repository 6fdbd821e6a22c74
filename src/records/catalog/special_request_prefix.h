#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// A prefix's name in one language; unlike the option names, no language reads as none.
struct SpecialRequestPrefixName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> specialRequestPrefixID;
  std::optional<std::int64_t> languageID;
  std::optional<std::string> localName;
  std::optional<std::string> onlineName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(SpecialRequestPrefixName, KF("id", id),
               KF("specialRequestPrefixID", specialRequestPrefixID), KF("languageID", languageID),
               KF("localName", localName), KF("onlineName", onlineName), KF("shortName", shortName),
               KF("orderIndex", orderIndex))
};

// A prefix of special requests; `type` is the prefix text sent with a request
// and the key its name is found again by.
struct SpecialRequestPrefix {
  std::optional<std::int64_t> id;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  std::optional<std::string> type;
  std::optional<bool> enabled;
  std::optional<std::int64_t> orderIndex;
  std::vector<SpecialRequestPrefixName> nameList;

  KELTH_RECORD(SpecialRequestPrefix, KF("id", id), KF("companyID", companyID), KF("branchID", branchID),
               KF("type", type), KF("enabled", enabled), KF("orderIndex", orderIndex),
               KF("nameList", nameList))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::SpecialRequestPrefixName)
KELTH_RECORD_VECTOR(kelth::SpecialRequestPrefix)

/*
 * Holds branch-wide switches that fit no other setting record, along with the languages linked to
 * them. PosOtherSetting owns its PosLanguage entries by value, and each entry can also carry the
 * id of its parent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Link between a PosOtherSetting and one language, by id; either id may be none.
struct PosLanguage {
  std::optional<std::int64_t> posOtherSettingId;
  std::optional<std::int64_t> languageId;

  KELTH_RECORD(PosLanguage, KF("posOtherSettingId", posOtherSettingId),
               KF("languageId", languageId))
};

// Theme colour, automatic table clearing and other branch switches.
struct PosOtherSetting {
  std::optional<std::int64_t> id;
  std::optional<std::string> branchId;
  std::optional<std::string> companyId;
  std::optional<bool> allowPayout;
  std::optional<std::int64_t> autoLogout;
  std::optional<bool> resetOrderNum;
  std::optional<std::string> themeColor;
  std::optional<std::int64_t> timeClock;
  std::vector<PosLanguage> languages;
  std::vector<std::string> branchIds;
  // None and false are distinct here, so read the value rather than the presence of the optional.
  std::optional<bool> autoCleanTable;

  KELTH_RECORD(PosOtherSetting, KF("id", id), KF("branchId", branchId), KF("companyId", companyId),
               KF("allowPayout", allowPayout), KF("autoLogout", autoLogout),
               KF("resetOrderNum", resetOrderNum), KF("themeColor", themeColor),
               KF("timeClock", timeClock), KF("languages", languages), KF("branchIds", branchIds),
               KF("autoCleanTable", autoCleanTable))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PosLanguage)

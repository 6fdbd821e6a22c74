/*
 * Declares one flat record of presets, each an optional member of its own, so one can be missing
 * without shifting the rest.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Five preset amounts and five preset percentages of the discount and
// surcharge editor.
struct Suggestion {
  // The key text is "iD2", which differs from the member name in its capital D; keep that spelling
  // when renaming the member.
  std::optional<std::int64_t> id2;
  std::optional<std::string> branchID;
  std::optional<std::string> companyID;
  std::optional<double> amt1;
  std::optional<double> amt2;
  std::optional<double> amt3;
  std::optional<double> amt4;
  std::optional<double> amt5;
  std::optional<double> perc1;
  std::optional<double> perc2;
  std::optional<double> perc3;
  std::optional<double> perc4;
  std::optional<double> perc5;
  std::optional<bool> isDiscount;

  KELTH_RECORD(Suggestion, KF("iD2", id2), KF("branchID", branchID), KF("companyID", companyID),
               KF("amt1", amt1), KF("amt2", amt2), KF("amt3", amt3), KF("amt4", amt4),
               KF("amt5", amt5), KF("perc1", perc1), KF("perc2", perc2), KF("perc3", perc3),
               KF("perc4", perc4), KF("perc5", perc5), KF("isDiscount", isDiscount))
};

}  // namespace kelth

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// A tender button of the branch; the payment pages sort these by `index` in place.
struct PaymentTypeSort {
  std::optional<std::string> branchID;
  std::optional<std::string> companyID;
  std::string name;
  std::optional<std::string> icon;
  std::string unicode = "0030";  // hex code point of the icon-font glyph
  std::int64_t typeID = 0;       // tender type id: 1 cash, 3 credit card, 5 gift card ...
  std::int64_t index = 0;

  KELTH_MUTABLE_RECORD(PaymentTypeSort, KF("branchID", branchID), KF("companyID", companyID),
                       KF("name", name), KF("icon", icon), KF("unicode", unicode),
                       KF("typeID", typeID), KF("index", index))
};

// A third party account the store accepts.
struct CustomPaymentType {
  std::optional<std::string> name;
  std::optional<std::string> icon;
  std::optional<std::string> unicode;
  std::optional<std::int64_t> index;

  KELTH_RECORD(CustomPaymentType, KF("name", name), KF("icon", icon), KF("unicode", unicode),
               KF("index", index))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::CustomPaymentType)

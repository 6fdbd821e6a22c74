/*
 * Describes preset discounts as plain data, together with the order types and payment types linked
 * to them. A setting owns its link records by value in two lists, which start empty.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Ties a setting to an order type by id. Nothing here checks that discountSettingId matches the
// setting that holds the link.
struct DiscountSettingOrderType {
  std::optional<std::string> discountSettingId;
  std::optional<std::int64_t> orderTypeId;

  KELTH_RECORD(DiscountSettingOrderType, KF("discountSettingId", discountSettingId), KF("orderTypeId", orderTypeId))
};

struct DiscountSettingPaymentType {
  std::optional<std::string> discountSettingId;
  std::optional<std::int64_t> paymentTypeId;

  KELTH_RECORD(DiscountSettingPaymentType, KF("discountSettingId", discountSettingId),
               KF("paymentTypeId", paymentTypeId))
};

// A preset discount of the order-discount and item-discount dialogs: rate is a percentage when rateType is 1,
// a money amount otherwise.
struct DiscountSetting {
  std::optional<std::string> id;
  std::optional<std::string> companyId;
  std::optional<std::string> branchId;
  std::optional<std::string> name;
  // As a percentage, ten percent is 10 here, while the rate of an OrderDiscount is a fraction,
  // 0.1.
  std::optional<double> rate;
  std::optional<std::int64_t> rateType;
  // Its key is "auto", a C++ keyword that cannot name a field, so the names differ.
  std::optional<bool> autoApply;
  std::optional<std::int64_t> index;
  std::vector<DiscountSettingOrderType> orderTypes;
  std::vector<DiscountSettingPaymentType> paymentTypes;

  KELTH_RECORD(DiscountSetting, KF("id", id), KF("companyId", companyId), KF("branchId", branchId),
               KF("name", name), KF("rate", rate), KF("rateType", rateType),
               KF("auto", autoApply, TextName("auto")), KF("index", index),
               KF("orderTypes", orderTypes), KF("paymentTypes", paymentTypes))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::DiscountSettingOrderType)
KELTH_RECORD_VECTOR(kelth::DiscountSettingPaymentType)
KELTH_RECORD_VECTOR(kelth::DiscountSetting)

/*
 * Describes a preset surcharge together with the order types and payment types linked to it. The
 * setting owns both link lists by value, and each link can carry the setting's id as well.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Links a surcharge to one order type by id.
struct SurchargeSettingOrderType {
  std::optional<std::string> surchargeSettingId;
  std::optional<std::int64_t> orderTypeId;

  KELTH_RECORD(SurchargeSettingOrderType, KF("surchargeSettingId", surchargeSettingId), KF("orderTypeId", orderTypeId))
};

// Links a surcharge to one payment type by id.
struct SurchargeSettingPaymentType {
  std::optional<std::string> surchargeSettingId;
  std::optional<std::int64_t> paymentTypeId;

  KELTH_RECORD(SurchargeSettingPaymentType, KF("surchargeSettingId", surchargeSettingId),
               KF("paymentTypeId", paymentTypeId))
};

// A preset surcharge of the surcharge dialog of the payment page: rate is a percentage when rateType is 1,
// a money amount otherwise.
struct SurchargeSetting {
  std::optional<std::string> id;
  std::optional<std::string> companyId;
  std::optional<std::string> branchId;
  std::optional<std::string> name;
  // Has no meaning without rateType: a rate of 3.0 is 3 percent with rateType 1 and an amount of
  // 3.00 with rateType 2.
  std::optional<double> rate;
  std::optional<std::int64_t> rateType;
  // The key is "auto", a C++ keyword that cannot name a member, hence the different name here.
  std::optional<bool> autoApply;
  std::optional<std::int64_t> index;
  std::vector<SurchargeSettingOrderType> orderTypes;
  std::vector<SurchargeSettingPaymentType> paymentTypes;

  KELTH_RECORD(SurchargeSetting, KF("id", id), KF("companyId", companyId), KF("branchId", branchId),
               KF("name", name), KF("rate", rate), KF("rateType", rateType),
               KF("auto", autoApply, TextName("auto")), KF("index", index),
               KF("orderTypes", orderTypes), KF("paymentTypes", paymentTypes))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::SurchargeSettingOrderType)
KELTH_RECORD_VECTOR(kelth::SurchargeSettingPaymentType)
KELTH_RECORD_VECTOR(kelth::SurchargeSetting)

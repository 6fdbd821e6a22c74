/*
 * Declares the tax data that the program carries: a tax with the order types it leaves out, and a
 * separate section record with the service-tax percentage. A tax holds its exclusions by value,
 * and each exclusion names its order type by id and may also carry the whole order type record.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/order/order_type.h"

namespace kelth {

// One order type a tax does not apply to.
struct TaxOrderType {
  std::optional<std::int64_t> taxId;
  std::optional<std::int64_t> orderTypeId;
  std::optional<std::int64_t> parentTaxId;
  std::optional<std::int64_t> parentOrderTypeId;
  // Held by value, so the order type header has to be included here. It can be absent while
  // orderTypeId is set.
  std::optional<OrderType> orderType;

  KELTH_RECORD(TaxOrderType, KF("taxId", taxId), KF("orderTypeId", orderTypeId),
               KF("parentTaxId", parentTaxId), KF("parentOrderTypeId", parentOrderTypeId),
               KF("orderType", orderType))
};

// One tax of the catalog. The terminal computes nothing from it: order taxes
// arrive already worked out by the local server.
struct Tax {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> taxSectionId;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> taxNumber;
  std::optional<std::string> branchId;
  std::optional<std::string> companyId;
  std::optional<double> rate;
  std::optional<bool> isParent;
  // A parent is named by id only; no pointer ties the two records together.
  std::optional<std::int64_t> parentId;
  std::optional<bool> isEnabled;
  std::optional<std::int64_t> orderIndex;
  std::optional<bool> inclusiveTax;
  // These are exceptions, not matches: an empty list excludes no order type.
  std::vector<TaxOrderType> excludedOrderTypes;

  KELTH_RECORD(Tax, KF("id", id), KF("taxSectionId", taxSectionId), KF("name", name),
               KF("description", description), KF("taxNumber", taxNumber), KF("branchId", branchId),
               KF("companyId", companyId), KF("rate", rate), KF("isParent", isParent),
               KF("parentId", parentId), KF("isEnabled", isEnabled), KF("orderIndex", orderIndex),
               KF("inclusiveTax", inclusiveTax), KF("excludedOrderTypes", excludedOrderTypes))
};

// The branch's service-tax section.
struct TaxSection {
  std::optional<std::int64_t> id;
  std::optional<double> serviceTaxPerc;

  KELTH_RECORD(TaxSection, KF("id", id), KF("serviceTaxPerc", serviceTaxPerc))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::TaxOrderType)
KELTH_RECORD_VECTOR(kelth::Tax)

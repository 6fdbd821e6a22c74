#pragma once

// Requests of the combo-part routes; sent as query parameters.

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"
#include "records/catalog/combo_section.h"

namespace kelth {

// An item chosen for a combo section of a combo line.
struct AddComboItemRequest {
  std::string detailId;
  std::string comboSectionId;
  std::int64_t itemId = 0;
  std::optional<double> itemValue;

  // The caller's price when given, else the combo item's own (maybe none).
  static AddComboItemRequest of(std::string detailId, const ComboItem& item,
                                std::optional<double> price = std::nullopt) {
    return {std::move(detailId), item.sectionId.value_or(""), item.menuItemId.value_or(0),
            price ? price : item.price};
  }

  KELTH_MUTABLE_RECORD(AddComboItemRequest, KF("detailId", detailId),
                       KF("comboSectionId", comboSectionId), KF("menuItemId", itemId),
                       KF("price", itemValue))
};

// A variant for a combo part.
struct ComboItemVariantRequest {
  std::string detailId;       // the combo line
  std::string comboDetailId;  // the combo part
  std::int64_t variantId = 0;

  KELTH_MUTABLE_RECORD(ComboItemVariantRequest, KF("detailId", detailId),
                       KF("comboDetailId", comboDetailId), KF("variantId", variantId))
};

}  // namespace kelth

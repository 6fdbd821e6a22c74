/*
 * Holds the switches and the two text sizes that describe an item label, as a plain record without
 * logic. ReceiptLists finds it by id through the labelFormatID of a printer's receipt set.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Layout template of an item label; its company key is "companyId".
struct LabelFormat {
  // An entry whose id is none is passed over by findById, so no printer can reach it.
  std::optional<std::string> id;
  std::optional<std::string> companyId;
  bool showHeader = false;
  // There is no showOrderNumber switch to go with this size, unlike in the kitchen, packer and
  // sales templates.
  std::int64_t orderNumberSize = 0;
  bool showLogo = false;
  bool showOrderTime = false;
  std::int64_t orderTimeSize = 0;
  bool showNumberOfOrder = false;
  bool dividedLine = false;
  bool showBody = false;
  bool itemAbbreviate = false;
  bool languageLayout = false;
  bool showPrice = false;
  bool modifierAbbreviate = false;
  bool separateModifier = false;
  bool showOrderType = false;
  // A switch despite its name; the record carries no customer data.
  bool customerInfo = false;
  bool showItemNotes = false;

  // The key "companyId" ends in a small d here, while the other receipt templates use "companyID";
  // copying a KF line between them would change the key.
  KELTH_RECORD(LabelFormat, KF("id", id), KF("companyId", companyId), KF("showHeader", showHeader),
               KF("orderNumberSize", orderNumberSize), KF("showLogo", showLogo),
               KF("showOrderTime", showOrderTime), KF("orderTimeSize", orderTimeSize),
               KF("showNumberOfOrder", showNumberOfOrder), KF("dividedLine", dividedLine),
               KF("showBody", showBody), KF("itemAbbreviate", itemAbbreviate),
               KF("languageLayout", languageLayout), KF("showPrice", showPrice),
               KF("modifierAbbreviate", modifierAbbreviate),
               KF("separateModifier", separateModifier), KF("showOrderType", showOrderType),
               KF("customerInfo", customerInfo), KF("showItemNotes", showItemNotes))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::LabelFormat)

/*
 * Carries one order line through the delayed-send dialog as a plain value. A choice yields a
 * changed copy through copyWith, and isDirty then marks the copy for sending.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One line of the delayed-send dialog: when (or whether) the kitchen gets it.
struct DelaySendReq {
  // Whole minutes, so 0 means less than a minute is left; empty means no timed delay.
  std::optional<std::int64_t> delayTime;  // minutes from now
  std::optional<std::string> delayType;   // "sent", "hold", "clear" or ""
  std::string detailId;
  std::int64_t quantity = 0;
  std::string name;
  // Set once a choice is applied; dirtyDelaySends collects lines by it.
  bool isDirty = false;

  // An argument left as {} keeps its field. Emptying an optional field takes changeToNone instead.
  DelaySendReq copyWith(Change<std::optional<std::int64_t>> newDelayTime = {},
                        Change<std::optional<std::string>> newDelayType = {},
                        Change<std::string> newDetailId = {}, Change<std::int64_t> newQuantity = {},
                        Change<std::string> newName = {}, Change<bool> newIsDirty = {}) const {
    DelaySendReq copy = *this;
    applyChange(copy.delayTime, newDelayTime);
    applyChange(copy.delayType, newDelayType);
    applyChange(copy.detailId, newDetailId);
    applyChange(copy.quantity, newQuantity);
    applyChange(copy.name, newName);
    applyChange(copy.isDirty, newIsDirty);
    return copy;
  }

  KELTH_RECORD(DelaySendReq, KF("delayTime", delayTime), KF("delayType", delayType),
               KF("detailId", detailId), KF("quantity", quantity), KF("name", name),
               KF("isDirty", isDirty))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::DelaySendReq)

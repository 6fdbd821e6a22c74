#pragma once

// A cash payout of the day, as the payout routes keep it.

#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

struct Payout {
  std::optional<std::string> id;  // none on a new payout; the server assigns it
  std::optional<std::string> payoutBy;
  std::optional<DateTime> payoutTime;
  std::optional<std::string> paymentType;
  std::optional<std::string> payoutCategory;
  std::optional<std::string> description;
  std::optional<std::string> payoutTo;
  std::optional<double> amount;
  std::optional<std::string> modifiedBy;
  std::optional<std::string> terminal;
  bool isDeleted = false;
  std::optional<DateTime> lastModified;

  KELTH_RECORD(Payout, KF("id", id), KF("payoutBy", payoutBy), KF("payoutTime", payoutTime),
               KF("paymentType", paymentType), KF("payoutCategory", payoutCategory),
               KF("description", description), KF("payoutTo", payoutTo), KF("amount", amount),
               KF("modifiedBy", modifiedBy), KF("terminal", terminal), KF("isDeleted", isDeleted),
               KF("lastModified", lastModified))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::Payout)

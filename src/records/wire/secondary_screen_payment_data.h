/*
 * Declares the payment page's data as one record with a nested list of tip choices. Server,
 * company and terminal identity and the two switches are plain members marked kRequired in the key
 * list, while the optional members, the order and the tip list carry no such mark.
 */
#pragma once

// Everything the presentation display's card-payment page needs to charge
// the card itself: the order, surcharge and tip choices, the local server and
// terminal identity, and the card terminal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/order/order.h"

namespace kelth {

// One tip choice offered to the guest.
struct PaymentDataTipSelection {
  // The three fields are independent: nothing here works out amount from percentage or keeps them
  // in step.
  std::optional<double> percentage;
  std::optional<double> amount;
  std::optional<std::int64_t> index;

  KELTH_RECORD(PaymentDataTipSelection, KF("percentage", percentage), KF("amount", amount), KF("index", index))
};

struct SecondaryScreenPaymentData {
  // Null until set. Copies of the record share this Order, so a change made through one copy shows
  // in the others.
  std::shared_ptr<Order> order;
  std::optional<double> ccSurcharge;
  std::optional<std::string> themeColor;
  std::vector<PaymentDataTipSelection> tipsSetting;
  std::string terminalName;
  std::string posId;
  std::string serverIp;
  std::optional<std::string> versionNumber;
  std::string companyId;
  std::string branchId;
  std::string terminalType;
  std::string terminalIp;
  std::optional<std::string> hardwareSerialNumber;
  bool requiredSignature = false;
  bool requireCCSurcharge = false;
  std::int64_t staffId = 0;

  // The members marked kRequired still have defaults when the record is built in code, so an empty
  // serverIp or a staffId of 0 there means that nobody has filled it in yet.
  KELTH_RECORD(SecondaryScreenPaymentData, KF("order", order, kByValue), KF("ccSurcharge", ccSurcharge),
               KF("themeColor", themeColor), KF("tipsSetting", tipsSetting),
               KF("terminalName", terminalName, kRequired), KF("posId", posId, kRequired),
               KF("serverIp", serverIp, kRequired), KF("versionNumber", versionNumber),
               KF("companyId", companyId, kRequired), KF("branchId", branchId, kRequired),
               KF("terminalType", terminalType, kRequired), KF("terminalIp", terminalIp, kRequired),
               KF("hardwareSerialNumber", hardwareSerialNumber),
               KF("requiredSignature", requiredSignature, kRequired),
               KF("requireCCSurcharge", requireCCSurcharge, kRequired), KF("staffId", staffId, kRequired))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PaymentDataTipSelection)

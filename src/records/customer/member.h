/*
 * Holds a loyalty member and the postal address nested in it as plain data, each field optional so
 * that an absent value stays distinct from an empty string or false.
 */
#pragma once

#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

struct MemberAddress {
  std::optional<std::string> street;
  std::optional<std::string> city;
  std::optional<std::string> state;
  std::optional<std::string> postalCode;
  std::optional<std::string> address2;

  KELTH_RECORD(MemberAddress, KF("street", street), KF("city", city), KF("state", state),
               KF("postalCode", postalCode), KF("address2", address2))
};

// A loyalty member signed up at the kiosk, as the cloud returns it.
struct Member {
  std::optional<std::string> fName;
  std::optional<std::string> lName;
  std::optional<std::string> phone;
  std::optional<std::string> email;
  std::optional<std::string> customerID;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  // Has three states: test for a value first, since none is not the same as false.
  std::optional<bool> enableReward;
  // Held by value, so MemberAddress must be complete above this point.
  std::optional<MemberAddress> address;

  KELTH_RECORD(Member, KF("fName", fName), KF("lName", lName), KF("phone", phone), KF("email", email),
               KF("customerID", customerID), KF("companyID", companyID), KF("branchID", branchID),
               KF("enableReward", enableReward), KF("address", address))
};

}  // namespace kelth

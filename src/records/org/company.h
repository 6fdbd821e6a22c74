/*
 * Describes a company and its switches for order types and payment types as plain data. The fields
 * are optional throughout, so a default-built record holds no values. CompanyOrderType can embed a
 * whole OrderType by value, which is why that header is included; CompanyPaymentType carries just
 * the id of its type.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"
#include "records/order/order_type.h"

namespace kelth {

// The company that owns the branches.
struct Company {
  std::optional<std::string> id;
  std::optional<std::string> companyName;
  std::optional<std::string> headquarter;
  std::optional<std::string> street;
  std::optional<std::string> city;
  std::optional<std::string> state;
  std::optional<std::string> country;
  std::optional<std::string> zip;
  std::optional<std::string> website;
  std::optional<std::string> fName;
  std::optional<std::string> lName;
  std::optional<std::string> email;
  std::optional<std::string> phone;
  std::optional<std::string> fax;
  std::optional<std::int64_t> imageID;

  KELTH_RECORD(Company, KF("id", id), KF("companyName", companyName),
               KF("headquarter", headquarter), KF("street", street), KF("city", city),
               KF("state", state), KF("country", country), KF("zip", zip),
               KF("website", website), KF("fName", fName), KF("lName", lName),
               KF("email", email), KF("phone", phone), KF("fax", fax), KF("imageID", imageID))
};

// An order type the company has switched on or off; carried only.
struct CompanyOrderType {
  std::optional<std::string> companyID;
  std::optional<std::int64_t> orderTypeID;
  // Absent is a third state besides true and false, so a reader must decide what a missing switch
  // means.
  std::optional<bool> isEnabled;
  // May be absent while orderTypeID is set, and nothing here keeps its id equal to orderTypeID.
  std::optional<OrderType> orderType;

  KELTH_RECORD(CompanyOrderType, KF("companyID", companyID), KF("orderTypeID", orderTypeID),
               KF("isEnabled", isEnabled), KF("orderType", orderType))
};

// A tender type (TenderTypeId numbering) the company accepts or not; carried only.
struct CompanyPaymentType {
  std::optional<std::string> companyID;
  std::optional<std::int64_t> paymentTypeID;
  std::optional<bool> isEnabled;

  KELTH_RECORD(CompanyPaymentType, KF("companyID", companyID),
               KF("paymentTypeID", paymentTypeID), KF("isEnabled", isEnabled))
};

}  // namespace kelth

// Company has no entry here; only the two switch records get the vector macro.
KELTH_RECORD_VECTOR(kelth::CompanyOrderType)
KELTH_RECORD_VECTOR(kelth::CompanyPaymentType)

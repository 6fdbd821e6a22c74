/*
 * Maps the store's kiosk and table-order settings to and from JSON as value records, without
 * copy-with helpers. SelfOrderSetting holds its advertising images as typed records but its
 * receipt options as raw JSON, so code using those options must check the shape of each element
 * itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// An advertising image of the kiosk: type 1 the screen saver, 2 the banners.
struct KioskADImage {
  // Every field is optional, so an image may come without a url or a type; test each one before
  // use.
  std::optional<std::int64_t> id;
  std::optional<std::string> uid;
  std::optional<std::string> url;
  std::optional<std::string> name;
  std::optional<std::string> status;
  std::optional<std::string> message;
  std::optional<std::string> oriImageName;
  // Compare with 1 or 2 explicitly. Treating everything but 1 as a banner would also take in
  // images with no type.
  std::optional<std::int64_t> type;

  KELTH_RECORD(KioskADImage, KF("id", id), KF("uid", uid), KF("url", url), KF("name", name),
               KF("status", status), KF("message", message), KF("oriImageName", oriImageName),
               KF("type", type))
};

// The store's kiosk settings.
struct SelfOrderSetting {
  std::optional<std::string> companyID;
  std::optional<std::int64_t> imageID;
  // An optional flag has three states: absent, false and true. Testing the optional itself only
  // tells whether a value is present, so a stored false would pass such a test; use value_or with
  // the wanted fallback.
  std::optional<bool> showStayToGo;
  std::optional<bool> enableRewards;
  std::optional<bool> acceptCashPmt;
  std::optional<bool> acceptCitconPmt;
  std::optional<bool> receiptAfterPay;
  // Screen saver and banner images share this list; separate them by `type`.
  std::vector<KioskADImage> kioskADImagesList;
  // Elements held as sent: objects whose "receiptOption" is 0 print, 1 text, 2 e-mail.
  std::vector<Json> receiptOptions;
  // Starts as false and has no absent state, unlike the optional flags around it.
  bool printUnpaidReceiptOnFail = false;
  std::optional<bool> directSendKitchen;
  std::optional<bool> displayCustomerName;
  std::optional<bool> tableTrackerMode;

  KELTH_RECORD(SelfOrderSetting, KF("companyID", companyID), KF("imageID", imageID),
               KF("showStayToGo", showStayToGo), KF("enableRewards", enableRewards),
               KF("acceptCashPmt", acceptCashPmt), KF("acceptCitconPmt", acceptCitconPmt),
               KF("receiptAfterPay", receiptAfterPay), KF("kioskADImagesList", kioskADImagesList),
               KF("receiptOptions", receiptOptions),
               KF("printUnpaidReceiptOnFail", printUnpaidReceiptOnFail),
               KF("directSendKitchen", directSendKitchen),
               KF("displayCustomerName", displayCustomerName),
               KF("tableTrackerMode", tableTrackerMode))
};

// The store's table-order switch; carried only.
struct TableOrderSetting {
  std::optional<bool> enabled;
  std::optional<std::string> id;

  KELTH_RECORD(TableOrderSetting, KF("enabled", enabled), KF("id", id))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::KioskADImage)

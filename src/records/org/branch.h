/*
 * Describes a store branch and its advertising images as plain data. A Branch holds its AdImage
 * entries by value, so copying a branch copies them too. The single-value fields are optional and
 * start out absent, while the image list starts empty. AdImage has to be declared before Branch,
 * which names it as an element type.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// An advertising image of a branch: imageId names an entry of the store
// data's images.
struct AdImage {
  std::optional<std::string> branchId;
  // The key is spelled "imageId" here but "imageID" in Branch; the two are not interchangeable.
  std::optional<std::int64_t> imageId;
  std::optional<std::string> image;
  std::optional<std::int64_t> adImageType;

  KELTH_RECORD(AdImage, KF("branchId", branchId), KF("imageId", imageId), KF("image", image),
               KF("adImageType", adImageType))
};

// One store of the company. The terminal's own branch is kept whole under
// the settings key "branch".
struct Branch {
  std::optional<std::string> id;
  std::optional<std::string> companyID;
  std::optional<std::string> name;
  std::optional<std::string> street;
  std::optional<std::string> city;
  std::optional<std::string> state;
  std::optional<std::string> country;
  std::optional<std::string> zip;
  std::optional<std::string> website;
  std::optional<std::string> email;
  std::optional<std::string> phone;
  std::optional<std::string> fax;
  std::optional<std::int64_t> imageID;
  std::optional<std::int64_t> status;
  // The optional flags have three states. Testing the optional itself only tells whether a value
  // is present, so a present false still passes; read the contained value as well.
  std::optional<bool> isParent;
  std::optional<bool> isDeleted;
  std::optional<bool> doAutoCloseout;
  // Separate from doAutoCloseout: nothing in this struct ensures that a time is present when the
  // flag is true.
  std::optional<DateTime> autoCloseOutTime;
  std::optional<bool> isThisBranch;
  std::optional<std::string> mid;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::vector<AdImage> adImages;

  KELTH_RECORD(Branch, KF("id", id), KF("companyID", companyID), KF("name", name),
               KF("street", street), KF("city", city), KF("state", state), KF("country", country),
               KF("zip", zip), KF("website", website), KF("email", email), KF("phone", phone),
               KF("fax", fax), KF("imageID", imageID), KF("status", status),
               KF("isParent", isParent), KF("isDeleted", isDeleted),
               KF("doAutoCloseout", doAutoCloseout), KF("autoCloseOutTime", autoCloseOutTime),
               KF("isThisBranch", isThisBranch), KF("mid", mid), KF("latitude", latitude),
               KF("longitude", longitude), KF("adImages", adImages))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::AdImage)
KELTH_RECORD_VECTOR(kelth::Branch)

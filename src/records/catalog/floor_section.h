#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/catalog/floor_section_table.h"

namespace kelth {

// Table statuses as the local server sends them.
struct TableStatus {
  static constexpr const char* kAvailable = "available";
  static constexpr const char* kOpen = "open";
  static constexpr const char* kSeated = "seated";
  static constexpr const char* kSent = "sent";
  static constexpr const char* kCheck = "check";
  static constexpr const char* kPaid = "paid";
  static constexpr const char* kReserved = "reserved";
  static constexpr const char* kShare = "share";
};

// A decoration on the plan.
struct FloorSectionDecoration {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> sectionId;
  std::optional<std::int64_t> sectionObjectId;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<std::int64_t> rotation;
  std::optional<std::string> color;

  // Drawn as a rectangle filled with `color` rather than a picture.
  bool isPlainRectangle() const;

  KELTH_RECORD(FloorSectionDecoration, KF("id", id), KF("name", name),
               KF("sectionId", sectionId, AltKey("sectionID")),
               KF("sectionObjectId", sectionObjectId, AltKey("sectionObjectID")), KF("width", width),
               KF("height", height), KF("x", x), KF("y", y), KF("rotation", rotation), KF("color", color))
};

// One room of the floor plan, a dine-in floor or a bar. Mutable: the editor
// adds and removes tables in place.
struct FloorSection {
  static constexpr const char* kDineIn = "dinein";
  static constexpr const char* kBar = "bar";

  std::optional<std::string> id;
  std::optional<std::string> companyId;
  std::optional<std::string> branchId;
  std::optional<std::string> name;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::string> color;
  std::optional<std::string> floorType;
  std::vector<FloorSectionTablePtr> tableList;
  std::vector<FloorSectionDecoration> decorationList;
  std::vector<Json> chairs;

  struct Changes {
    Change<std::optional<std::string>> id, companyId, branchId, name;
    Change<std::optional<double>> width, height;
    Change<std::optional<std::int64_t>> orderIndex;
    Change<std::optional<std::string>> color, floorType;
    Change<std::vector<FloorSectionTablePtr>> tableList;
    Change<std::vector<FloorSectionDecoration>> decorationList;
    Change<std::vector<Json>> chairs;
  };
  // A new section with the given fields replaced; the rest, the tables'
  // objects included, shared with this one.
  std::shared_ptr<FloorSection> copyWith(const Changes& changes) const;

  KELTH_MUTABLE_RECORD(FloorSection, KF("id", id), KF("companyId", companyId), KF("branchId", branchId),
                       KF("name", name), KF("width", width), KF("height", height), KF("orderIndex", orderIndex),
                       KF("color", color), KF("floorType", floorType), KF("tableList", tableList),
                       KF("decorationList", decorationList), KF("chairs", chairs))
};

using FloorSectionPtr = std::shared_ptr<FloorSection>;

// Where the picture of a floor object is: "assets/floorPlan/" and its file,
// "empty.png" for an unknown kind or none.
std::string floorObjectPicture(std::optional<std::int64_t> sectionObjectId);

// A plan colour text ("#RRGGBB": any first character, then six hex digits)
// as an opaque 0xFFRRGGBB; none for a text of another form.
std::optional<std::uint32_t> floorColor(const std::optional<std::string>& color);

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::FloorSectionDecoration)

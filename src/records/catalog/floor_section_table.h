#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

struct Data;
struct FloorSectionTable;

// A table type offered by the floor-plan editor.
struct FloorSectionTableType {
  std::optional<std::string> id;
  std::optional<std::string> companyId;
  std::optional<std::string> branchId;
  std::optional<std::string> name;

  KELTH_RECORD(FloorSectionTableType, KF("id", id), KF("companyId", companyId), KF("branchId", branchId),
               KF("name", name))
};

// One order at a table; carried. Equal to another only with the same table
// object, since tables compare by identity.
struct FloorSectionTableOrder {
  std::optional<std::string> companyId;
  std::optional<std::string> branchId;
  std::optional<std::string> tableName;
  std::optional<std::string> orderId;
  std::optional<std::string> tableType;
  std::optional<DateTime> seatTime;
  std::optional<DateTime> releaseTime;
  std::optional<double> seatDuration;
  std::optional<std::int64_t> seqNum;
  std::optional<std::string> orderNum;
  std::optional<std::string> staffName;
  std::optional<double> amountDue;
  std::optional<std::int64_t> partySize;
  std::optional<bool> isLocked;
  std::optional<std::string> tableStatus;
  std::shared_ptr<FloorSectionTable> floorTable;

  KELTH_RECORD(FloorSectionTableOrder, KF("companyId", companyId), KF("branchId", branchId),
               KF("tableName", tableName), KF("orderId", orderId), KF("tableType", tableType),
               KF("seatTime", seatTime), KF("releaseTime", releaseTime), KF("seatDuration", seatDuration),
               KF("seqNum", seqNum), KF("orderNum", orderNum), KF("staffName", staffName),
               KF("amountDue", amountDue), KF("partySize", partySize), KF("isLocked", isLocked),
               KF("tableStatus", tableStatus), KF("floorTable", floorTable))
};

// One table (or other numbered floor object) of a section, with its live
// state. Mutable: the floor-plan editor moves, resizes and renames it in place.
// Older servers spell three keys with "ID"; they are read but never written.
struct FloorSectionTable {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> sectionId;
  std::optional<std::string> tableTypeId;
  std::optional<std::int64_t> sectionObjectId;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<std::int64_t> rotation;
  std::optional<std::string> color;
  std::optional<std::string> tableStatus;
  std::optional<DateTime> seatTime;
  std::optional<std::int64_t> seats;
  std::optional<double> duration;
  std::optional<std::int64_t> guests;
  std::optional<std::string> server;
  std::optional<bool> hasQROrder;
  std::optional<double> orderTotal;
  std::optional<std::string> orderNumber;
  std::optional<FloorSectionTableType> tableType;
  std::vector<FloorSectionTableOrder> orderList;
  std::optional<std::string> floorType;
  std::optional<std::string> customerName;
  std::vector<Json> chairs;

  // The name of the one table type of the store data with this id; "" before
  // the first load, for no or several such types, or a type without a name.
  static std::string getTypeName(const Data* cachedData, const std::string& tableTypeId);

  // The editor's duplicate: a deep copy through the JSON form with a new id
  // (32 lower-case hex digits), "_Dup" after the name, moved 20 units right
  // and down, and free.
  std::shared_ptr<FloorSectionTable> duplicate() const;

  KELTH_MUTABLE_RECORD(FloorSectionTable, KF("id", id), KF("name", name),
                       KF("sectionId", sectionId, AltKey("sectionID")),
                       KF("tableTypeId", tableTypeId, AltKey("tableTypeID")),
                       KF("sectionObjectId", sectionObjectId, AltKey("sectionObjectID")), KF("width", width),
                       KF("height", height), KF("x", x), KF("y", y), KF("rotation", rotation),
                       KF("color", color), KF("tableStatus", tableStatus), KF("seatTime", seatTime),
                       KF("seats", seats), KF("duration", duration), KF("guests", guests),
                       KF("server", server), KF("hasQROrder", hasQROrder), KF("orderTotal", orderTotal),
                       KF("orderNumber", orderNumber), KF("tableType", tableType), KF("orderList", orderList),
                       KF("floorType", floorType), KF("customerName", customerName), KF("chairs", chairs))
};

using FloorSectionTablePtr = std::shared_ptr<FloorSectionTable>;

// A new random id as 32 lower-case hex digits without dashes.
std::string newFloorObjectId();

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::FloorSectionTableType)
KELTH_RECORD_VECTOR(kelth::FloorSectionTableOrder)

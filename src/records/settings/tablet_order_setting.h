#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/catalog/floor_section_table.h"

namespace kelth {

// The working mode of a table-side tablet, kept as JSON text under the
// settings key "tabletOrderSetting" and changed only by copy-with. Its tables
// compare by identity: a copy keeps the same table objects and stays equal,
// a setting read back from its JSON does not.
struct TabletOrderSetting {
  // "selfOrder", "staffOrder", "useTableSide" or "digitalMenu".
  std::string mode = "selfOrder";
  std::optional<std::int64_t> staffId;
  bool lockTable = false;
  FloorSectionTablePtr selectedTableSection;
  FloorSectionTablePtr lockedTableSection;
  FloorSectionTablePtr userLockedTableSection;
  bool acceptCreditCardPayment = false;
  bool directSendKitchen = false;
  // Terminals that receive this device's calls for service.
  std::vector<std::string> servicePosIds;

  // A field left out keeps its value. staffId and the tables are cleared by
  // a Change holding none (an empty optional, a null table); the others
  // cannot be none.
  struct Changes {
    Change<std::string> mode{};
    Change<std::optional<std::int64_t>> staffId{};
    Change<bool> lockTable{};
    Change<FloorSectionTablePtr> selectedTableSection{};
    Change<FloorSectionTablePtr> lockedTableSection{};
    Change<FloorSectionTablePtr> userLockedTableSection{};
    Change<bool> acceptCreditCardPayment{};
    Change<bool> directSendKitchen{};
    Change<std::vector<std::string>> servicePosIds{};
  };
  TabletOrderSetting copyWith(const Changes& changes) const;
  TabletOrderSetting copyWith() const { return *this; }

  KELTH_RECORD(TabletOrderSetting, KF("mode", mode), KF("staffId", staffId),
               KF("lockTable", lockTable), KF("selectedTableSection", selectedTableSection),
               KF("lockedTableSection", lockedTableSection),
               KF("userLockedTableSection", userLockedTableSection),
               KF("acceptCreditCardPayment", acceptCreditCardPayment),
               KF("directSendKitchen", directSendKitchen), KF("servicePosIds", servicePosIds))
};

}  // namespace kelth

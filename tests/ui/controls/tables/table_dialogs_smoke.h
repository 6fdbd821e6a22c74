/*
 * Picks the starting properties for a dialog's QML file, first by its folder and then by its name.
 * The maps carry plain pointers to controllers kept here as members, so this object must outlive
 * the items made with them. No value means the file lies in neither folder, while an empty map
 * means it needs nothing.
 */
#pragma once

// The objects the table and delayed-send dialogs need as their required
// properties, for the smoke test: controllers over nothing.

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/controls/delay_send/delay_send_controller.h"
#include "ui/controls/tables/table_dialogs.h"

namespace kelth::testing {

class TableDialogsSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    // Keeps the last path part up to its first dot: ".../tables/CombineOrderView.qml" gives
    // "CombineOrderView".
    const QString name = file.section('/', -1).section('.', 0, 0);
    const auto as = [](QObject* o) { return QVariant::fromValue(o); };
    if (file.contains("/tables/")) {
      if (name == "SelectNewTableView") return QVariantMap{{"controller", as(&m_table)}};
      if (name == "CombineOrderView") return QVariantMap{{"controller", as(&m_orders)}};
      if (name == "CombinePartyView") return QVariantMap{{"controller", as(&m_parties)}};
      // Other names in this folder get the staff controller, so a dialog with another controller
      // needs its line above.
      return QVariantMap{{"controller", as(&m_staff)}};
    }
    if (!file.contains("/delay_send/")) return std::nullopt;
    if (name == "DineInPageDelaySendCustomTime") return QVariantMap{{"controller", as(&m_time)}};
    if (name == "DineInPageDelaySendTimeSelectionButton") return QVariantMap{};
    if (name == "DineInPageDelaySendCategory")
      return QVariantMap{{"controller", as(&m_delay)},
                         {"category", QVariantMap{{"name", "Mains"}, {"lines", QVariantList{}}}}};
    return QVariantMap{{"controller", as(&m_delay)}};
  }

 private:
  AssignNewStaffController m_staff{TableDialogDeps{}, "Mia"};
  SelectNewTableController m_table{TableDialogDeps{}, SelectNewTableArgs{}};
  CombineOrderController m_orders{TableDialogDeps{}, nullptr, "p-1"};
  CombinePartyController m_parties{TableDialogDeps{}, "p-1", "T1"};
  DelaySendPopupController m_delay{DelaySendDeps{}};
  DelaySendCustomTimeController m_time{[] { return DateTime::fromFields(2026, 12, 15, 18, 0, 0); }};
};

}  // namespace kelth::testing

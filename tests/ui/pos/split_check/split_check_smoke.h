/*
 * Gives the smoke test the starting properties for a split-check QML file, chosen by the file's
 * name. The page and its views get a pointer to a controller held here, so this object must
 * outlive what is created from the map. The smaller row and column components get fixed sample
 * maps instead, with the keys they read.
 */
#pragma once

// Required properties of the split-check page's QML files for the smoke
// test: controllers over no order and no services (empty previews).

#include <QVariantMap>

#include <optional>

#include "ui/pos/split_check/split_check_page_controller.h"
#include "ui/pos/split_check/amount/split_custom_controller.h"
#include "ui/pos/split_check/split_dish_controller.h"

namespace kelth::testing {

class SplitCheckSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    // No value means the file belongs to another folder, which differs from the empty map at the
    // end.
    if (!file.startsWith(":/Kelth/Pos/split_check/")) return std::nullopt;
    // Keeps the last path part without its four-character ending:
    // ":/Kelth/Pos/split_check/SplitSeatView.qml" gives "SplitSeatView".
    const QString name = file.section('/', -1).chopped(4);
    auto as = [](QObject* o) { return QVariantMap{{"controller", QVariant::fromValue(o)}}; };
    if (name == "SplitCheckPage") return as(&m_page);
    if (name == "SplitEvenlyView") return as(&m_evenly);
    if (name == "SplitSeatView") return as(&m_seat);
    if (name == "SplitDishView") return as(&m_dish);
    if (name == "SplitCustomView") return as(&m_custom);
    if (name == "SplitDishSourceRow") {
      const QVariantMap row{{"breakLine", false}, {"id", "l-1"},         {"split", "Split: 2"}, {"name", "Soup"},
                            {"options", QStringList{"Hot"}}, {"amount", "$3.33"}, {"selected", true}};
      return QVariantMap{{"row", row}};
    }
    if (name == "SplitDishCheckColumn") {
      const QVariantMap line{{"id", "l-1"}, {"quantity", "1/2"}, {"name", "Soup"}, {"options", QStringList{"Hot"}}};
      const QVariantMap check{{"number", "1"}, {"title", "Check: 1"}, {"lines", QVariantList{line}}};
      return QVariantMap{{"check", check}};
    }
    if (name == "SplitLineRow") {
      const QVariantMap row{{"breakLine", false}, {"quantity", "1"}, {"name", "Soup"},
                            {"options", QStringList{"No onion"}}, {"amount", "$3.33"}};
      return QVariantMap{{"row", row}};
    }
    // A file of this folder that is not named above is still answered, with no properties to set.
    return QVariantMap{};
  }

 private:
  SplitCheckPageController m_page{SplitCheckDeps{}};
  SplitEvenlyController m_evenly{SplitViewDeps{}};
  SplitSeatController m_seat{SplitViewDeps{}};
  SplitDishController m_dish{SplitViewDeps{}};
  SplitCustomController m_custom{SplitViewDeps{}};
};

}  // namespace kelth::testing

/*
 * Picks the controller a QML view needs by the view's exact resource path and hands it over as the
 * view's "controller" property. The controllers are members built over one shell with default
 * dependencies, and the returned map holds plain pointers to them, so the struct must outlive
 * every view loaded with it. A path outside the table gives no map at all.
 */
#pragma once

// The controllers the handheld's order views require, for the QML smoke
// test: each over an inert shell, which every view must survive.

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/controls/number_input_controller.h"
#include "ui/controls/options/combo_section_controller.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/menu_detail_view.h"
#include "ui/handheld/order_detail_view.h"
#include "ui/handheld/special_request_page.h"
#include "ui/handheld/taking_order_page.h"

namespace kelth::testing {

struct HandheldViewsSmoke {
  // Declared first because controllers below are constructed from it: members are built from top
  // to bottom and destroyed in reverse, so the shell is there before them and goes after them.
  handheld::HandheldShell shell{handheld::HandheldShellDeps{}};
  handheld::OrderDetailViewController lines{shell, true};
  handheld::MenuDetailViewController menu{shell};
  ComboSectionController combo{OptionsContext{}, {}, nullptr, nullptr, nullptr};
  NumberInputController quantity;
  handheld::TakingOrderPageController takingOrder{shell, {}};
  handheld::SpecialRequestPageController specialRequests{shell, nullptr};

  std::optional<QVariantMap> propertiesFor(const QString& file) {
    // The casts give the branches one common type, since pointers to unrelated controller classes
    // can't meet in one conditional expression.
    QObject* controller = file == ":/Kelth/Handheld/OrderDetailView.qml"     ? static_cast<QObject*>(&lines)
                          : file == ":/Kelth/Handheld/MenuDetailView.qml"    ? static_cast<QObject*>(&menu)
                          : file == ":/Kelth/Handheld/ComboSectionSheet.qml" ? static_cast<QObject*>(&combo)
                          : file == ":/Kelth/Handheld/QuantityDialog.qml"    ? static_cast<QObject*>(&quantity)
                          : file == ":/Kelth/Handheld/TakingOrderPage.qml"   ? static_cast<QObject*>(&takingOrder)
                          : file == ":/Kelth/Handheld/TakingOrderPageHeader.qml" ? static_cast<QObject*>(takingOrder.header())
                          : file == ":/Kelth/Handheld/SpecialRequestPage.qml" ? static_cast<QObject*>(&specialRequests)
                                                                             : nullptr;
    if (!controller) return std::nullopt;
    return QVariantMap{{"controller", QVariant::fromValue(controller)}};
  }
};

}  // namespace kelth::testing

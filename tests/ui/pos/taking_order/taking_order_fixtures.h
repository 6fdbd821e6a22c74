/*
 * Builds one controller for each page or popup and hands it to the QML file of the matching name.
 * The test passes a resource path to propsFor, which picks the controller by the bare file name
 * and returns it as the "controller" property. The struct owns the controllers and gives out plain
 * pointers, so it must outlive every view made from them.
 */
#pragma once

// The controllers the order-taking page's QML files require, for the QML
// smoke test: each made with no services, which every page must survive.

#include <QString>
#include <QVariantMap>

#include <map>

#include "core/event/timer_source.h"
#include "records/catalog/menu.h"
#include "ui/controls/options/combo_section_controller.h"
#include "ui/pos/taking_order/menu_detail_controller.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/controls/options/option_controllers.h"
#include "ui/pos/taking_order/read_scale_controller.h"
#include "ui/pos/taking_order/small_dialogs.h"
#include "ui/pos/taking_order/taking_order_controller.h"

namespace kelth::testing {

struct TakingOrderFixtures {
  TakingOrderController page{TakingOrderDeps{}, TakingOrderParams{}};
  MenuDetailController menu{MenuDetailDeps{}};
  MiniModifierController mini{OptionsContext{}, nullptr, std::nullopt, nullptr, nullptr};
  FullScreenModifierController full{OptionsContext{}, nullptr, {}, nullptr, nullptr, nullptr, nullptr};
  ComboSectionController combo{OptionsContext{}, {}, nullptr, nullptr, nullptr};
  SpecialRequestController special{OptionsContext{}, nullptr, nullptr};
  NumberInputPopupController number{"Title", NumberInputPopupController::Type::Money};
  ReadScaleController scale{"Scale Item", 1.0, "lb", nullptr, "", 0};
  CustomItemViewController custom{nullptr, "title", "label", std::nullopt, 1.0};
  // Declared before cancel, which takes it in its initialiser: members are built in declaration
  // order and destroyed in reverse.
  QtTimerSource timers;
  CancelPaymentPopupController cancel{nullptr, timers, {}};
  MenuItemBoController backOffice{"backoffice.test", "c", "b", MenuMenuItem{}, nullptr};

  // Initial properties of a file under :/Kelth/Pos/taking_order/ or of the
  // shared order pages under :/Kelth/Controls/; empty for others.
  QVariantMap propsFor(const QString& file) {
    if (!file.startsWith(":/Kelth/Pos/taking_order/") && !file.startsWith(":/Kelth/Controls/")) return {};
    const std::map<QString, QObject*> controllers = {
        {"TakingOrderPage", &page},         {"MenuDetailView", &menu},       {"MiniModifierView", &mini},
        {"FullScreenModifierPage", &full},  {"ComboSectionPage", &combo},    {"SpecialRequestPage", &special},
        {"NumberInputPopup", &number},      {"ReadScaleDialog", &scale},     {"CustomItemView", &custom},
        {"CancelPaymentPopup", &cancel},    {"MenuItemBoPopup", &backOffice}};
    // Keeps the part after the last slash and cuts the four characters of ".qml", so
    // "options/MiniModifierView.qml" becomes "MiniModifierView". The file name must have at least
    // four characters.
    const QString name = file.section('/', -1).chopped(4);
    const auto it = controllers.find(name);
    // A file in these folders with no entry in the map gets no properties, so it loads without a
    // controller.
    if (it == controllers.end()) return {};
    return {{"controller", QVariant::fromValue(it->second)}};
  }
};

}  // namespace kelth::testing

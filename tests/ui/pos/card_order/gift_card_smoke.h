/*
 * Maps a QML file of the card-order folder to the initial properties it can be loaded with on its
 * own. The controllers are built with empty dependencies and live as members, and the returned
 * maps hold only pointers to them. The object must therefore outlive what is loaded with its
 * properties.
 */
#pragma once

// The card-order hub's and the gift-card page's files for the QML smoke
// test: each given an inert controller (no services, questions answer none).

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/card_order/card_order_hub.h"
#include "ui/pos/card_order/gift_card_history.h"
#include "ui/pos/card_order/gift_card_history_dialog.h"
#include "ui/pos/card_order/gift_card_page.h"

namespace kelth::testing {

class GiftCardSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    if (!file.contains("/Pos/card_order/")) return std::nullopt;
    // Takes the file name up to its first dot: a path ending in /GiftCardHistoryDialog.qml gives
    // GiftCardHistoryDialog.
    const QString name = file.section('/', -1).section('.', 0, 0);
    const auto with = [](QObject* c) { return QVariantMap{{"controller", QVariant::fromValue(c)}}; };
    if (name == "CardOrderPageHub") return with(&m_hub);
    if (name == "CardOrderPageGiftCard") return with(&m_page);
    if (name == "CardOrderPageGiftCardOrder") return with(m_page.orderTab());
    if (name == "CardOrderPageGiftCardHistory") return with(m_historyPage.historyTab());
    if (name == "GiftCardHistoryDialog") return with(&m_dialog);
    if (name == "GiftCardNumberPopup") {
      QVariantMap props = with(&m_popup);
      props["historyButton"] = true;
      return props;
    }
    // An empty map means the file loads without properties, while nullopt means it is not handled
    // here.
    if (name == "CardOrderPageGiftCardItem") return QVariantMap{};
    return std::nullopt;  // another page's file in the folder
  }

 private:
  CardOrderPageHubController m_hub{std::nullopt, nullptr};
  CardOrderPageGiftCardController m_page{GiftCardPagesDeps{}};
  // Opened on tab 1, since m_page shows its order tab and so has no history tab to hand out.
  CardOrderPageGiftCardController m_historyPage{GiftCardPagesDeps{}, 1};
  GiftCardHistoryDialogController m_dialog{GiftCard{}, {}, nullptr};
  NumberInputPopupController m_popup{QStringLiteral("Card Number"), NumberInputPopupController::Type::Text, QVariant(),
                                     true};
};

}  // namespace kelth::testing

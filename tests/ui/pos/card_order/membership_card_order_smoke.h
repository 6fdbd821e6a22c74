#pragma once

// The membership card order's QML for the smoke test: the page and its
// panels over an inert page with a member, the history over an inert
// history, and the redeem dialogs over controllers of their own.

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "ui/pos/card_order/membership_card_order.h"

namespace kelth::testing {

class MembershipCardOrderSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    if (!file.contains("/card_order/")) return std::nullopt;
    const QString name = file.section('/', -1).section('.', 0, 0);
    const auto as = [](QObject* o) { return QVariant::fromValue(o); };
    if (name == "CardOrderPageMembership") return QVariantMap{{"controller", as(&m_page)}};
    if (name == "CardOrderMembershipDetails") return QVariantMap{{"page", as(&m_page)}};
    if (name == "CardOrderMembershipHistory") return QVariantMap{{"history", as(&m_history)}};
    if (name == "MembershipRedeemDialog") return QVariantMap{{"controller", as(&m_redeem)}};
    if (name == "MembershipRedeemResultDialog") return QVariantMap{{"controller", as(&m_result)}};
    return std::nullopt;
  }

 private:
  CardOrderPageMembershipController m_page{MembershipCardOrderDeps{}, std::nullopt};
  CardOrderMembershipHistoryController m_history{MembershipHistoryDeps{}, "cu-1"};
  MembershipRedeemDialogController m_redeem{100, RewardSetting{{{"r1", "$5 off", 5.0, 30}}}, {}};
  MembershipRedeemResultController m_result{false, std::nullopt};
};

}  // namespace kelth::testing

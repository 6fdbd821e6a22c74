/*
 * Builds the hub's buttons once, in the constructor, by filtering a fixed table through the
 * signed-in member's permissions. That filtered list then serves as both the display and the gate:
 * a route is pushed only if its button is in it.
 */
#include "ui/pos/card_order/card_order_hub.h"

#include <QVariantMap>

#include "records/org/staff_permission.h"

namespace kelth {

namespace {

struct HubEntry {
  const char* labelKey;
  StaffPermission right;
  int glyph;
  const char* route;
};

// Table order is button order. A member with just giftCardSell and certificateSell gets those two,
// gift card first, and opening "/card-order-membership" does nothing.
constexpr HubEntry kEntries[] = {
    {"cardOrderPage.giftCard", StaffPermission::giftCardSell, 0xF312, "/card-order-gift-card"},
    {"cardOrderPage.membership", StaffPermission::rewardReload, 0xF2BD, "/card-order-membership"},
    {"cardOrderPage.giftCertificate", StaffPermission::certificateSell, 0xF34B, "/card-order-certificate"},
    {"cardOrderPage.houseAccount", StaffPermission::createHouseAccount, 0xF3ED, "/card-order-house-account"},
};

}  // namespace

CardOrderPageHubController::CardOrderPageHubController(std::optional<Staff> signedIn,
                                                       std::function<void(const std::string&)> push, QObject* parent)
    : QObject(parent), m_push(std::move(push)) {
  for (const HubEntry& e : kEntries) {
    // With nobody signed in every entry is skipped, so noPermission() turns true.
    if (!signedIn || !signedIn->hasPermission(e.right)) continue;
    m_buttons.push_back(QVariantMap{{"labelKey", e.labelKey}, {"glyph", e.glyph}, {"route", e.route}});
  }
}

QStringList CardOrderPageHubController::routes() const {
  QStringList out;
  for (const QVariant& b : m_buttons) out.push_back(b.toMap().value("route").toString());
  return out;
}

void CardOrderPageHubController::open(const QString& route) {
  // Only a button shown leads anywhere.
  if (!routes().contains(route) || !m_push) return;
  m_push(route.toStdString());
}

}  // namespace kelth

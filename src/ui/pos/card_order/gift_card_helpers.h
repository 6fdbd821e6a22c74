#pragma once

// What the gift-card pages' controllers share: the money text, the cloud of
// their deps, a table column and the busy overlay held for a scope.

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <string>

#include "core/http/dialogs.h"
#include "core/math_utils.h"
#include "services/cloud/cloud_service.h"
#include "ui/pos/card_order/gift_card_deps.h"

namespace kelth::giftcard {

inline QString money(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

inline CloudService cloudOf(const GiftCardPagesDeps& d) {
  return d.cloudHost.empty() ? CloudService::forFlavour(d.env) : CloudService(d.env, d.cloudHost, d.cloudHost);
}

// One column of the shared data table.
inline QVariantMap column(const char* title, double weight, const char* align) {
  return {{"title", title}, {"weight", weight}, {"align", align}, {"sortable", false}};
}

// The busy overlay over a black mask, closed when the scope ends however it
// ends (a failure the client reported among them).
class Overlay {
 public:
  explicit Overlay(std::shared_ptr<Dialogs> alerts, std::optional<std::string> text = std::nullopt)
      : m_alerts(std::move(alerts)) {
    if (m_alerts) m_alerts->showLoading(std::move(text), MaskType::Black);
  }
  ~Overlay() {
    if (m_alerts) m_alerts->dismiss();
  }
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

 private:
  std::shared_ptr<Dialogs> m_alerts;
};

}  // namespace kelth::giftcard

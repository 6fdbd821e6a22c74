#pragma once

// What the presentation display's order, swipe-card and advertising pages
// show; also the state of the staff POS's display service. A value record:
// its order compares by value too, so two reads of one text are equal.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/order/order.h"

namespace kelth {

struct SecondaryScreenData {
  std::optional<std::string> currentRouterName;
  bool hasSecondaryScreen = false;
  std::vector<std::string> adImageUrls;
  std::shared_ptr<Order> order;
  std::optional<std::string> themeColor;
  bool requestCancelPayment = false;

  struct Changes {
    Change<std::optional<std::string>> currentRouterName{};
    Change<bool> hasSecondaryScreen{};
    Change<std::vector<std::string>> adImageUrls{};
    Change<std::shared_ptr<Order>> order{};
    Change<std::optional<std::string>> themeColor{};
    Change<bool> requestCancelPayment{};
  };
  SecondaryScreenData copyWith(const Changes& changes) const;
  SecondaryScreenData copyWith() const { return *this; }

  KELTH_RECORD(SecondaryScreenData, KF("currentRouterName", currentRouterName),
               KF("hasSecondaryScreen", hasSecondaryScreen), KF("adImageUrls", adImageUrls), KF("order", order, kByValue),
               KF("themeColor", themeColor), KF("requestCancelPayment", requestCancelPayment))
};

inline SecondaryScreenData SecondaryScreenData::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.currentRouterName, c.currentRouterName);
  applyChange(out.hasSecondaryScreen, c.hasSecondaryScreen);
  applyChange(out.adImageUrls, c.adImageUrls);
  applyChange(out.order, c.order);
  applyChange(out.themeColor, c.themeColor);
  applyChange(out.requestCancelPayment, c.requestCancelPayment);
  return out;
}

}  // namespace kelth

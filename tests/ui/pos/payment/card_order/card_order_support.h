#pragma once

// Paid card orders on the stand-in local server, made as the card-order
// pages make them (creation, lines, a cash tender), and the completion's
// questions scripted for its controller tests.

#include <gtest/gtest.h>

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/constants/enums.h"
#include "payments/card_order/card_order_service.h"
#include "support/wait_for.h"
#include "ui/pos/payment/card_order/card_order_completion.h"

namespace kelth::testing {

using CardOrderPtr = std::shared_ptr<CardOrder>;

// A tender of the card order as the server lists it.
inline PaymentDetail tenderOf(std::string type, double amount) {
  PaymentDetail p;
  p.paymentType = std::move(type);
  p.paidAmount = amount;
  return p;
}

// Paid in cash, whole: the server marks it paid.
inline CardOrderPtr payInCash(CardOrderService& cards, CardOrderPtr order) {
  if (!order) return nullptr;
  return ::kelth::testing::waitFor(cards.payCardOrderCash(order->balanceAmount));
}

// A gift-card order of these cards and amounts.
inline CardOrderPtr giftCardOrder(CardOrderService& cards, const std::vector<std::pair<std::string, double>>& lines) {
  CardOrderPtr order = ::kelth::testing::waitFor(cards.createGiftCardOrder("Manager"));
  for (const auto& [number, amount] : lines) order = ::kelth::testing::waitFor(cards.createGiftCardDetail(number, amount));
  return order;
}

inline CardOrderPtr membershipOrder(CardOrderService& cards, const std::string& customerId,
                                    const std::vector<double>& reloads) {
  CardOrderPtr order = ::kelth::testing::waitFor(cards.createMembershipOrder("Manager", customerId, "Ana Ruiz", "5550100"));
  for (double amount : reloads) order = ::kelth::testing::waitFor(cards.createMembershipDetail(10, amount));
  return order;
}

inline CardOrderPtr houseAccountOrder(CardOrderService& cards, const std::string& customerId, double reload) {
  ::kelth::testing::waitFor(cards.createHouseAccountOrder("Manager", customerId, "Ana Ruiz", "5550100"));
  return ::kelth::testing::waitFor(cards.createHouseAccountDetail(40, reload, 500));
}

inline CardOrderPtr certificateOrder(CardOrderService& cards) {
  ::kelth::testing::waitFor(cards.createCertificateOrder("Manager"));
  return ::kelth::testing::waitFor(cards.createCertificateDetail(7));
}

// Answers from a script; records what it was asked.
class ScriptedCompletionDialogs : public CardOrderCompletionDialogs {
 public:
  struct Complete {
    double total, paid;
    std::optional<std::string> paymentText;
    double change;
  };

  QCoro::Task<std::optional<PaymentCompleteDialogSelection>> paymentComplete(
      double total, double paid, std::optional<std::string> paymentText, double change) override {
    completes.push_back({total, paid, std::move(paymentText), change});
    if (onComplete) onComplete();
    std::optional<PaymentCompleteDialogSelection> answer;
    if (!selections.empty()) {
      answer = selections.front();
      selections.pop_front();
    }
    co_return answer;
  }
  QCoro::Task<bool> notice(QString message, QString first, QString second) override {
    notices.push_back({message, first, second});
    if (onNotice) onNotice();
    bool retry = false;
    if (!retries.empty()) {
      retry = retries.front();
      retries.pop_front();
    }
    co_return retry;
  }
  void showFailedAlert(QString text) override { alerts.push_back(text); }

  std::deque<std::optional<PaymentCompleteDialogSelection>> selections;
  std::deque<bool> retries;  // true: "Retry"
  std::function<void()> onComplete, onNotice;
  std::vector<Complete> completes;
  std::vector<std::vector<QString>> notices;
  std::vector<QString> alerts;
};

}  // namespace kelth::testing

#pragma once

// Where the payment state sends every tender that is neither cash nor card
// (voucher, certificate, gift card, coupon, comp, delivery-platform account,
// membership, house account, Citcon, EBT). A road reads its own input
// holders, sends its request and answers whether the tender was recorded;
// the payment state then reloads the order. A tender whose outcome is unknown
// fails with ChangeOutcomeUnknown (services/order/order_read_back.h) once the
// order was read back. This default records nothing.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "payments/notifier/tender_types.h"

namespace kelth {

struct Order;

struct OtherTender {
  // Rounded to cents; the voucher, certificate and coupon roads take their
  // values from their holders instead.
  double amount = 0.0;
  // EBT only: "food" or "cash" as the EBT view gave it.
  std::optional<std::string> ebtType;
  // The order being paid, as the server last answered it.
  std::shared_ptr<const Order> order;
};

class OtherTenderRoad {
 public:
  virtual ~OtherTenderRoad() = default;
  virtual QCoro::Task<bool> pay(TenderTypeId type, OtherTender tender);
};

}  // namespace kelth

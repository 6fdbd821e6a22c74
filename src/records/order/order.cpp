/*
 * Answers display and money questions about one order and builds changed copies of it. The queries
 * are const and work from the stored fields; the table test goes through getOrderType first, so it
 * sees the mapped type, not the raw one. Deposit and tip sums are done in whole cents and turned
 * back into a double at the end, so repeated subtraction gathers no floating-point error.
 */
#include "records/order/order.h"

#include <cmath>

#include "core/constants/order_constants.h"
#include "core/constants/payment_constants.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/record_define.h"

namespace kelth {

namespace {

std::int64_t cents(double amount) { return MathUtils::toCents(amount); }

// Shared by the created and due texts, so an order without a creation time also reads "ASAP".
std::string dateText(const std::optional<DateTime>& t) {
  if (!t) return "ASAP";
  return DateTimeExtension::format(t->toLocal(), "MMM dd - hh:mm a");
}

}  // namespace

std::string Order::getOrderType() const {
  // A "stay" order counts as dine-in only once it has a table name; without one it keeps "stay",
  // and isTableOrder is then false.
  if (orderType == "stay" && tableName && !tableName->empty()) return "dinein";
  if (orderType == "sale") return "retail";
  return orderType;
}

bool Order::isTableOrder() const {
  const std::string type = getOrderType();
  return type == "dinein" || type == "bar";
}

// True unless some line is still "new" or "modified". Null seats and lines are skipped, so an
// order with no lines counts as sent.
bool Order::areItemsSent() const {
  for (const auto& seat : seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList)
      if (line && (line->sendStatus == "new" || line->sendStatus == "modified")) return false;
  }
  return true;
}

std::string Order::getOrderNumber() const {
  if (!orderGroupID) return orderNumber;
  // The server sends the group fields together; a check without its parent
  // keeps its own number rather than showing a broken one.
  if (!orderGroupParent || orderGroupParent->empty()) return orderNumber;
  // Without a sequence number the parent stands alone; with parent "A12" and sequence 2 the result
  // is "A12 - 2".
  if (!orderGroupSequenceNumber) return *orderGroupParent;
  return *orderGroupParent + " - " + std::to_string(*orderGroupSequenceNumber);
}

std::string Order::getPaymentString() const {
  // Must come before the empty-list test below, or an open order with no payments yet would read
  // "Free".
  if (orderStatus == "open") return {};
  if (paymentList.size() > 1) return "Multi-Payment";
  if (paymentList.empty()) return "Free";
  // The list holds exactly one payment here, so front() is valid.
  return PaymentConstants::getPaymentString(paymentList.front().paymentType);
}

double Order::getChargeAmount() const {
  // The deposit still owed is charged while the order is open; "open" is an
  // order status, never an order type.
  if (orderStatus == "open" && cents(depositAmount) > 0) {
    // A deposit of 50.00 with 20.00 paid gives 5000 - 2000 = 3000 cents, so 30.00 is charged. Once
    // the paid amount reaches the deposit, nothing is owed on it and the balance is charged
    // instead.
    const std::int64_t owed = MathUtils::addCents(cents(depositAmount), -cents(paidAmount));
    if (owed > 0) return MathUtils::fromCents(owed);
  }
  return balanceAmount;
}

double Order::getTipsRemaining() const {
  // Tips of 10.00 with payments carrying 4.00 and 3.50 leave 1000 - 400 - 350 = 250 cents, or
  // 2.50. There is no floor at zero here, so a caller must allow for payments that carry more tips
  // than the order.
  std::int64_t remaining = cents(tipsAmount);
  for (const auto& payment : paymentList) remaining = MathUtils::addCents(remaining, -cents(payment.tipsAmount));
  return MathUtils::fromCents(remaining);
}

std::string Order::getCreatedString() const { return dateText(created); }

std::string Order::getDueTimeString() const { return dateText(timeDue); }

bool Order::isKelthPOSOnlineOrderPlatform() const {
  return OrderConstants::isKelthPOSOnlineOrderPlatform(originPlatform);
}

bool Order::isThirdPartyOnlineOrderPlatform() const {
  return OrderConstants::isThirdPartyOnlineOrderPlatform(originPlatform);
}

// Copies the whole order first and then applies the changes to the copy, so this order is left as
// it was. A field added to Order is carried over by the copy, but it can be changed here only if
// it also gets an entry in Changes and a line below.
std::shared_ptr<Order> Order::copyWith(const Changes& changes) const {
  auto out = std::make_shared<Order>(*this);
  applyChange(out->id, changes.id);
  applyChange(out->sequenceNumber, changes.sequenceNumber);
  applyChange(out->orderNumber, changes.orderNumber);
  applyChange(out->numOfGuest, changes.numOfGuest);
  applyChange(out->orderType, changes.orderType);
  applyChange(out->orderStatus, changes.orderStatus);
  applyChange(out->serverName, changes.serverName);
  applyChange(out->terminal, changes.terminal);
  applyChange(out->isTaxExempt, changes.isTaxExempt);
  applyChange(out->printCount, changes.printCount);
  applyChange(out->isReprint, changes.isReprint);
  applyChange(out->originPlatform, changes.originPlatform);
  applyChange(out->originOrderNumber, changes.originOrderNumber);
  applyChange(out->completedBy, changes.completedBy);
  applyChange(out->tableName, changes.tableName);
  applyChange(out->taxExemptID, changes.taxExemptID);
  applyChange(out->voidedByName, changes.voidedByName);
  applyChange(out->authorizedVoidName, changes.authorizedVoidName);
  applyChange(out->voidReason, changes.voidReason);
  applyChange(out->note, changes.note);
  applyChange(out->combinedFromTables, changes.combinedFromTables);
  applyChange(out->serviceChargeRate, changes.serviceChargeRate);
  applyChange(out->gratuityRate, changes.gratuityRate);
  // Each call sees one field and its own change, so nothing is recalculated: a caller that changes
  // a tip, discount or payment must also pass the totals and balance that follow from it.
  applyChange(out->depositAmount, changes.depositAmount);
  applyChange(out->orderDiscountAmount, changes.orderDiscountAmount);
  applyChange(out->paidAmount, changes.paidAmount);
  applyChange(out->tipsAmount, changes.tipsAmount);
  applyChange(out->gratutityAmount, changes.gratutityAmount);
  applyChange(out->totalAmount, changes.totalAmount);
  applyChange(out->subtotalAmount, changes.subtotalAmount);
  applyChange(out->deliveryFee, changes.deliveryFee);
  applyChange(out->changeAmount, changes.changeAmount);
  applyChange(out->serviceChargeAmount, changes.serviceChargeAmount);
  applyChange(out->balanceAmount, changes.balanceAmount);
  applyChange(out->totalCost, changes.totalCost);
  applyChange(out->totalTaxAmount, changes.totalTaxAmount);
  applyChange(out->totalDiscountAmount, changes.totalDiscountAmount);
  applyChange(out->totalSurchargeAmount, changes.totalSurchargeAmount);
  applyChange(out->taxList, changes.taxList);
  applyChange(out->discountList, changes.discountList);
  applyChange(out->surchargeList, changes.surchargeList);
  applyChange(out->created, changes.created);
  applyChange(out->lastModified, changes.lastModified);
  applyChange(out->orderGroupID, changes.orderGroupID);
  applyChange(out->orderGroupParent, changes.orderGroupParent);
  applyChange(out->orderGroupSequenceNumber, changes.orderGroupSequenceNumber);
  applyChange(out->timeDue, changes.timeDue);
  applyChange(out->originPayment, changes.originPayment);
  applyChange(out->originStatus, changes.originStatus);
  applyChange(out->origin, changes.origin);
  applyChange(out->originMetaData, changes.originMetaData);
  applyChange(out->combinedTables, changes.combinedTables);
  applyChange(out->combinedOrders, changes.combinedOrders);
  applyChange(out->promotionCode, changes.promotionCode);
  applyChange(out->isCustom, changes.isCustom);
  applyChange(out->customerEmail, changes.customerEmail);
  applyChange(out->customerID, changes.customerID);
  applyChange(out->customerName, changes.customerName);
  applyChange(out->customerPhone, changes.customerPhone);
  applyChange(out->customerAddress, changes.customerAddress);
  // Replaces the list as a whole rather than merging it, so a change must carry the seats to keep
  // as well as the new ones.
  applyChange(out->seatList, changes.seatList);
  applyChange(out->paymentList, changes.paymentList);
  applyChange(out->promotionList, changes.promotionList);
  applyChange(out->trackingNumber, changes.trackingNumber);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(Order)
}  // namespace kelth

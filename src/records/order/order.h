/*
 * Models one check as plain public data, with the seats below it, and derives display text and
 * amounts still due from that data on request. Writing a field changes just that field: no setter
 * recomputes totals, so code that alters a tender or an adjustment has to update the dependent
 * amounts itself. Holders of the same shared_ptr see each other's changes. copyWith gives a
 * separate order, driven by a Changes set that mirrors the fields, and the record macro at the end
 * ties the same fields to their keys.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/order/order_discount.h"
#include "records/order/order_promotion_detail.h"
#include "records/order/order_seat.h"
#include "records/order/order_surcharge.h"
#include "records/order/order_tax.h"
#include "records/payment/payment_detail.h"

namespace kelth {

// The order of one check: header, money fields, order-level adjustments, seats
// with their lines and tenders. Held as std::shared_ptr<Order> and changed in place.
struct Order {
  std::string id;
  std::optional<std::int64_t> sequenceNumber;
  std::string orderNumber;
  std::int64_t numOfGuest = 0;
  std::string orderType;
  std::string orderStatus;
  std::string serverName;
  std::string terminal;
  bool isTaxExempt = false;
  std::int64_t printCount = 0;
  bool isReprint = false;
  std::optional<std::string> originPlatform;
  std::optional<std::string> originOrderNumber;
  std::optional<std::string> completedBy;
  std::optional<std::string> tableName;
  std::optional<std::string> taxExemptID;
  std::optional<std::string> voidedByName;
  std::optional<std::string> authorizedVoidName;
  std::optional<std::string> voidReason;
  // Plain string: an order without a note holds "" here, while the optional texts around it can
  // tell absent from empty.
  std::string note;
  std::optional<std::string> combinedFromTables;
  double serviceChargeRate = 0.0;
  double gratuityRate = 0.0;
  // Amounts are binary doubles, so computed sums can miss by a tiny fraction: 0.1 + 0.2 yields
  // 0.30000000000000004, not 0.3. Compare derived amounts with a tolerance instead of ==.
  double depositAmount = 0.0;
  double orderDiscountAmount = 0.0;
  double paidAmount = 0.0;
  double tipsAmount = 0.0;
  // Changes and the record key use this same spelling; data is matched by the exact key text, so
  // the three places have to stay equal.
  double gratutityAmount = 0.0;
  double totalAmount = 0.0;
  double subtotalAmount = 0.0;
  double deliveryFee = 0.0;
  double changeAmount = 0.0;
  double serviceChargeAmount = 0.0;
  // Not always the amount to charge: while an open order still owes a deposit, getChargeAmount
  // returns that deposit instead.
  double balanceAmount = 0.0;
  double totalCost = 0.0;
  double totalTaxAmount = 0.0;
  // None and 0.0 are different states; use value_or(0.0) in sums, since dereferencing an empty
  // optional is undefined behavior.
  std::optional<double> totalDiscountAmount;
  std::optional<double> totalSurchargeAmount;
  // The adjustment lists hold their elements by value, so a copied order has its own elements,
  // unlike the seats, which are reached through pointers.
  std::vector<OrderTax> taxList;
  std::vector<OrderDiscount> discountList;
  std::vector<OrderSurcharge> surchargeList;
  std::optional<DateTime> created;
  std::optional<DateTime> lastModified;
  std::optional<std::string> orderGroupID;
  std::optional<std::string> orderGroupParent;
  std::optional<std::int64_t> orderGroupSequenceNumber;
  std::optional<DateTime> timeDue;
  std::optional<std::string> originPayment;
  std::optional<std::string> originStatus;
  std::optional<std::string> origin;
  std::vector<std::string> originMetaData;
  std::optional<std::string> combinedTables;
  std::optional<std::string> combinedOrders;
  std::optional<std::string> promotionCode;
  // Three states: none, false and true. A bare if (isCustom) tests presence and passes for a
  // stored false; value_or(false) tests the value.
  std::optional<bool> isCustom;
  std::optional<std::string> customerEmail;
  std::optional<std::string> customerID;
  std::optional<std::string> customerName;
  std::optional<std::string> customerPhone;
  std::optional<std::string> customerAddress;
  // Copying this vector copies the pointers, so an in-place edit of a seat shows in each order
  // that holds that seat.
  std::vector<std::shared_ptr<OrderSeat>> seatList;
  std::vector<PaymentDetail> paymentList;
  std::vector<OrderPromotionDetail> promotionList;
  std::optional<std::string> trackingNumber;

  // "dinein" for a stay order at a table, "retail" for a sale, else orderType.
  std::string getOrderType() const;
  // Dine-in or bar.
  bool isTableOrder() const;
  // No line of any seat is still "new" or "modified".
  bool areItemsSent() const;
  // orderNumber, or "parent - n" for a check split from a group.
  std::string getOrderNumber() const;
  // "" while open, "Multi-Payment", "Free", or the label of the one tender.
  std::string getPaymentString() const;
  // The amount still to charge: the deposit still owed on an open order, else balanceAmount.
  double getChargeAmount() const;
  // Tips of the order not yet carried by its tenders; may be negative.
  double getTipsRemaining() const;
  // created / timeDue in local time as "MMM dd - hh:mm a", or "ASAP" when none.
  std::string getCreatedString() const;
  // 13:05 local time on 3 February gives "Feb 03 - 01:05 PM". The text carries no year, so it
  // suits display and not sorting or parsing back.
  std::string getDueTimeString() const;
  bool isKelthPOSOnlineOrderPlatform() const;
  bool isThirdPartyOnlineOrderPlatform() const;

  // The set of edits handed to copyWith, one entry per field of Order under the same name and
  // value type. A new field of Order needs an entry here, a line in copyWith and a KF pair below,
  // or copies and records will miss it. As an aggregate it can be filled with designated
  // initializers, which must follow declaration order: orderStatus before paidAmount compiles, the
  // reverse does not.
  struct Changes {
    Change<std::string> id{};
    // The outer Change tells whether to touch the field and the inner optional is the new value,
    // so a field can be cleared to none as well as left alone.
    Change<std::optional<std::int64_t>> sequenceNumber{};
    Change<std::string> orderNumber{};
    Change<std::int64_t> numOfGuest{};
    Change<std::string> orderType{};
    Change<std::string> orderStatus{};
    Change<std::string> serverName{};
    Change<std::string> terminal{};
    Change<bool> isTaxExempt{};
    Change<std::int64_t> printCount{};
    Change<bool> isReprint{};
    Change<std::optional<std::string>> originPlatform{};
    Change<std::optional<std::string>> originOrderNumber{};
    Change<std::optional<std::string>> completedBy{};
    Change<std::optional<std::string>> tableName{};
    Change<std::optional<std::string>> taxExemptID{};
    Change<std::optional<std::string>> voidedByName{};
    Change<std::optional<std::string>> authorizedVoidName{};
    Change<std::optional<std::string>> voidReason{};
    Change<std::string> note{};
    Change<std::optional<std::string>> combinedFromTables{};
    Change<double> serviceChargeRate{};
    Change<double> gratuityRate{};
    Change<double> depositAmount{};
    Change<double> orderDiscountAmount{};
    Change<double> paidAmount{};
    Change<double> tipsAmount{};
    Change<double> gratutityAmount{};
    Change<double> totalAmount{};
    Change<double> subtotalAmount{};
    Change<double> deliveryFee{};
    Change<double> changeAmount{};
    Change<double> serviceChargeAmount{};
    Change<double> balanceAmount{};
    Change<double> totalCost{};
    Change<double> totalTaxAmount{};
    Change<std::optional<double>> totalDiscountAmount{};
    Change<std::optional<double>> totalSurchargeAmount{};
    Change<std::vector<OrderTax>> taxList{};
    Change<std::vector<OrderDiscount>> discountList{};
    Change<std::vector<OrderSurcharge>> surchargeList{};
    Change<std::optional<DateTime>> created{};
    Change<std::optional<DateTime>> lastModified{};
    Change<std::optional<std::string>> orderGroupID{};
    Change<std::optional<std::string>> orderGroupParent{};
    Change<std::optional<std::int64_t>> orderGroupSequenceNumber{};
    Change<std::optional<DateTime>> timeDue{};
    Change<std::optional<std::string>> originPayment{};
    Change<std::optional<std::string>> originStatus{};
    Change<std::optional<std::string>> origin{};
    Change<std::vector<std::string>> originMetaData{};
    Change<std::optional<std::string>> combinedTables{};
    Change<std::optional<std::string>> combinedOrders{};
    Change<std::optional<std::string>> promotionCode{};
    Change<std::optional<bool>> isCustom{};
    Change<std::optional<std::string>> customerEmail{};
    Change<std::optional<std::string>> customerID{};
    Change<std::optional<std::string>> customerName{};
    Change<std::optional<std::string>> customerPhone{};
    Change<std::optional<std::string>> customerAddress{};
    // Carries a whole replacement list, not additions. To add one seat, copy the current seatList,
    // append to the copy and pass that; passing just the new seat would drop the others.
    Change<std::vector<std::shared_ptr<OrderSeat>>> seatList{};
    Change<std::vector<PaymentDetail>> paymentList{};
    Change<std::vector<OrderPromotionDetail>> promotionList{};
    Change<std::optional<std::string>> trackingNumber{};
  };
  // A new order with the given fields changed; seats and tenders are shared.
  std::shared_ptr<Order> copyWith(const Changes& changes) const;
  // A separate overload, because compilers are known to reject Changes{} as a default argument
  // here: its member initializers are not usable until Order is complete. Inside a member function
  // body they are.
  std::shared_ptr<Order> copyWith() const { return copyWith(Changes{}); }

  // Pairs each field with the text key it is known by in the record. The key equals the member
  // name throughout, but it is a string of its own: renaming a member leaves the key alone, while
  // editing the key changes which data the field matches. A field left out of this list is unknown
  // to the record code, with no error from the compiler.
  KELTH_MUTABLE_RECORD(Order, KF("id", id), KF("sequenceNumber", sequenceNumber),
                       KF("orderNumber", orderNumber), KF("numOfGuest", numOfGuest),
                       KF("orderType", orderType), KF("orderStatus", orderStatus),
                       KF("serverName", serverName), KF("terminal", terminal),
                       KF("isTaxExempt", isTaxExempt), KF("printCount", printCount),
                       KF("isReprint", isReprint), KF("originPlatform", originPlatform),
                       KF("originOrderNumber", originOrderNumber), KF("completedBy", completedBy),
                       KF("tableName", tableName), KF("taxExemptID", taxExemptID),
                       KF("voidedByName", voidedByName),
                       KF("authorizedVoidName", authorizedVoidName), KF("voidReason", voidReason),
                       KF("note", note), KF("combinedFromTables", combinedFromTables),
                       KF("serviceChargeRate", serviceChargeRate), KF("gratuityRate", gratuityRate),
                       KF("depositAmount", depositAmount),
                       KF("orderDiscountAmount", orderDiscountAmount), KF("paidAmount", paidAmount),
                       KF("tipsAmount", tipsAmount), KF("gratutityAmount", gratutityAmount),
                       KF("totalAmount", totalAmount), KF("subtotalAmount", subtotalAmount),
                       KF("deliveryFee", deliveryFee), KF("changeAmount", changeAmount),
                       KF("serviceChargeAmount", serviceChargeAmount),
                       KF("balanceAmount", balanceAmount), KF("totalCost", totalCost),
                       KF("totalTaxAmount", totalTaxAmount),
                       KF("totalDiscountAmount", totalDiscountAmount),
                       KF("totalSurchargeAmount", totalSurchargeAmount), KF("taxList", taxList),
                       KF("discountList", discountList), KF("surchargeList", surchargeList),
                       KF("created", created), KF("lastModified", lastModified),
                       KF("orderGroupID", orderGroupID), KF("orderGroupParent", orderGroupParent),
                       KF("orderGroupSequenceNumber", orderGroupSequenceNumber),
                       KF("timeDue", timeDue), KF("originPayment", originPayment),
                       KF("originStatus", originStatus), KF("origin", origin),
                       KF("originMetaData", originMetaData), KF("combinedTables", combinedTables),
                       KF("combinedOrders", combinedOrders), KF("promotionCode", promotionCode),
                       KF("isCustom", isCustom), KF("customerEmail", customerEmail),
                       KF("customerID", customerID), KF("customerName", customerName),
                       KF("customerPhone", customerPhone), KF("customerAddress", customerAddress),
                       KF("seatList", seatList), KF("paymentList", paymentList),
                       KF("promotionList", promotionList), KF("trackingNumber", trackingNumber))
};

}  // namespace kelth

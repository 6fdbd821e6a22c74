/*
 * Describes one choice made inside a combo line, as a value that the line stores in its
 * comboDetailsList. The choice is tied to a combo section by id, and the line adds up quantities
 * per section to check the section's limits, then asks each choice to check its own modifiers.
 * Display text is computed on demand from a lookup instead of being read from the stored names.
 * Edits go through copyWith, which leaves the source as it was, so the result has to be put back
 * into the line's list.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/order/order_lookup.h"
#include "records/order/order_modifier_detail.h"
#include "records/order/order_special_request.h"
#include "records/order/order_tax.h"

namespace kelth {

// A forward declaration is enough because this header just takes MenuItem by reference; code that
// reads its members needs the full definition.
struct MenuItem;

// One item chosen in a combo section of a combo line.
struct OrderComboDetail {
  std::optional<std::string> id;
  std::int64_t menuItemID = 0;
  std::optional<std::string> orderDetailsID;
  // Compared with the section id in OrderDetail::verifyOrderDetails. A choice whose id matches no
  // section of the item counts toward none of the limits, and does not fail the check by that
  // alone.
  std::optional<std::string> comboSectionID;
  std::optional<std::string> orderType;
  std::optional<std::int64_t> seat;
  // A number here, while OrderDetail holds its addedBy as text, so the two cannot be assigned to
  // each other without conversion.
  std::optional<std::int64_t> addedBy;
  std::optional<std::int64_t> canceledBy;
  std::optional<std::int64_t> modifiedBy;
  std::optional<std::string> deletedReason;
  std::optional<double> priceOverride;
  std::optional<double> itemCost;
  std::optional<bool> isOpenItem;
  std::optional<DateTime> addedTime;
  std::optional<double> taxAmt;
  std::optional<double> totalDiscountAmt;
  std::optional<bool> isCakeOrder;
  std::optional<bool> isUsingDesignFee;
  std::optional<double> designFee;
  std::optional<std::int64_t> menuGroupId;
  // Presence decides whether getName asks for a weight suffix. OrderDetail differs: its weight is
  // a plain double that starts at 0.0.
  std::optional<double> weight;
  std::optional<std::string> sendStatus;
  std::optional<std::string> deletedBy;
  // None when built without one; an absent or null key reads as the empty list.
  std::optional<std::vector<OrderTax>> taxList;
  std::vector<OrderModifierDetail> modifierList;
  std::vector<OrderSpecialRequest> specialRequestList;
  std::optional<bool> isNotOriginalOrderType;
  // Counts toward the section limits by amount, not by entry: one choice with quantity 2 fills two
  // selections. The default of 0 fills none.
  std::int64_t quantity = 0;
  double price = 0.0;
  std::optional<std::string> note;
  double notePrice = 0.0;
  // Amount for the whole quantity, not for one unit; getDetailString divides it by quantity to
  // show the unit price.
  double subtotalAmount = 0.0;
  std::optional<double> totalAmount;
  std::optional<std::int64_t> orderIndex;
  std::optional<bool> breakLine;
  std::optional<std::string> menuItemName;
  std::optional<std::int64_t> menuCategoryId;
  std::optional<std::string> menuCategoryName;
  std::optional<std::int64_t> salesCategoryId;
  std::optional<std::string> salesCategoryName;
  // Tested for presence, not for a positive value, so clear it to none to drop the variant from
  // the name; setting 0 does not.
  std::optional<std::int64_t> variantID;
  std::optional<std::string> variantName;
  std::optional<std::string> displayName;

  // Item name, " (variant)" when a variant is set (0 included), " (1.5lb)" when weighed.
  std::string getName(const OrderLookup& lookup,
                      std::optional<std::int64_t> language = std::nullopt) const;
  // The name, " (unit price)" when the subtotal and quantity are above 0, " xN" when above 1.
  std::string getDetailString(const OrderLookup& lookup,
                              std::optional<std::int64_t> language = std::nullopt) const;
  // The note, followed by " (+money)" when the note has a price.
  std::string getNoteString() const;
  // The first modifier group of the item whose limits the chosen modifiers
  // break, as the requirement message; none when every group is met.
  std::optional<std::string> verifyModifiers(const MenuItem& menuItem,
                                             const OrderLookup& lookup) const;

  // Mirrors the fields above by name and value type. A field added to the record needs an entry
  // here, an applyChange line in copyWith and a KF pair, since the compiler does not report a
  // missing one.
  struct Changes {
    Change<std::optional<std::string>> id{};
    Change<std::int64_t> menuItemID{};
    Change<std::optional<std::string>> orderDetailsID{};
    Change<std::optional<std::string>> comboSectionID{};
    Change<std::optional<std::string>> orderType{};
    Change<std::optional<std::int64_t>> seat{};
    Change<std::optional<std::int64_t>> addedBy{};
    Change<std::optional<std::int64_t>> canceledBy{};
    Change<std::optional<std::int64_t>> modifiedBy{};
    Change<std::optional<std::string>> deletedReason{};
    Change<std::optional<double>> priceOverride{};
    Change<std::optional<double>> itemCost{};
    Change<std::optional<bool>> isOpenItem{};
    Change<std::optional<DateTime>> addedTime{};
    Change<std::optional<double>> taxAmt{};
    Change<std::optional<double>> totalDiscountAmt{};
    Change<std::optional<bool>> isCakeOrder{};
    Change<std::optional<bool>> isUsingDesignFee{};
    Change<std::optional<double>> designFee{};
    Change<std::optional<std::int64_t>> menuGroupId{};
    Change<std::optional<double>> weight{};
    Change<std::optional<std::string>> sendStatus{};
    Change<std::optional<std::string>> deletedBy{};
    // Three outcomes are possible: keep the current taxes, clear them to none, or replace them
    // with a list, which may be empty.
    Change<std::optional<std::vector<OrderTax>>> taxList{};
    Change<std::vector<OrderModifierDetail>> modifierList{};
    Change<std::vector<OrderSpecialRequest>> specialRequestList{};
    Change<std::optional<bool>> isNotOriginalOrderType{};
    Change<std::int64_t> quantity{};
    Change<double> price{};
    Change<std::optional<std::string>> note{};
    Change<double> notePrice{};
    Change<double> subtotalAmount{};
    Change<std::optional<double>> totalAmount{};
    Change<std::optional<std::int64_t>> orderIndex{};
    Change<std::optional<bool>> breakLine{};
    Change<std::optional<std::string>> menuItemName{};
    Change<std::optional<std::int64_t>> menuCategoryId{};
    Change<std::optional<std::string>> menuCategoryName{};
    Change<std::optional<std::int64_t>> salesCategoryId{};
    Change<std::optional<std::string>> salesCategoryName{};
    Change<std::optional<std::int64_t>> variantID{};
    Change<std::optional<std::string>> variantName{};
    Change<std::optional<std::string>> displayName{};
  };
  // Returns the edited choice by value and leaves this one untouched; ignoring the result loses
  // the edit.
  OrderComboDetail copyWith(const Changes& changes) const;
  OrderComboDetail copyWith() const { return copyWith(Changes{}); }

  // Keys equal the member names. taxList alone carries kEmptyWhenAbsent: without it, this optional
  // list would have no rule turning an absent key into an empty list. A record built in code with
  // taxList as none can therefore come back from keyed data holding an empty list.
  KELTH_RECORD(OrderComboDetail, KF("id", id), KF("menuItemID", menuItemID),
               KF("orderDetailsID", orderDetailsID), KF("comboSectionID", comboSectionID),
               KF("orderType", orderType), KF("seat", seat), KF("addedBy", addedBy),
               KF("canceledBy", canceledBy), KF("modifiedBy", modifiedBy),
               KF("deletedReason", deletedReason), KF("priceOverride", priceOverride),
               KF("itemCost", itemCost), KF("isOpenItem", isOpenItem), KF("addedTime", addedTime),
               KF("taxAmt", taxAmt), KF("totalDiscountAmt", totalDiscountAmt),
               KF("isCakeOrder", isCakeOrder), KF("isUsingDesignFee", isUsingDesignFee),
               KF("designFee", designFee), KF("menuGroupId", menuGroupId), KF("weight", weight),
               KF("sendStatus", sendStatus), KF("deletedBy", deletedBy),
               KF("taxList", taxList, kEmptyWhenAbsent), KF("modifierList", modifierList),
               KF("specialRequestList", specialRequestList),
               KF("isNotOriginalOrderType", isNotOriginalOrderType), KF("quantity", quantity),
               KF("price", price), KF("note", note), KF("notePrice", notePrice),
               KF("subtotalAmount", subtotalAmount), KF("totalAmount", totalAmount),
               KF("orderIndex", orderIndex), KF("breakLine", breakLine),
               KF("menuItemName", menuItemName), KF("menuCategoryId", menuCategoryId),
               KF("menuCategoryName", menuCategoryName), KF("salesCategoryId", salesCategoryId),
               KF("salesCategoryName", salesCategoryName), KF("variantID", variantID),
               KF("variantName", variantName), KF("displayName", displayName))
};

}  // namespace kelth

// Sits outside the namespace, hence the qualified name, and is paired with
// KELTH_RECORD_VECTOR_DEFINE in the source file; keep the two together.
KELTH_RECORD_VECTOR(kelth::OrderComboDetail)

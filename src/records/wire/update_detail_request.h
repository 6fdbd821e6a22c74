#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/order/order.h"
#include "records/wire/selected_detail_item.h"

namespace kelth {

// One change of one selected part of a line: an element of the batch routes.
// Written with all sixteen keys, absent values as null.
struct UpdateDetailRequest {
  std::optional<std::string> itemID;
  std::optional<std::string> itemType;
  std::optional<std::string> detailParentID;  // owner ids joined by ","
  std::optional<std::string> note;
  std::optional<double> price;
  std::optional<std::int64_t> quantity;
  std::optional<std::int64_t> seat;
  std::optional<std::string> deletedBy;
  std::optional<std::string> deleteReason;
  std::optional<std::string> discountType;
  std::optional<double> value;
  std::optional<std::string> name;
  std::optional<std::string> staff;
  std::optional<std::string> prefix;
  std::optional<std::int64_t> requestID;
  std::optional<std::string> requestType;

  KELTH_MUTABLE_RECORD(UpdateDetailRequest, KF("itemID", itemID), KF("itemType", itemType),
                       KF("detailParentID", detailParentID), KF("note", note),
                       KF("price", price), KF("quantity", quantity), KF("seat", seat),
                       KF("deletedBy", deletedBy), KF("deleteReason", deleteReason),
                       KF("discountType", discountType), KF("value", value), KF("name", name),
                       KF("staff", staff), KF("prefix", prefix), KF("requestID", requestID),
                       KF("requestType", requestType))
};

// The lines a batch looks the selected parts up in.
using OrderLines = std::vector<std::shared_ptr<OrderDetail>>;
// Every seat's lines, seats and lines in list order.
OrderLines allLines(const Order& order);
// The lines of one seat.
OrderLines seatLines(const Order& order, std::int64_t seat);

// The batch lists: one element per selected part of a kind the batch takes,
// in selection order; parts of other kinds, and parts not found in `lines`,
// are left out.

// Quantities: the given quantity, else the part's present one plus one
// (`add`) or minus one. No lower limit: a part of 1 goes to 0.
std::vector<UpdateDetailRequest> quantityUpdates(const OrderLines& lines,
                                                 const std::vector<SelectedDetailItem>& selection,
                                                 std::optional<std::int64_t> quantity, bool add);
// Prices of lines, modifiers, special requests, combo parts and combo
// modifiers; a combo modifier is found among the line's own modifiers and its
// parent is the combo part's id, ",", the line's id.
std::vector<UpdateDetailRequest> priceUpdates(const OrderLines& lines,
                                              const std::vector<SelectedDetailItem>& selection,
                                              double price);
std::vector<UpdateDetailRequest> noteUpdates(const OrderLines& lines,
                                             const std::vector<SelectedDetailItem>& selection,
                                             const std::string& note, double price);
// Comps of whole lines ("Comp Item").
std::vector<UpdateDetailRequest> compUpdates(const OrderLines& lines,
                                             const std::vector<SelectedDetailItem>& selection,
                                             const std::string& staff);
std::vector<UpdateDetailRequest> discountUpdates(const OrderLines& lines,
                                                 const std::vector<SelectedDetailItem>& selection,
                                                 const std::string& discountType, double value,
                                                 const std::string& name, const std::string& staff);
std::vector<UpdateDetailRequest> deleteUpdates(const OrderLines& lines,
                                               const std::vector<SelectedDetailItem>& selection,
                                               const std::optional<std::string>& deletedBy,
                                               const std::optional<std::string>& reason);
// Special requests added to the selected lines, modifiers, combo parts and
// combo parts' modifiers; these elements carry no reference, only the parent.
std::vector<UpdateDetailRequest> specialRequestUpdates(const OrderLines& lines,
                                                       const std::vector<SelectedDetailItem>& selection,
                                                       const std::string& prefix,
                                                       std::int64_t requestId, double price);

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::UpdateDetailRequest)

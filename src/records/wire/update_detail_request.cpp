/*
 * Turns selected parts of an order into lists of UpdateDetailRequest elements. findPart resolves a
 * selection against the given lines to an item id, a parent id string and the present quantity;
 * batch filters by kind, fills those shared members and lets a callback add what the change itself
 * needs. Each builder but specialRequestUpdates is a thin call of batch; that one walks the
 * selection itself, as its elements name only a parent. allLines and seatLines supply the lines to
 * search. Nothing here alters the order, and a part that is not found is dropped without an error.
 */
#include "records/wire/update_detail_request.h"

#include <initializer_list>
#include <string_view>
#include "core/record_define.h"

namespace kelth {

namespace {

// A selected part as found in the order: its reference and present quantity.
struct FoundPart {
  std::string itemID;
  // Stays empty for a whole line, which has no owner.
  std::optional<std::string> parent;
  std::int64_t quantity = 0;
};

// Skips null entries and returns the first match. The pointer is borrowed from `lines` and must
// not outlive it.
const OrderDetail* findLine(const OrderLines& lines, const std::string& id) {
  for (const auto& line : lines) {
    if (line && line->id == id) return line.get();
  }
  return nullptr;
}

template <class T>
const T* findById(const std::vector<T>& list, const std::optional<std::string>& id) {
  // Without this test an absent id would equal the absent id of the first element that has none,
  // and a wrong part would be picked.
  if (!id) return nullptr;
  for (const auto& e : list) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

std::string joined(const std::string& a, const std::string& b) { return a + "," + b; }

// Each kind is looked up through the ids that SelectedDetailItem documents for it; any missing
// step on the way gives nullopt.
std::optional<FoundPart> findPart(const OrderLines& lines, const SelectedDetailItem& item) {
  const OrderDetail* line = findLine(lines, item.detailId);
  if (!line) return std::nullopt;
  const std::string& lineId = item.detailId;
  const std::string_view type = item.type;
  if (type == item_type::kDetail) return FoundPart{lineId, std::nullopt, line->quantity};
  if (type == item_type::kModifier) {
    const auto* m = findById(line->modifierList, item.modifierDetailId);
    if (!m) return std::nullopt;
    // The lookup goes by the modifier's id within the line, but the reference sent is its
    // modifierItemID as text.
    return FoundPart{std::to_string(m->modifierItemID), lineId, m->quantity};
  }
  if (type == item_type::kSpecialRequest) {
    const auto* s = findById(line->specialRequestList, item.specialRequestId);
    if (!s) return std::nullopt;
    // Dereferencing the id is sound because findById only matches elements whose id is set.
    return FoundPart{*s->id, lineId, s->quantity};
  }
  if (type == item_type::kModifierSpecialRequest) {
    const auto* m = findById(line->modifierList, item.modifierDetailId);
    const auto* s = m ? findById(m->specialRequestList, item.specialRequestId) : nullptr;
    if (!s) return std::nullopt;
    // The parent lists the line first: line "L1" and modifier "M2" give "L1,M2".
    return FoundPart{*s->id, joined(lineId, *m->id), s->quantity};
  }
  if (type == item_type::kComboDetail) {
    const auto* c = findById(line->comboDetailsList, item.comboDetailId);
    if (!c) return std::nullopt;
    return FoundPart{*c->id, lineId, c->quantity};
  }
  if (type == item_type::kComboSpecialRequest) {
    const auto* c = findById(line->comboDetailsList, item.comboDetailId);
    const auto* s = c ? findById(c->specialRequestList, item.specialRequestId) : nullptr;
    if (!s) return std::nullopt;
    return FoundPart{*s->id, joined(lineId, *c->id), s->quantity};
  }
  if (type == item_type::kComboModifier) {
    // Looked up in the line's own modifiers; the combo part comes first in the parent.
    const auto* m = findById(line->modifierList, item.modifierDetailId);
    if (!m) return std::nullopt;
    return FoundPart{std::to_string(m->modifierItemID), joined(item.comboDetailId.value_or(""), lineId), m->quantity};
  }
  // An unknown kind counts as not found.
  return std::nullopt;
}

bool oneOf(std::string_view type, std::initializer_list<const char*> kinds) {
  for (const char* k : kinds) {
    // Compares the text, not the pointers, since one side is a string_view.
    if (type == k) return true;
  }
  return false;
}

// One element per found part of the given kinds, with its reference; `fill`
// sets the batch's own values.
template <class Fill>
std::vector<UpdateDetailRequest> batch(const OrderLines& lines, const std::vector<SelectedDetailItem>& selection,
                                       std::initializer_list<const char*> kinds, Fill fill) {
  std::vector<UpdateDetailRequest> out;
  for (const auto& item : selection) {
    // The kind is tested before the lookup, so a builder's kind list alone decides what it
    // touches.
    if (!oneOf(item.type, kinds)) continue;
    const auto part = findPart(lines, item);
    if (!part) continue;
    UpdateDetailRequest r;
    r.itemID = part->itemID;
    r.itemType = item.type;
    r.detailParentID = part->parent;
    // Runs after the shared members are set, so a callback could overwrite them; the ones below
    // set other members only.
    fill(r, *part);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

// Copies the shared pointers, not the lines, so the result refers to the order's own OrderDetail
// objects.
OrderLines allLines(const Order& order) {
  OrderLines out;
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    out.insert(out.end(), seat->detailsList.begin(), seat->detailsList.end());
  }
  return out;
}

OrderLines seatLines(const Order& order, std::int64_t seatNumber) {
  OrderLines out;
  for (const auto& seat : order.seatList) {
    // Does not stop at the first match: seats that share a number all add their lines. An unknown
    // number gives an empty list.
    if (seat && seat->seat == seatNumber) out.insert(out.end(), seat->detailsList.begin(), seat->detailsList.end());
  }
  return out;
}

std::vector<UpdateDetailRequest> quantityUpdates(const OrderLines& lines,
                                                 const std::vector<SelectedDetailItem>& selection,
                                                 std::optional<std::int64_t> quantity, bool add) {
  using namespace item_type;
  // Combo modifiers are not in this list, so a quantity change leaves them out. The callback
  // captures by reference, which holds because batch finishes with it before returning.
  return batch(lines, selection,
               {kDetail, kModifier, kSpecialRequest, kModifierSpecialRequest, kComboDetail, kComboSpecialRequest},
               [&](UpdateDetailRequest& r, const FoundPart& part) {
                 // A part of 3 becomes 4 with `add` and 2 without; a given quantity of 5 makes it
                 // 5, and `add` is then ignored.
                 r.quantity = quantity ? *quantity : part.quantity + (add ? 1 : -1);
               });
}

std::vector<UpdateDetailRequest> priceUpdates(const OrderLines& lines,
                                              const std::vector<SelectedDetailItem>& selection, double price) {
  using namespace item_type;
  // Special requests on modifiers and on combo parts are not repriced here.
  return batch(lines, selection, {kDetail, kModifier, kSpecialRequest, kComboDetail, kComboModifier},
               [&](UpdateDetailRequest& r, const FoundPart&) { r.price = price; });
}

std::vector<UpdateDetailRequest> noteUpdates(const OrderLines& lines,
                                             const std::vector<SelectedDetailItem>& selection,
                                             const std::string& note, double price) {
  using namespace item_type;
  // Note and price travel together, so a note change also sends a price.
  return batch(lines, selection, {kDetail, kComboDetail}, [&](UpdateDetailRequest& r, const FoundPart&) {
    r.note = note;
    r.price = price;
  });
}

std::vector<UpdateDetailRequest> compUpdates(const OrderLines& lines,
                                             const std::vector<SelectedDetailItem>& selection,
                                             const std::string& staff) {
  return batch(lines, selection, {item_type::kDetail}, [&](UpdateDetailRequest& r, const FoundPart&) {
    r.name = "Comp Item";
    r.staff = staff;
  });
}

std::vector<UpdateDetailRequest> discountUpdates(const OrderLines& lines,
                                                 const std::vector<SelectedDetailItem>& selection,
                                                 const std::string& discountType, double value,
                                                 const std::string& name, const std::string& staff) {
  return batch(lines, selection, {item_type::kDetail}, [&](UpdateDetailRequest& r, const FoundPart&) {
    r.discountType = discountType;
    r.value = value;
    r.name = name;
    r.staff = staff;
  });
}

std::vector<UpdateDetailRequest> deleteUpdates(const OrderLines& lines,
                                               const std::vector<SelectedDetailItem>& selection,
                                               const std::optional<std::string>& deletedBy,
                                               const std::optional<std::string>& reason) {
  using namespace item_type;
  // Special requests on modifiers, and combo modifiers, are passed over.
  return batch(lines, selection, {kDetail, kModifier, kSpecialRequest, kComboDetail, kComboSpecialRequest},
               [&](UpdateDetailRequest& r, const FoundPart&) {
                 r.deletedBy = deletedBy;
                 r.deleteReason = reason;
               });
}

// The kind of the selected owner picks the request type, and the owner's ids form the parent.
// Selections that are special requests themselves are skipped.
std::vector<UpdateDetailRequest> specialRequestUpdates(const OrderLines& lines,
                                                       const std::vector<SelectedDetailItem>& selection,
                                                       const std::string& prefix, std::int64_t requestId,
                                                       double price) {
  using namespace item_type;
  std::vector<UpdateDetailRequest> out;
  for (const auto& item : selection) {
    const char* requestType = nullptr;
    // Remains the bare line id when the owner is a whole line.
    std::string parent = item.detailId;
    if (item.type == kDetail) {
      requestType = "special_request";
    } else if (item.type == kModifier) {
      requestType = "modifier_special_request";
    } else if (item.type == kComboDetail) {
      requestType = "combo_special_request";
    } else if (item.type == kComboModifier) {
      requestType = "combo_modifier_special_request";
    } else {
      continue;
    }
    // The owner must still be in the order; its ids make the parent.
    const OrderDetail* line = findLine(lines, item.detailId);
    if (!line) continue;
    if (item.type == kModifier) {
      const auto* m = findById(line->modifierList, item.modifierDetailId);
      if (!m) continue;
      parent = joined(item.detailId, *m->id);
    } else if (item.type == kComboDetail || item.type == kComboModifier) {
      const auto* c = findById(line->comboDetailsList, item.comboDetailId);
      if (!c) continue;
      // Here the modifier must be in the combo part's own list, whereas findPart searches the
      // line's.
      if (item.type == kComboModifier && !findById(c->modifierList, item.modifierDetailId)) continue;
      // Line first, then combo part, as "L1,C3", for both combo kinds; the modifier's id is not
      // part of it.
      parent = joined(item.detailId, *c->id);
    }
    UpdateDetailRequest r;
    r.detailParentID = parent;
    r.price = price;
    r.prefix = prefix;
    r.requestID = requestId;
    r.requestType = requestType;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(UpdateDetailRequest)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::UpdateDetailRequest)

// The batch routes of the staff POS: one list of changes of line parts
// (lines, modifiers, special requests, combo parts and what they hold) of the
// current order, answered with the whole updated order.

#include <cstdint>
#include <string>
#include <vector>

#include "standin/route_table.h"
#include "standin/routes/order_store.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

using namespace kelth::standin::orders;

namespace {

// The part an element names: the list holding it and its place there.
struct Located {
  Json* line = nullptr;  // the line it belongs to
  Json* list = nullptr;
  std::size_t index = 0;
  Json& part() const { return (*list)[index]; }
};

std::vector<std::string> parentIds(const Json& item) {
  std::vector<std::string> ids;
  const Json parent = item.value("detailParentID", Json());
  if (!parent.is_string()) return ids;
  std::string rest = parent.get<std::string>();
  for (std::size_t at; (at = rest.find(',')) != std::string::npos; rest.erase(0, at + 1)) ids.push_back(rest.substr(0, at));
  ids.push_back(rest);
  return ids;
}

// The entry of `list[key]` whose `field` reads as `id`.
std::optional<Located> entry(Json* line, Json& owner, const char* key, const char* field, const std::string& id) {
  if (!owner.contains(key) || !owner[key].is_array()) return std::nullopt;
  Json& list = owner[key];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json value = list[i].value(field, Json());
    const std::string text = value.is_string() ? value.get<std::string>()
                             : value.is_number_integer() ? std::to_string(value.get<std::int64_t>())
                                                         : std::string();
    if (!text.empty() && text == id) return Located{line, &list, i};
  }
  return std::nullopt;
}

std::optional<Located> locate(Json& order, const Json& item) {
  const std::string type = item.value("itemType", "");
  const Json idValue = item.value("itemID", Json());
  const std::string id = idValue.is_string() ? idValue.get<std::string>() : std::string();
  const auto parents = parentIds(item);
  if (type == "detail") {
    for (auto& seat : order["seatList"])
      if (auto found = entry(nullptr, seat, "detailsList", "id", id)) return Located{&found->part(), found->list, found->index};
    return std::nullopt;
  }
  // The combo modifier names the combo part first, then its line.
  const std::string lineId = type == "combo_modifier" ? (parents.size() > 1 ? parents[1] : "") : (parents.empty() ? "" : parents[0]);
  Json* line = findLine(order, lineId);
  if (!line) return std::nullopt;
  if (type == "modifier" || type == "combo_modifier") return entry(line, *line, "modifierList", "modifierItemID", id);
  if (type == "special_request") return entry(line, *line, "specialRequestList", "id", id);
  if (type == "combo_detail") return entry(line, *line, "comboDetailsList", "id", id);
  if (parents.size() < 2) return std::nullopt;
  if (type == "modifier_special_request") {
    const auto owner = entry(line, *line, "modifierList", "id", parents[1]);
    return owner ? entry(line, owner->part(), "specialRequestList", "id", id) : std::nullopt;
  }
  if (type == "combo_special_request") {
    const auto owner = entry(line, *line, "comboDetailsList", "id", parents[1]);
    return owner ? entry(line, owner->part(), "specialRequestList", "id", id) : std::nullopt;
  }
  return std::nullopt;
}

// Answers the current order after `change` worked on the part of each element.
// A part already gone is a refusal, but for a deletion, where a deleted line
// takes its parts along.
template <class Change>
StandinReply onParts(const RouteContext& c, Change change, bool skipMissing = false) {
  const auto parsed = jsonBody(c);
  if (!parsed) return StandinReply::text("Body is not JSON", 400);
  // The one combo modifier of a deletion comes as an object.
  const Json items = parsed->is_array() ? *parsed : Json::array({*parsed});
  return onCurrent(c, [&](Json& o) -> Refusal {
    for (const auto& item : items) {
      if (!item.is_object() || !item.value("itemID", Json()).is_string())
        return StandinReply::text("Each item needs itemID", 400);
      auto found = locate(o, item);
      if (!found && skipMissing) continue;
      if (!found) return StandinReply::text("Item not found", 404);
      const bool isLine = item.value("itemType", "") == "detail";
      modified(isLine ? found->part() : *found->line);
      found = locate(o, item);  // marking the line may have moved what it holds
      change(o, item, *found);
    }
    return std::nullopt;
  });
}

// The modifier leaves the combo parts of the line that the parent names, or
// the combo part it names; nothing there is no fault.
StandinReply deleteComboModifier(const RouteContext& c, const Json& item) {
  if (!item.value("itemID", Json()).is_string() || !item.value("detailParentID", Json()).is_string())
    return StandinReply::text("itemID and detailParentID are required", 400);
  const std::string parent = item["detailParentID"].get<std::string>();
  const std::string id = item["itemID"].get<std::string>();
  return onCurrent(c, [&](Json& o) -> Refusal {
    for (auto& seat : o["seatList"]) {
      for (auto& line : seat["detailsList"]) {
        const bool wholeLine = line.value("id", "") == parent;
        if (!line.contains("comboDetailsList") || !line["comboDetailsList"].is_array()) continue;
        for (auto& combo : line["comboDetailsList"]) {
          if (!wholeLine && combo.value("id", "") != parent) continue;
          Json kept = Json::array();
          for (auto& m : combo["modifierList"])
            if (std::to_string(m.value("modifierItemID", std::int64_t(0))) != id) kept.push_back(m);
          combo["modifierList"] = std::move(kept);
          modified(line);
        }
      }
    }
    return std::nullopt;
  });
}

}  // namespace

KELTH_STANDIN_ROUTES(order_batch) {
  routes.add("PATCH", "/v2/order/update/quantities", [](const RouteContext& c) {
    return onParts(c, [](Json&, const Json& item, const Located& at) {
      at.part()["quantity"] = item.value("quantity", Json(0));
    });
  });
  routes.add("PATCH", "/v2/order/update/prices", [](const RouteContext& c) {
    return onParts(c, [](Json&, const Json& item, const Located& at) {
      at.part()[item.value("itemType", "") == "detail" ? "priceOverride" : "price"] = item.value("price", Json(0.0));
    });
  });
  routes.add("PATCH", "/v2/order/update/notes", [](const RouteContext& c) {
    return onParts(c, [](Json&, const Json& item, const Located& at) {
      at.part()["note"] = item.value("note", Json());
      at.part()["notePrice"] = item.value("price", Json(0.0));
    });
  });
  // Parts by the list, or one combo part's modifier (an object).
  routes.add("DELETE", "/v2/order/delete/items", [](const RouteContext& c) {
    const auto parsed = jsonBody(c);
    if (parsed && parsed->is_object()) return deleteComboModifier(c, *parsed);
    return onParts(c, [](Json&, const Json&, const Located& at) {
      at.list->erase(at.list->begin() + std::ptrdiff_t(at.index));
    }, true);
  });
}

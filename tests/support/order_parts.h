#pragma once

// An order with every kind of selectable line part, and selected parts of it.

#include <optional>
#include <string>

#include "core/record.h"
#include "records/wire/selected_detail_item.h"

namespace kelth::testing {

// Line l1 of seat 1 with a modifier m1 (item 30, with a special request ms1),
// a special request s1 and a combo part c1 (with a modifier cm1, item 31, and
// a special request cs1); a plain line l2 on seat 2.
inline Json partsOrderJson() {
  return Json::parse(R"({"id":"o1","seatList":[
    {"seat":1,"detailsList":[{"id":"l1","menuItemID":10,"quantity":3,
      "modifierList":[{"id":"m1","modifierItemID":30,"quantity":2,
                       "specialRequestList":[{"id":"ms1","quantity":4,"prefix":"No","requestID":41}]}],
      "specialRequestList":[{"id":"s1","quantity":1,"prefix":"Add","requestID":40}],
      "comboDetailsList":[{"id":"c1","menuItemID":70,"quantity":1,
                           "modifierList":[{"id":"cm1","modifierItemID":31,"quantity":1}],
                           "specialRequestList":[{"id":"cs1","quantity":2,"prefix":"Extra","requestID":42}]}]}]},
    {"seat":2,"detailsList":[{"id":"l2","menuItemID":11,"quantity":1}]}]})");
}

inline SelectedDetailItem part(std::string type, std::string line, std::optional<std::string> modifier = {},
                               std::optional<std::string> request = {}, std::optional<std::string> combo = {}) {
  SelectedDetailItem s;
  s.type = std::move(type);
  s.detailId = std::move(line);
  s.modifierDetailId = std::move(modifier);
  s.specialRequestId = std::move(request);
  s.comboDetailId = std::move(combo);
  return s;
}

}  // namespace kelth::testing

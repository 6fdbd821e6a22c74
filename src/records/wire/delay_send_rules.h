#pragma once

// The rules of the delayed-send dialog, apart from any page: the state each
// line starts in, the grouping by menu category, the user's choices and what
// confirm sends. The clock is passed in.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/wire/delay_send_item_list.h"

namespace kelth {

// The dialog's name of a line, usually OrderDetail::getName with the lookup.
using DelayLineName = std::function<std::string(const OrderDetail&)>;

// A line as the dialog opens: the whole minutes still to wait for a "new"
// line whose send time lies ahead, "sent"/"hold" from its send status.
DelaySendReq delaySendReqOf(const OrderDetail& line, std::string name, const DateTime& now);

// Every line of every seat in order but the break lines (deleted ones stay),
// grouped by menu category (a line joins the first category of its name),
// the categories sorted by name.
DelaySendItemList delaySendItemListOf(const Order& order, const DateTime& now, const DelayLineName& nameOf);

// Lines already sent cannot be chosen again.
bool isDelaySelectable(const DelaySendReq& line);

inline constexpr std::int64_t kMaxTypedDelayMinutes = 180;
// A typed delay: none unless above 0, and never more than three hours.
std::optional<std::int64_t> typedDelayMinutes(std::int64_t typed);

// A clock time picked for the delay: the minutes from `now` to the picked
// hour and minute (with now's seconds) today, or tomorrow when that is not
// later than now, so a delay is never negative. None for 0 minutes or a time
// tomorrow more than three hours ahead; a time later today is capped at 180.
std::optional<std::int64_t> pickedTimeDelayMinutes(const DateTime& now, int hour, int minute);

struct DelayChoice {
  enum class Kind { Minutes, Hold, Clear };
  Kind kind = Kind::Minutes;
  std::int64_t minutes = 0;

  static DelayChoice after(std::int64_t minutes) { return {Kind::Minutes, minutes}; }
  static DelayChoice hold() { return {Kind::Hold, 0}; }
  static DelayChoice clear() { return {Kind::Clear, 0}; }
};

DelaySendReq applyDelayChoice(const DelaySendReq& line, const DelayChoice& choice);
// The choice applied to the selected lines (by detail id) that may be chosen.
DelaySendItemList applyDelayChoice(const DelaySendItemList& list, const std::set<std::string>& selectedDetailIds,
                                   const DelayChoice& choice);

// What confirm sends: the changed lines of all categories, in list order.
std::vector<DelaySendReq> dirtyDelaySends(const DelaySendItemList& list);

// "in 12 mins", "in <1 mins", "Sent", "Hold" or "".
std::string delaySendText(const DelaySendReq& line);

}  // namespace kelth

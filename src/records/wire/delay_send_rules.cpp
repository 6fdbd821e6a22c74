/*
 * Turns an order into the delayed-send dialog's list, applies the user's choices and gathers what
 * changed. delaySendItemListOf builds its rows through delaySendReqOf. The two minute functions
 * turn typed or picked input into a value fit for a DelayChoice, applyDelayChoice returns a new
 * list with the touched lines marked dirty, and dirtyDelaySends picks those out.
 */
#include "records/wire/delay_send_rules.h"

#include <algorithm>

namespace kelth {

namespace {
constexpr std::int64_t kMicrosPerMinute = 60'000'000;
}  // namespace

DelaySendReq delaySendReqOf(const OrderDetail& line, std::string name, const DateTime& now) {
  DelaySendReq req;
  // The division drops part minutes: a send time 90 seconds ahead gives 1, one 30 seconds ahead
  // gives 0. A send time equal to now leaves delayTime empty.
  if (line.sendStatus == "new" && line.sendTime && now < *line.sendTime)
    req.delayTime = (line.sendTime->microsSinceEpoch() - now.microsSinceEpoch()) / kMicrosPerMinute;
  // Any other status, "new" included, gives "", so a waiting line starts with both a delayTime and
  // a "" type.
  if (line.sendStatus == "sent")
    req.delayType = "sent";
  else if (line.sendStatus == "hold")
    req.delayType = "hold";
  else
    req.delayType = "";
  req.detailId = line.id.value_or("");
  req.quantity = line.quantity;
  req.name = std::move(name);
  req.isDirty = false;
  return req;
}

DelaySendItemList delaySendItemListOf(const Order& order, const DateTime& now, const DelayLineName& nameOf) {
  DelaySendItemList out;
  auto& categories = out.menuCategories;
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      if (!line || line->breakLine) continue;
      // Lines without a category gather under "", which sorts ahead of the named ones.
      const std::string category = line->menuCategory.value_or("");
      auto it = std::find_if(categories.begin(), categories.end(),
                             [&](const DelaySendCategory& c) { return c.name == category; });
      if (it == categories.end()) {
        categories.push_back(DelaySendCategory{category, {}});
        // push_back may move the elements and invalidate the iterator, so it is taken afresh.
        it = categories.end() - 1;
      }
      // Calling an empty std::function throws, so without a lookup the name is "".
      it->list.push_back(delaySendReqOf(*line, nameOf ? nameOf(*line) : std::string(), now));
    }
  }
  // The order is by character code, so "Wine" comes before "beer".
  std::stable_sort(categories.begin(), categories.end(),
                   [](const DelaySendCategory& a, const DelaySendCategory& b) { return a.name < b.name; });
  return out;
}

// An empty delayType also differs from "sent", so a line given minutes can be chosen again.
bool isDelaySelectable(const DelaySendReq& line) { return line.delayType != "sent"; }

std::optional<std::int64_t> typedDelayMinutes(std::int64_t typed) {
  if (typed <= 0) return std::nullopt;
  return std::min(typed, kMaxTypedDelayMinutes);
}

std::optional<std::int64_t> pickedTimeDelayMinutes(const DateTime& now, int hour, int minute) {
  const DateTime local = now.toLocal();
  const auto at = [&](const DateTime& day) {
    // Taking over now's seconds and fractions keeps the difference in whole minutes: at 14:30:20 a
    // pick of 14:45 gives 15, not 14.
    return DateTime::fromFields(day.year(), day.month(), day.day(), hour, minute, local.second(),
                                local.millisecond(), local.microsecond());
  };
  DateTime target = at(local);
  // Picking the current minute gives a target equal to now, which counts as tomorrow and so ends
  // as none.
  const bool tomorrow = target.microsSinceEpoch() <= local.microsSinceEpoch();
  if (tomorrow) target = at(local.addDays(1));
  const std::int64_t minutes = (target.microsSinceEpoch() - local.microsSinceEpoch()) / 60000000;
  // At 23:50 a pick of 00:10 gives 20. At 14:30 a pick of 20:00 is 330 minutes off and is cut to
  // 180, while 14:00 means tomorrow, 1410 minutes off, and gives none.
  if (minutes <= 0 || (tomorrow && minutes > kMaxTypedDelayMinutes)) return std::nullopt;
  return std::min(minutes, kMaxTypedDelayMinutes);
}

// Each kind empties the field it does not use, so a chosen line holds either minutes or a type,
// never both.
DelaySendReq applyDelayChoice(const DelaySendReq& line, const DelayChoice& choice) {
  switch (choice.kind) {
    case DelayChoice::Kind::Minutes:
      return line.copyWith(std::optional<std::int64_t>(choice.minutes), changeToNone<std::string>(), {}, {}, {},
                           true);
    case DelayChoice::Kind::Hold:
      return line.copyWith(changeToNone<std::int64_t>(), std::optional<std::string>("hold"), {}, {}, {}, true);
    case DelayChoice::Kind::Clear:
      return line.copyWith(changeToNone<std::int64_t>(), std::optional<std::string>("clear"), {}, {}, {}, true);
  }
  return line;
}

DelaySendItemList applyDelayChoice(const DelaySendItemList& list, const std::set<std::string>& selectedDetailIds,
                                   const DelayChoice& choice) {
  DelaySendItemList out = list;
  for (auto& category : out.menuCategories)
    for (auto& line : category.list)
      if (selectedDetailIds.count(line.detailId) && isDelaySelectable(line)) line = applyDelayChoice(line, choice);
  return out;
}

std::vector<DelaySendReq> dirtyDelaySends(const DelaySendItemList& list) {
  std::vector<DelaySendReq> dirty;
  for (const auto& category : list.menuCategories)
    for (const auto& line : category.list)
      if (line.isDirty) dirty.push_back(line);
  return dirty;
}

std::string delaySendText(const DelaySendReq& line) {
  // The time is tested first, because a waiting line also carries the type "". A "clear" line
  // falls through to an empty text.
  if (line.delayTime) return "in " + (*line.delayTime < 1 ? std::string("<1") : std::to_string(*line.delayTime)) + " mins";
  if (line.delayType == "sent") return "Sent";
  if (line.delayType == "hold") return "Hold";
  return {};
}

}  // namespace kelth

// The delayed-send dialog against the stand-in local server, on a fixed
// clock: the lines by category and their texts, picking, the time, hold and
// clear choices, the custom minutes and clock time, and the one request of
// the changed lines.

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_detail_service.h"
#include "services/store/store_order_lookup.h"
#include "ui/controls/delay_send/delay_send_controller.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"

namespace kelth {
namespace {

using testing::ColumnBed;

const DateTime kNow = DateTime::fromFields(2026, 12, 15, 18, 0, 0, 0, 0, true);

// A null category or sendTime leaves its key out of the JSON instead of writing null. The id comes
// back as detailId, and the quantity of 2 reappears in the request body that confirm sends.
Json delayLine(const char* id, const char* category, const char* status, const char* sendTime = nullptr) {
  Json l = {{"id", id},           {"menuID", 11},        {"menuItemID", 1003},        {"quantity", 2},
            {"sendStatus", status}, {"breakLine", false}, {"comboDetailsList", Json::array()},
            {"modifierList", Json::array()}, {"specialRequestList", Json::array()}, {"discountList", Json::array()},
            {"promotionList", Json::array()}, {"taxList", Json::array()}};
  if (category) l["menuCategory"] = category;
  if (sendTime) l["sendTime"] = sendTime;
  return l;
}

// Mains: a new line, one sent, one held; Drinks: one due in 7 minutes, one
// in under a minute; a deleted line without category; a break line.
Json delayOrder() {
  // Takes over the sample order and replaces its seatList alone.
  Json order = testing::sampleOrderJson("order-700", "700");
  Json deleted = delayLine("gone", nullptr, "sent");
  // The deleted line keeps the status "sent", so it is still listed and reads "Sent", under the
  // empty category name.
  deleted["deletedBy"] = "Mia";
  Json brk = delayLine("break", "Mains", "new");
  // Apart from this flag the line would be an ordinary new line in Mains; the flag is what keeps
  // it out of the list.
  brk["breakLine"] = true;
  order["seatList"] = Json::array(
      {{{"seat", 1},
        {"detailsList", Json::array({delayLine("steak", "Mains", "new"), delayLine("fish", "Mains", "sent"),
                                     delayLine("soup", "Mains", "hold"), brk})}},
       {{"seat", 2},
        {"detailsList", Json::array({delayLine("wine", "Drinks", "new", "2026-12-15T18:07:30.000Z"),
                                     delayLine("tea", "Drinks", "new", "2026-12-15T18:00:30.000Z"), deleted})}}});
  return order;
}

struct DelayBed {
  // The order has to be open before deps() runs, because deps() takes the current order's value at
  // that moment.
  DelayBed() { column.openOrder(delayOrder()); }
  DelaySendDeps deps() {
    const OrderColumnDeps c = column.deps();
    DelaySendDeps d;
    d.order = column.context().currentOrder()->value();
    // Reads the bed's field at each call, so a test can set another time without building new
    // deps. It holds a pointer to the bed, which must therefore outlive the controller; declaring
    // the bed first ensures that.
    d.clock = [this] { return now; };
    // The lambda below keeps this address, so the lookup in the column's context has to live as
    // long as the deps are used.
    const OrderLookup* lookup = &column.context().orderLookup();
    d.nameOf = [lookup](const OrderDetail& line) { return line.getName(*lookup); };
    d.service = &column.context().delaySendServiceProvider();
    d.dialogs = &column.dialogs;
    d.askNumber = c.askNumber;
    d.reporter = column.alerts;
    return d;
  }
  // Flattens the categories into detail id and send text. The map sorts by id, so comparing it
  // says nothing about the order on screen; a repeated id would keep its last text.
  std::map<std::string, std::string> texts(const DelaySendPopupController& c) {
    std::map<std::string, std::string> out;
    for (const QVariant& category : c.categories())
      for (const QVariant& line : category.toMap()["lines"].toList())
        out[line.toMap()["detailId"].toString().toStdString()] = line.toMap()["sendText"].toString().toStdString();
    return out;
  }
  // The delayed-send request's body once it reached the stand-in.
  std::string sentBody() {
    // The coroutine reaches the bed through the closure's captured pointer, so the closure has to
    // live until the wait is over.
    auto wait = [this]() -> QCoro::Task<> {
      // Gives up after 2000 sleeps of 2 ms, about 4 seconds, so a request that does not arrive
      // ends as an empty body in a failed comparison and not as a hang.
      for (int i = 0; i < 2000 && body().empty(); ++i) co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    };
    testing::waitFor(wait());
    return body();
  }
  std::string body() {
    // Returns the first match, so a test that expects a later request has to clear the server's
    // list before it.
    for (const auto& r : column.bench.bed().server.requests())
      if (r.method == "POST" && r.path == "/v2/details/delay-send") return r.body;
    // Empty means not arrived yet. A request without changes has the body "[]", which is not
    // empty, so the two can be told apart.
    return {};
  }

  ColumnBed column;
  // 18:00 UTC: wine's sendTime of 18:07:30Z reads "in 7 mins" against it.
  DateTime now = kNow;
};

TEST(DelaySendDialog, ListsEveryLineButBreaksByCategoryWithTheirSendTexts) {
  DelayBed bed;
  DelaySendPopupController c(bed.deps());
  std::vector<std::string> names;
  for (const QVariant& category : c.categories()) names.push_back(category.toMap()["name"].toString().toStdString());
  // Mains comes first in the order but last here, so the categories do not follow the order of the
  // lines. The empty name belongs to the deleted line.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Drinks", "Mains"}));
  // Minutes are rounded down: wine is 7.5 minutes away and shows 7, tea is 30 seconds away and
  // shows "<1". Steak is new without a time and has no text.
  const std::map<std::string, std::string> want = {{"steak", ""},           {"fish", "Sent"},   {"soup", "Hold"},
                                                   {"wine", "in 7 mins"},   {"tea", "in <1 mins"}, {"gone", "Sent"}};
  EXPECT_EQ(bed.texts(c), want);
  EXPECT_FALSE(c.categories()[2].toMap()["lines"].toList()[0].toMap()["name"].toString().isEmpty());

  // A sent line cannot be picked; the choices change nothing without a pick.
  c.toggle("fish");
  EXPECT_FALSE(c.hasSelection());
  c.applyMinutes(5);
  c.hold();
  EXPECT_EQ(bed.texts(c), want);
}

TEST(DelaySendDialog, TimeHoldAndClearApplyToThePickedLinesAndConfirmSendsTheChanged) {
  DelayBed bed;
  DelaySendPopupController c(bed.deps());
  c.toggle("steak");
  c.toggle("wine");
  c.toggle("tea");
  c.toggle("tea");  // dropped again
  // Toggling tea twice leaves it out, and steak stands before wine although Drinks is listed
  // before Mains.
  EXPECT_EQ(c.selection(), (std::vector<std::string>{"steak", "wine"}));
  c.applyMinutes(10);
  // Applying a choice empties the pick, which is why wine has to be toggled again before it can be
  // held.
  EXPECT_FALSE(c.hasSelection());
  EXPECT_EQ(bed.texts(c)["steak"], "in 10 mins");
  // The chosen minutes replace the 7 that wine had from its own sendTime.
  EXPECT_EQ(bed.texts(c)["wine"], "in 10 mins");

  // Picked again and held: sent once, held, without a time.
  c.toggle("wine");
  c.hold();
  EXPECT_EQ(bed.texts(c)["wine"], "Hold");
  // A held line cleared shows no text.
  c.toggle("soup");
  c.clear();
  EXPECT_EQ(bed.texts(c)["soup"], "");

  bool closed = false;
  QObject::connect(&c, &DelaySendPopupController::closeRequested, [&] { closed = true; });
  // Drops what opening the order may have sent, so what is read below stems from confirm.
  bed.column.bench.bed().server.clearRequests();
  c.confirm();
  EXPECT_TRUE(closed);  // at once, the request still on its way
  // All lines share menuItemID 1003, so the name of the first one serves for the three in the
  // body.
  const std::string name = bed.deps().nameOf(*bed.column.context().currentOrder()->value()->seatList[0]->detailsList[0]);
  // In category order (Drinks, Mains), lines in order; keys as the server reads them.
  EXPECT_EQ(bed.sentBody(),
            R"([{"delayTime":null,"delayType":"hold","detailId":"wine","quantity":2,"name":")" + name +
                R"(","isDirty":true},{"delayTime":10,"delayType":null,"detailId":"steak","quantity":2,"name":")" +
                name + R"(","isDirty":true},{"delayTime":null,"delayType":"clear","detailId":"soup","quantity":2,"name":")" +
                name + R"(","isDirty":true}])");
  // Read after sentBody() has waited; directly after confirm the request could still be on its
  // way.
  const Json stored = bed.column.storedOrder("order-700");
  EXPECT_EQ(stored["seatList"][0]["detailsList"][2]["sendStatus"], "new");  // the hold released
  EXPECT_EQ(stored["seatList"][1]["detailsList"][0]["sendStatus"], "hold");
}

TEST(DelaySendDialog, ConfirmWithoutChangesSendsAnEmptyListAndCloseSendsNothing) {
  {
    DelayBed bed;
    DelaySendPopupController c(bed.deps());
    c.confirm();
    // Confirm posts even when nothing was changed, with an empty array as the body.
    EXPECT_EQ(bed.sentBody(), "[]");
  }
  DelayBed bed;
  DelaySendPopupController c(bed.deps());
  c.toggle("steak");
  // Makes a real change, so that dismissing has something to throw away.
  c.applyMinutes(20);
  bool closed = false;
  QObject::connect(&c, &DelaySendPopupController::closeRequested, [&] { closed = true; });
  c.dismiss();
  c.confirm();  // gone already
  EXPECT_TRUE(closed);
  // Gives pending events a turn, so that a request started by mistake has a chance to show up
  // before the check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(bed.body().empty());
  // The default makes a missing key and a stored null compare alike; both mean no delay was saved.
  EXPECT_EQ(bed.column.storedOrder("order-700")["seatList"][0]["detailsList"][0].value("delayTime", Json()), Json());
}

TEST(DelaySendDialog, CustomMinutesArePositiveAndCappedAtThreeHours) {
  struct Case {
    // No value stands for a number prompt that was closed without an entry.
    std::optional<double> typed;
    std::string text;
  };
  // 500 is cut to 180 and 45 passes as typed. Zero, a negative number and no entry are refused,
  // which leaves steak without a text.
  for (const Case& k : {Case{500, "in 180 mins"}, Case{45, "in 45 mins"}, Case{0, ""}, Case{-3, ""}, Case{std::nullopt, ""}}) {
    // The -99 labels the case without an entry in the failure output; it is not typed.
    SCOPED_TRACE(k.typed.value_or(-99));
    DelayBed bed;
    DelaySendPopupController c(bed.deps());
    c.toggle("steak");
    c.toggle("soup");
    // The answer is queued before the prompt opens, since onCustomMin() asks for it while it runs.
    bed.column.numbers.push_back(k.typed);
    testing::runTask(c.onCustomMin());
    ASSERT_EQ(bed.column.asked.size(), 1u);
    // The count in the title is the number of picked lines, here steak and soup.
    EXPECT_EQ(bed.column.asked[0].first, "Delay Send - 2 Item(s)");
    EXPECT_EQ(bed.column.asked[0].second, "int");
    EXPECT_EQ(bed.texts(c)["steak"], k.text);
    // A refused entry keeps the pick, so the user can choose again; an accepted one empties it.
    EXPECT_EQ(c.hasSelection(), k.text.empty());
  }
  DelayBed bed;
  DelaySendPopupController c(bed.deps());
  testing::runTask(c.onCustomMin());  // nothing picked: nothing asked
  EXPECT_TRUE(bed.column.asked.empty());
}

TEST(DelaySendDialog, CustomTimeCountsFromTheClockAndRefusesFarTomorrow) {
  // 18:00 local on the clock (the tests run in Adelaide: half-hour offset).
  const DateTime evening = DateTime::fromFields(2026, 12, 15, 18, 0, 0);
  // Late enough that a time after midnight lies within three hours.
  const DateTime lateNight = DateTime::fromFields(2026, 12, 15, 23, 10, 0);
  struct Case {
    const char* name;
    DateTime now;
    std::optional<std::pair<int, int>> picked;
    std::optional<std::int64_t> minutes;
  };
  // A time not later than now counts as tomorrow. Later today is capped: 22:00 is 240 minutes away
  // and gives 180. Tomorrow is refused beyond the limit: 18:00 again is 1440 minutes and 23:05
  // from 23:10 is 1435. From 23:10 to 0:40 is 50 + 40 = 90 minutes, which is accepted.
  const Case cases[] = {
      {"picker untouched", evening, std::nullopt, std::nullopt},
      {"later today", evening, std::pair(19, 30), 90},
      {"four hours later today", evening, std::pair(22, 0), 180},
      {"earlier hour: tomorrow, too far", evening, std::pair(9, 0), std::nullopt},
      {"this minute: tomorrow, too far", evening, std::pair(18, 0), std::nullopt},
      {"earlier this hour: tomorrow, too far", lateNight, std::pair(23, 5), std::nullopt},
      {"shortly after midnight", lateNight, std::pair(0, 40), 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DelaySendCustomTimeController picker([now = k.now] { return now; });
    // Checked before a time is set: the picker opens at the clock's local time.
    EXPECT_EQ(picker.startTime(), k.now.toLocal().toQDateTime());
    // Skipped for the untouched picker, which then has no minutes at all, not zero.
    if (k.picked) picker.onTimeChanged(k.picked->first, k.picked->second);
    EXPECT_EQ(picker.minutes(), k.minutes);
  }
}

TEST(DelaySendDialog, CustomTimeDialogAnswerAppliesToThePickedLines) {
  DelayBed bed;
  // Local time, set before the popup is built, so the picker that it opens starts from 23:10.
  bed.now = DateTime::fromFields(2026, 12, 15, 23, 10, 0);
  DelaySendPopupController c(bed.deps());
  // Refused, the held line stays as it was and stays picked.
  for (auto [line, hour, minute, text] : {std::tuple{"steak", 0, 40, "in 90 mins"}, std::tuple{"soup", 9, 0, "Hold"}}) {
    // Both rounds use the same controller. The first applies and empties the pick, so the second
    // starts with soup alone.
    c.toggle(line);
    // The hour and minute are copied into the answer, which runs later, when onCustomTime() opens
    // the dialog.
    bed.column.dialogs.answers.push_back([h = hour, m = minute](const BodyDialog& d) -> std::optional<QVariant> {
      EXPECT_FALSE(d.barrierDismissible);
      auto* picker = testing::ScriptedBodyDialogs::controllerOf<DelaySendCustomTimeController>(d);
      // Without the expected controller the dialog is answered with none, so the test fails on the
      // texts and does not crash.
      if (!picker) return std::nullopt;
      picker->onTimeChanged(h, m);
      const auto minutes = picker->minutes();
      // A refused time closes the dialog with an empty QVariant, which differs from the nullopt of
      // a dialog that gave no answer.
      return minutes ? std::optional<QVariant>(QVariant(qint64(*minutes))) : std::optional<QVariant>(QVariant());
    });
    testing::runTask(c.onCustomTime());
    EXPECT_EQ(bed.column.dialogs.opened.back().body, "Controls/delay_send/DineInPageDelaySendCustomTime.qml");
    // 0:40 is 90 minutes after 23:10. 9:00 is 590 minutes away, past the limit, so soup keeps
    // "Hold".
    EXPECT_EQ(bed.texts(c)[line], text);
  }
  EXPECT_EQ(c.selection(), std::vector<std::string>{"soup"});
}

}  // namespace
}  // namespace kelth

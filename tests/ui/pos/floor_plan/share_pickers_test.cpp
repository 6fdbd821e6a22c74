// The shared-table and shared-order pickers and the name entry with a
// scripted dialog presenter: what each card says and how it is coloured,
// and what each closes with.

#include <gtest/gtest.h>

#include "support/wait_for.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/floor_plan/share_pickers.h"

namespace kelth {
namespace {

using testing::ScriptedBodyDialogs;

// Runs the floor-plan dialogs without a window: each test builds sample parties from order() and
// party(), queues scripted answers, runs a dialog's coroutine to its end and compares what it
// returns. Answers are used up in the order they were queued, one per dialog opened, so the calls
// must follow the queue. Card contents are read from the controllers, either inside a scripted
// answer while the dialog is open or from a controller built directly. A null order number leaves
// the field unset, which is a different input from an empty one.
PartyOrder order(const char* num, const char* status, double due = 10) {
  PartyOrder o;
  if (num) o.orderNum = num;
  o.orderStatus = status;
  o.staffName = "Leo";
  o.amountDue = due;
  o.seatTime = DateTime::fromFields(2026, 12, 15, 19, 5, 0);
  return o;
}

// The fixed values decide the expected card lines: 65 minutes reads "1:05", 19:05 reads "7:05 PM"
// and 42.5 reads "$42.50". The party's amount is set on its own and is not the sum of its orders.
Party party(std::vector<PartyOrder> orders, std::int64_t size = 4) {
  Party p;
  p.id = "p-1";
  p.partySize = size;
  p.seatDuration = 65;
  p.seatTime = DateTime::fromFields(2026, 12, 15, 19, 5, 0);
  p.createdBy = "Mia";
  p.amountDue = 42.5;
  p.orders = std::move(orders);
  return p;
}

// The formatted time has a narrow no-break space (U+202F) before PM, so without this replacement
// it would not equal a literal typed with an ordinary space.
std::string plain(QString text) { return text.replace(QChar(0x202F), QChar(' ')).toStdString(); }

TEST(ShareTablePicker, OneCardPerPartyWithItsLinesBadgeAndColour) {
  ScriptedBodyDialogs dialogs;
  // The first answer is a function so that the controller can be examined while the dialog is
  // open. It then closes with 0, the index of the tapped card, which comes back as the whole
  // party.
  dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* c = ScriptedBodyDialogs::controllerOf<ShareTableController>(d);
    EXPECT_EQ(c->title(), "T4");
    EXPECT_DOUBLE_EQ(c->minWidth(), 300);
    const QVariantList cards = c->cards();
    EXPECT_EQ(cards.size(), 1);
    const QVariantMap card = cards[0].toMap();
    const QStringList lines = card["lines"].toStringList();
    EXPECT_EQ(lines.size(), 5);
    // The 4 in brackets is the party size; the number of orders, 3, appears only in the badge.
    EXPECT_EQ(lines.value(0), "# A102 Dine In (4)");
    EXPECT_EQ(lines.value(1), "1:05");
    EXPECT_EQ(plain(lines.value(2)), "7:05 PM");
    EXPECT_EQ(lines.value(3), "Mia");
    EXPECT_EQ(lines.value(4), "$42.50");
    EXPECT_EQ(card["badge"].toString(), "3");
    // "sent" wins over "paid" for the party.
    EXPECT_EQ(card["color"].toString(), "#ffff6b00");
    EXPECT_FALSE(card["selectedText"].toBool());
    return QVariant(0);
  });
  // A text answer selects the button instead of a card, and a dismissed dialog gives no value at
  // all.
  dialogs.answer(QVariant(QString("addParty")));
  dialogs.answer(std::nullopt);

  const Party three = party({order("A102 Dine In", "sent"), order("A103", "paid"), order("A104", "paid")});
  const auto first = testing::runTask(showShareTable(dialogs, {three}, "T4"));
  ASSERT_TRUE(first && std::holds_alternative<Party>(*first));
  EXPECT_EQ(std::get<Party>(*first), three);
  const auto second = testing::runTask(showShareTable(dialogs, {three}, "T4"));
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(std::holds_alternative<AddParty>(*second));
  EXPECT_FALSE(testing::runTask(showShareTable(dialogs, {three}, "T4")).has_value());
  EXPECT_EQ(dialogs.opened[0].body, "Pos/floor_plan/ShowShareTable.qml");
}

TEST(ShareTablePicker, HeadlineAndCardAreaWidth) {
  // An unset number, an empty number and a party without orders all fall back to 0000.
  EXPECT_EQ(partyHeadline(party({order(nullptr, "seated")}, 2)), "# 0000 (2)");
  EXPECT_EQ(partyHeadline(party({order("", "seated")}, 2)), "# 0000 (2)");
  EXPECT_EQ(partyHeadline(party({}, 3)), "# 0000 (3)");
  // The width does not simply grow with the count: four parties ask for 750, five drop back to 600
  // and nine stay there.
  for (auto [parties, width] :
       std::vector<std::pair<std::size_t, double>>{{1, 300}, {4, 750}, {5, 600}, {9, 600}})
    EXPECT_DOUBLE_EQ(shareTableMinWidth(parties), width) << parties;
  // A seated card writes in the selection colour, a single order shows no badge.
  ShareTableController c({party({order("A1", "seated")})}, "T1");
  EXPECT_TRUE(c.cards()[0].toMap()["selectedText"].toBool());
  EXPECT_EQ(c.cards()[0].toMap()["badge"].toString(), QString());
  EXPECT_EQ(c.cards()[0].toMap()["color"].toString(), "#ffffe600");
}

TEST(ShareOrderPicker, OrdersAndTheFiveActions) {
  const Party five = party({order("A1 Dine In", "seated"), order("A2", "paid", 0), order("A3", "sent"),
                            order("A4", "check"), order("A5", "sent")});
  // The order cards measure the time from this clock: 20:20 less the seating at 19:05 gives
  // "1:15". The table cards show the party's stored duration instead.
  const DateTime now = DateTime::fromFields(2026, 12, 15, 20, 20, 0);
  ShareOrderController c(five, [now] { return now; });
  // The title shortens "A1 Dine In" to A1 and adds the party size, while the card line below keeps
  // the full number.
  EXPECT_EQ(c.title(), "A1 (4)");
  const QVariantList cards = c.cards();
  ASSERT_EQ(cards.size(), 5);
  EXPECT_EQ(cards[0].toMap()["lines"].toStringList().value(0), "# A1 Dine In");
  EXPECT_EQ(cards[0].toMap()["lines"].toStringList().value(1), "1:15");
  EXPECT_TRUE(cards[0].toMap()["selectedText"].toBool());
  EXPECT_EQ(cards[1].toMap()["color"].toString(), "#ff56d02b");
  EXPECT_FALSE(cards[1].toMap()["selectedText"].toBool());
  // A settled order still writes its amount; zero is not left blank.
  EXPECT_EQ(cards[1].toMap()["lines"].toStringList().value(4), "$0.00");

  QStringList values, glyphs;
  for (const QVariant& a : c.actions()) {
    values << a.toMap()["value"].toString();
    glyphs << a.toMap()["glyph"].toString();
  }
  EXPECT_EQ(values, (QStringList{"ActionButton.clearParty", "ActionButton.combineParty", "ActionButton.undoSplit",
                                 "ActionButton.switchTable", "ActionButton.check"}));
  EXPECT_EQ(glyphs, (QStringList{"62323", "62324", "62326", "62380", "62165"}));

  ScriptedBodyDialogs dialogs;
  // An index picks an order, so 2 returns the third one, A3. A text is matched against the action
  // values, and one that matches none ends like a dismissal, with no value.
  dialogs.answer(QVariant(2));
  dialogs.answer(QVariant(QString("ActionButton.undoSplit")));
  dialogs.answer(QVariant(QString("ActionButton.nonsense")));
  dialogs.answer(std::nullopt);
  const auto picked = testing::runTask(showShareOrder(dialogs, five));
  ASSERT_TRUE(picked && std::holds_alternative<PartyOrder>(*picked));
  EXPECT_EQ(std::get<PartyOrder>(*picked).orderNum, "A3");
  const auto action = testing::runTask(showShareOrder(dialogs, five));
  ASSERT_TRUE(action && std::holds_alternative<ActionButton>(*action));
  // undoSplit, third of the enumeration (its header clashes with the screens' enumerations here).
  EXPECT_EQ(static_cast<int>(std::get<ActionButton>(*action)), 2);
  EXPECT_FALSE(testing::runTask(showShareOrder(dialogs, five)).has_value());
  EXPECT_FALSE(testing::runTask(showShareOrder(dialogs, five)).has_value());
  EXPECT_EQ(dialogs.opened[0].body, "Pos/floor_plan/ShowShareOrder.qml");
  EXPECT_EQ(dialogs.opened[0].width, 500);
}

TEST(EnterNameDialog, ClosesWithTheTextEmptyOrNotAndNothingWhenDismissed) {
  ScriptedBodyDialogs dialogs;
  dialogs.answer(QVariant(QString("Ana")));
  // An empty text is an answer of its own: it returns an empty string, while a dismissal returns
  // nothing, so a caller can tell a cleared name from a cancelled dialog.
  dialogs.answer(QVariant(QString()));
  dialogs.answer(std::nullopt);
  EXPECT_EQ(testing::runTask(enterName(dialogs, "barArea.customerName")), std::optional<std::string>("Ana"));
  EXPECT_EQ(testing::runTask(enterName(dialogs, "barArea.customerName")), std::optional<std::string>(""));
  EXPECT_EQ(testing::runTask(enterName(dialogs, "barArea.customerName")), std::nullopt);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/floor_plan/EnterName.qml");
  EXPECT_TRUE(dialogs.opened[0].barrierDismissible);
}

}  // namespace
}  // namespace kelth

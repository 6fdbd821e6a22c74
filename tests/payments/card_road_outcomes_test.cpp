// Every card road against what a terminal and the local server may do to a
// sale, each followed by a retry on the same order and amount: the terminal
// stand-ins must end with exactly one charge, the local-server stand-in with
// exactly one record, and staff must have seen the translated text.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "payments/card_order/card_order_service.h"
#include "payments/notifier/tender_inputs.h"
#include "payments/payment_notifier_test_support.h"
#include "payments/tenders/other_tenders.h"
#include "records/org/branch.h"
#include "records/payment/card_order.h"

namespace kelth {
namespace {

using standin::StandinReply;
using standin::TerminalMode;
using testing::runTask;
using testing::waitUntil;

// Every text as its key, marked, so a test sees that it was translated.
struct MarkedTranslator : Translator {
  // Values meant to be filled into a text are ignored, so an expectation needs the key alone. A
  // raw key or a hard-coded text fails the comparison because it lacks the mark.
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override {
    return "tr:" + key;
  }
};

// Builds the expected side of a comparison, so its prefix has to stay the same as the one
// MarkedTranslator puts on.
std::string tr(const char* key) { return std::string("tr:") + key; }

// StaffCard and Ebt both pass through the notifier's completePayment and differ in the payment
// type, 3 or 12. GuestCard charges and completes in two calls, and CardOrder goes through the
// card-order service.
enum class Road { StaffCard, GuestCard, Ebt, CardOrder };

const char* nameOf(Road road) {
  switch (road) {
    case Road::StaffCard: return "staff card";
    case Road::GuestCard: return "guest card";
    case Road::Ebt: return "EBT";
    case Road::CardOrder: return "card order";
  }
  return "";
}

// One road on one terminal kind, with the window's payment side around it.
class RoadBed {
 public:
  // Puts in place what a tender reads before it starts: branch, signed-in member and terminal
  // setting come first, then an order of 30, the amount attempt() pays.
  RoadBed(Road road, std::string terminal) : m_road(road), m_terminal(std::move(terminal)) {
    Branch branch;
    branch.id = "branch-1";
    branch.companyID = "company-1";
    p.holders.branch.set(branch);
    StoredRecords(p.storage()).setBranch(branch);
    p.signIn(42, "Robin");
    // The member is read here because the parameter was already moved from in the initializer
    // list.
    p.cards.storeTerminal(m_terminal);
    p.notifier.setOtherTenderRoad(&tenders);
    if (road == Road::GuestCard) p.storage().setPosMode("kiosk");
    if (road == Road::CardOrder) {
      // createGiftCardDetail takes no order id, so it must follow the creation on the same
      // service. The id is kept because payByCard asks for it.
      const auto created = runTask(cardOrders.createGiftCardOrder("Robin"));
      m_id = created->id.value_or("");
      runTask(cardOrders.createGiftCardDetail("6000111122223333", 30));
    } else {
      m_id = p.openOrder(30);
      // completePayment is given an amount but no order, so the notifier has to load the opened
      // order first.
      runTask(p.notifier.loadOrder());
    }
    // Requests made by this setup are dropped, so checks on the server's requests see those of the
    // tenders alone.
    p.server().clearRequests();
  }

  // Path on which the road posts an approved sale. Refusals and lost replies are scripted on it,
  // so a wrong path would leave the script unused and the first attempt would succeed.
  std::string postPath() const {
    return m_road == Road::CardOrder ? "/api/cardorder/payment/credit-card" : "/v2/payment/credit-card";
  }
  void setTerminalMode(TerminalMode mode) {
    p.cards.pax.setMode(mode);
    p.cards.dejavoo.setMode(mode);
  }

  // One tender on the road; true when it ended recorded.
  QCoro::Task<bool> attempt() {
    switch (m_road) {
      case Road::StaffCard: co_return co_await p.notifier.completePayment(3, std::nullopt, 30);
      case Road::Ebt: co_return co_await p.notifier.completePayment(12, std::nullopt, 30, "food");
      case Road::CardOrder: {
        const auto order = co_await cardOrders.payByCard(m_id, 30, 0);
        co_return order != nullptr;
      }
      case Road::GuestCard: {
        // The guest road charges first and records in a second call. A refused charge hands its
        // message back, which is kept for seen(); a failed second call returns false and leaves no
        // message.
        const PaymentProcessResult charged = co_await p.payments.makeCreditCardPayment(0.0);
        if (!charged.isSuccess) {
          m_guestMessages.push_back(charged.message.value_or(""));
          co_return false;
        }
        co_return co_await p.payments.completeCreditCardPayment("");
      }
    }
    co_return false;
  }

  // Runs one attempt; a silent terminal's time-out elapses once it holds the request.
  bool run(bool silent) {
    const std::size_t before = terminalRequests();
    // A QCoro task starts running when it is called, not when it is awaited, so the request is
    // under way before the wait below.
    auto task = attempt();
    if (silent) {
      EXPECT_TRUE(waitUntil([&] { return terminalRequests() > before; }, 30000));
      // Elapsing the deadline before the request arrived would end the attempt with nothing
      // charged, and the retry would be an ordinary first sale instead of one that must find the
      // earlier charge.
      p.deadlines.elapseLatest();
    }
    return runTask(std::move(task));
  }

  // Approved sales the terminal stand-in made, whatever their reference.
  int charges() const {
    int n = 0;
    for (const auto& t : p.cards.pax.transactions()) n += t.transactionType == "01" ? 1 : 0;
    for (const auto& t : p.cards.dejavoo.transactions()) n += t.transType == "Sale" ? 1 : 0;
    return n;
  }
  std::string firstReference() const {
    // The front entry is the oldest, so after a retry this is still the reference of the first
    // charge. With no transaction on either terminal the result is empty.
    if (!p.cards.pax.transactions().empty()) return p.cards.pax.transactions().front().reference;
    if (!p.cards.dejavoo.transactions().empty()) return p.cards.dejavoo.transactions().front().reference;
    return {};
  }
  // Card transactions the local-server stand-in holds.
  std::size_t records() { return p.server().store().table("ccTransactions").size(); }
  // What staff saw: the road's own alerts and, on the guest road, the answered message.
  std::vector<std::string> seen() const {
    // Alerts come before guest messages whatever their real order. Other kinds of dialog are left
    // out, so an empty result does not mean that no dialog was opened.
    std::vector<std::string> out;
    for (const auto& c : p.dialogs->calls)
      if (c.kind == "failedAlert") out.push_back(c.text);
    for (const auto& m : m_guestMessages) out.push_back(m);
    return out;
  }
  void forgetSeen() {
    p.dialogs->calls.clear();
    m_guestMessages.clear();
  }

  // Declaration order matters: tenders and cardOrders are built from pointers into p and inputs,
  // which must exist before them and outlive them. The private members come later still, so the
  // deps functions must not read m_road, m_terminal or m_id.
  testing::PaymentBed p{std::make_shared<MarkedTranslator>()};
  TenderInputs inputs;
  OtherTenders tenders{tenderDeps()};
  CardOrderService cardOrders{cardOrderDeps()};

 private:
  std::size_t terminalRequests() const { return p.cards.pax.frames().size() + p.cards.dejavoo.requests().size(); }
  TerminalContext context() {
    TerminalContext c = p.cards.context();
    // With these deadlines run() can end a silent terminal's wait at once, without real time
    // passing.
    c.deadlines = &p.deadlines;
    c.translator = p.translator;
    return c;
  }
  OtherTendersDeps tenderDeps() {
    OtherTendersDeps d;
    d.env = p.http().env();
    d.inputs = &inputs;
    d.currentOrder = &p.order;
    d.payments = &p.payments;
    d.staff = &p.staff;
    d.dialogs = p.dialogs;
    d.translator = p.translator;
    d.terminals = context();
    d.cloudHost = "http://127.0.0.1:9";
    return d;
  }
  CardOrderServiceDeps cardOrderDeps() {
    CardOrderServiceDeps d;
    d.env = p.http().env();
    d.terminals = context();
    d.staff = &p.staff;
    d.dialogs = p.dialogs;
    return d;
  }

  Road m_road;
  std::string m_terminal;
  std::string m_id;
  std::vector<std::string> m_guestMessages;
};

// TimeOut to Malformed spoil the terminal's answer while the charge itself stands. The two Post
// outcomes leave the terminal approving and spoil the local server's answer instead.
enum class Outcome { Approved, Declined, TimeOut, Dropped, BadChecksum, Garbage, Malformed, PostRefused, PostReplyLost };

struct Row {
  const char* what;
  Outcome outcome;
  // What staff saw after the first attempt, by road; empty: nothing.
  std::function<std::vector<std::string>(Road, const std::string& terminal)> seen;
};

// The EBT road shows a general text, while the others pass on the terminal's own untranslated
// words, which differ in case and form between PAX and Dejavoo.
std::vector<std::string> declineText(Road road, const std::string& terminal) {
  if (road == Road::Ebt) return {tr("ccProcessing.somthingWrong")};
  return {terminal == "pax" ? "DECLINE" : "Declined"};
}

// Shared by the five rows in which no usable answer came back, since staff cannot tell those cases
// apart.
std::vector<std::string> silentText(Road, const std::string&) { return {tr("payment.cardTerminalSilent")}; }

// Holds one row for each Outcome. A new outcome needs a row here and a case in the test's switch,
// or it is never run or runs as a plain approval.
const std::vector<Row> kRows = {
    {"approved", Outcome::Approved, [](Road, const std::string&) { return std::vector<std::string>{}; }},
    {"declined", Outcome::Declined, declineText},
    {"time-out", Outcome::TimeOut, silentText},
    {"connection dropped after the request", Outcome::Dropped, silentText},
    {"approved, wrong check character", Outcome::BadChecksum, silentText},
    {"approved, garbage", Outcome::Garbage, silentText},
    {"approved, malformed reply", Outcome::Malformed, silentText},
    {"approved, then the post refused", Outcome::PostRefused,
     [](Road, const std::string&) { return std::vector<std::string>{tr("payment.cardApprovedRefused")}; }},
    {"approved, then the post's reply lost", Outcome::PostReplyLost,
     [](Road road, const std::string&) {
       // The card-order road leaves it to the interceptor's alert; the
       // kiosk's guest is not shown the staff's wording.
       if (road == Road::CardOrder || road == Road::GuestCard) return std::vector<std::string>{};
       return std::vector<std::string>{tr("payment.cardApprovedNotRecorded")};
     }},
};

struct RoadCase {
  Road road;
  std::string terminal;
};

const std::vector<RoadCase> kRoads = {
    {Road::StaffCard, "pax"}, {Road::StaffCard, "dejavoo"}, {Road::GuestCard, "pax"}, {Road::GuestCard, "dejavoo"},
    {Road::Ebt, "pax"},       {Road::Ebt, "dejavoo"},       {Road::CardOrder, "pax"}, {Road::CardOrder, "dejavoo"},
};

// A fresh bed for each pair lets charges and records count from zero, and the totals are taken
// once over both attempts. A decline gives 0 + 1 charges; a dropped connection gives 1 + 0,
// because the retry has to find the first charge.
TEST(CardRoadOutcomes, EveryRoadEndsWithOneChargeAndOneRecordAfterItsRetry) {
  for (const auto& road : kRoads) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(std::string(nameOf(road.road)) + " on " + road.terminal + ": " + row.what);
      RoadBed bed(road.road, road.terminal);
      auto& server = bed.p.server();
      switch (row.outcome) {
        case Outcome::Approved: break;
        case Outcome::Declined: bed.setTerminalMode(TerminalMode::Decline); break;
        case Outcome::TimeOut: bed.setTerminalMode(TerminalMode::TimeOut); break;
        case Outcome::Dropped: bed.setTerminalMode(TerminalMode::CloseConnection); break;
        case Outcome::BadChecksum: bed.setTerminalMode(TerminalMode::BadChecksum); break;
        case Outcome::Garbage: bed.setTerminalMode(TerminalMode::Garbage); break;
        case Outcome::Malformed: bed.setTerminalMode(TerminalMode::Malformed); break;
        case Outcome::PostRefused: server.replyOnce("POST", bed.postPath(), StandinReply::text("refused", 400)); break;
        // With the reply lost the sender cannot know whether its record was made, so the count of
        // one record at the end is what shows that the retry did not double it.
        case Outcome::PostReplyLost: server.dropRepliesTo("POST", bed.postPath()); break;
      }

      const bool first = bed.run(row.outcome == Outcome::TimeOut);
      EXPECT_EQ(first, row.outcome == Outcome::Approved);
      EXPECT_EQ(bed.seen(), row.seen(road.road, road.terminal));
      if (row.outcome == Outcome::PostRefused) {
        // Money was taken but the server refused the record, so the log has to carry the
        // reference, amount and card by which the two can be matched later.
        EXPECT_TRUE(bed.p.cards.logged("error", "card approval refused by the server, reconcile it: reference " +
                                                    bed.firstReference() + ", amount 30.0, card 4242"));
      }

      // An approved first attempt gets no retry, since a second tender would be a further sale.
      if (!first) {
        bed.setTerminalMode(TerminalMode::Approve);
        server.clearScripts();
        bed.forgetSeen();
        EXPECT_TRUE(bed.run(false));
        EXPECT_EQ(bed.seen(), std::vector<std::string>{});
      }
      EXPECT_EQ(bed.charges(), 1);
      EXPECT_EQ(bed.records(), 1u);
      if (!bed.firstReference().empty()) {
        // A retry that charged or recorded under a new reference would show here even if the
        // counts were right.
        const Json& record = server.store().table("ccTransactions")[0];
        EXPECT_EQ(record["POSReferenceNumber"], bed.firstReference());
      }
      for (const auto& line : bed.p.cards.allLogLines(1)) {
        EXPECT_EQ(line.find("KELTH TEST"), std::string::npos) << line;
        EXPECT_EQ(line.find("6000111122223333"), std::string::npos) << line;
      }
    }
  }
}

// A card terminal part stored that does not read is no terminal of kind
// "none": every card road says so (the kiosk's guest gets the page's own
// failure) and neither charges nor records, until the setting is stored
// again; a part beside it that does not read stops no road.
TEST(CardRoadOutcomes, AnUnreadableCardTerminalSettingRefusesEveryCardRoad) {
  for (const auto& road : kRoads) {
    // The first text is valid JSON with a number as its terminalType; the second breaks off inside
    // the object and does not parse at all.
    for (const std::string stored : {std::string(R"({"deviceSetting":{},"paymentSetting":{"terminalType":5}})"),
                                     std::string(R"({"paymentSetting":)")}) {
      SCOPED_TRACE(std::string(nameOf(road.road)) + " on " + road.terminal + ": " + stored);
      RoadBed bed(road.road, road.terminal);
      // Written after the bed stored a good setting, so the tender has to read the setting when it
      // runs and not rely on an earlier reading.
      bed.p.storage().store().putString(LocalStorage::kPosTerminalSetting, stored);
      EXPECT_FALSE(bed.run(false));
      const char* said = road.road == Road::GuestCard ? "ccProcessing.somthingWrong" : "payment.cardTerminalSettingUnread";
      EXPECT_EQ(bed.seen(), std::vector<std::string>{tr(said)});
      EXPECT_EQ(bed.charges(), 0);
      EXPECT_EQ(bed.records(), 0u);
      EXPECT_TRUE(bed.p.server().requestsTo("POST", bed.postPath()).empty());
      // The same bed goes on, which shows that the refusal leaves no state behind that would block
      // a later tender.
      bed.p.cards.storeTerminal(road.terminal);
      bed.forgetSeen();
      EXPECT_TRUE(bed.run(false));
      EXPECT_EQ(bed.seen(), std::vector<std::string>{});
      EXPECT_EQ(bed.charges(), 1);
    }
  }
}

TEST(CardRoadOutcomes, APartBesideTheCardTerminalThatDoesNotReadStopsNoRoad) {
  for (const auto& road : kRoads) {
    SCOPED_TRACE(std::string(nameOf(road.road)) + " on " + road.terminal);
    RoadBed bed(road.road, road.terminal);
    LocalStorage& storage = bed.p.storage();
    Json stored = Json::parse(storage.store().getString(LocalStorage::kPosTerminalSetting));
    // Only the parts beside paymentSetting are spoiled, one removed and one given the wrong type;
    // paymentSetting stays as the bed stored it.
    stored.erase("generalSetting");
    stored["deviceSetting"] = 5;
    storage.store().putString(LocalStorage::kPosTerminalSetting, stored.dump());
    EXPECT_TRUE(bed.run(false));
    EXPECT_EQ(bed.seen(), std::vector<std::string>{});
    EXPECT_EQ(bed.charges(), 1);
    EXPECT_EQ(bed.records(), 1u);
  }
}

}  // namespace
}  // namespace kelth

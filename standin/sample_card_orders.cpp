/*
 * Adds four sample gift card orders to a store, at set distances back from the given time: one
 * paid by cash and card, one in cash, one void and one from an earlier day. Small helpers build
 * the card lines and tenders, and the order's sums are worked out from them. The card payment also
 * gets an entry in the card transactions, tied to its tender by a shared reference. New entries
 * are appended, so running it twice leaves each order in the table twice.
 */
#include "standin/sample_card_orders.h"

#include <string>

namespace kelth::standin {

namespace {

// The amount put on the card is both subtotal and total of the line. The balance is the one before
// this order, so a new card comes with 0.
Json cardLine(const std::string& id, const char* card, double amount, double balanceBefore, bool isNew) {
  return {{"id", id},
          {"cardNumber", card},
          {"displayedCardNumber", card},
          {"quantity", 1},
          {"subtotalAmount", amount},
          {"totalAmount", amount},
          {"cardBalance", balanceBefore},
          {"isNewCard", isNew}};
}

// The extra keys are copied last and would replace a basic key of the same name.
Json cardOrderTender(const char* type, double amount, const DateTime& at, Json extra = Json::object()) {
  Json t = {{"paymentType", type}, {"paidAmount", amount}, {"paymentTime", at.toIso()}};
  for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
  return t;
}

// The subtotal and paid amount are summed from the lines and tenders before both are moved into
// the result. Change and balance are fixed at 0, so the caller must pass tenders that add up to
// the lines plus the tips.
Json sampleCardOrder(const std::string& id, const char* by, const char* status, const DateTime& created, Json lines,
               Json tenders, double tips = 0) {
  double subtotal = 0;
  for (const Json& l : lines) subtotal += l.value("totalAmount", 0.0);
  double paid = 0;
  for (const Json& t : tenders) paid += t.value("paidAmount", 0.0);
  return {{"id", id},
          {"cardOrderType", "gift card"},
          {"createdBy", by},
          {"terminal", "POS-1"},
          {"orderStatus", status},
          {"created", created.toIso()},
          {"subtotalAmount", subtotal},
          {"tipsAmount", tips},
          {"totalAmount", subtotal + tips},
          {"paidAmount", paid},
          {"changeAmount", 0.0},
          {"balanceAmount", 0.0},
          {"paymentList", std::move(tenders)},
          {"detailsList", std::move(lines)}};
}

}  // namespace

void seedGiftCardOrders(LocalStore& store, const DateTime& now) {
  Json& orders = store.table("cardOrders");
  // An existing list is kept and added to; anything else in the table is replaced by an empty one.
  if (!orders.is_array()) orders = Json::array();
  Json& transactions = store.table("ccTransactions");
  if (!transactions.is_array()) transactions = Json::array();

  const DateTime mixed = now.addSeconds(-2 * 3600);
  // Adds 25 to a card that already holds 25 and sells a new one with 50. The total of 75 is met by
  // 25 in cash and 50 by credit.
  orders.push_back(sampleCardOrder("co-sample-1", "Mia", "paid", mixed,
                             Json::array({cardLine("co-sample-1-1", kSampleKnownGiftCard, 25, 25, false),
                                          cardLine("co-sample-1-2", kSampleSoldGiftCard, 50, 0, true)}),
                             Json::array({cardOrderTender("cash", 25, mixed),
                                          cardOrderTender("credit", 50, mixed,
                                                 {{"posReferenceNumber", kSampleGiftCardReference},
                                                  {"cardNumber", "************4242"},
                                                  {"paymentTypeNote", "VISA"}})})));
  // Matches the credit tender above in reference, amount, card and time, and must change along
  // with it. The reference key is spelled differently here than in the tender.
  transactions.push_back({{"POSReferenceNumber", kSampleGiftCardReference},
                          {"orderID", "co-sample-1"},
                          {"invoiceNumber", "Card Order"},
                          {"cashierName", "Mia"},
                          {"serverName", "Mia"},
                          {"saleAmount", 50.0},
                          {"tipAmount", 0.0},
                          {"totalAmount", 50.0},
                          {"authCode", "A1B2C3"},
                          {"cardNum", "************4242"},
                          {"cardType", "VISA"},
                          {"status", "Approved"},
                          {"isBatchClosed", false},
                          {"transactionTime", mixed.toIso()},
                          {"terminalIP", "127.0.0.1"},
                          {"creditTerminalType", "pax"},
                          {"RefNum", "9001"}});

  const DateTime cash = now.addSeconds(-4 * 3600);
  // Paid in cash alone, so it has no card transaction.
  orders.push_back(sampleCardOrder("co-sample-2", "Leo", "paid", cash,
                             Json::array({cardLine("co-sample-2-1", kSampleCashGiftCard, 40, 0, true)}),
                             Json::array({cardOrderTender("cash", 40, cash)})));
  const DateTime voided = now.addSeconds(-5 * 3600);
  // The void order keeps its tender and paid amount; only the status and the two fields below set
  // it apart.
  Json v = sampleCardOrder("co-sample-3", "Mia", "void", voided,
                     Json::array({cardLine("co-sample-3-1", "6000123412341234", 20, 0, true)}),
                     Json::array({cardOrderTender("cash", 20, voided)}));
  v["voidBy"] = "Mia";
  v["voidReason"] = "Wrong amount";
  orders.push_back(std::move(v));
  // Being more than a day back, the order falls on an earlier date at any hour. When `now` is
  // 01:00 it is even two dates back, at 23:00.
  const DateTime yesterday = now.addSeconds(-26 * 3600);
  orders.push_back(sampleCardOrder("co-sample-4", "Leo", "paid", yesterday,
                             Json::array({cardLine("co-sample-4-1", "6000432143214321", 30, 0, true)}),
                             Json::array({cardOrderTender("cash", 30, yesterday)})));
}

}  // namespace kelth::standin

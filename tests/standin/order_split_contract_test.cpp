// The stand-in's orders against the server's wire forms and arithmetic: a
// split group adds up to the order to the cent, joining it back restores the
// order with each line once, a void reads back in the records' own word.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QUrl>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "standin/local_server.h"
#include "standin/local_store.h"
#include "standin/sample_back_office.h"

namespace kelth::standin {
namespace {

struct Till {
  Till() = default;
  explicit Till(std::shared_ptr<LocalStore> store) : server(std::move(store)) {}
  LocalServer server;

  StandinReply call(const std::string& method, const std::string& path, const std::string& query = "",
                    const std::string& body = "") {
    RecordedRequest r{method, path, query, {{"pos_id", "till-1"}}, body};
    auto reply = server.routes().dispatch(r, server.store());
    EXPECT_TRUE(reply.has_value()) << method << " " << path;
    return reply.value_or(StandinReply::text("no route", 404));
  }
  Json ok(const std::string& method, const std::string& path, const std::string& query = "",
          const std::string& body = "") {
    const StandinReply reply = call(method, path, query, body);
    EXPECT_EQ(reply.status / 100, 2) << method << " " << path << ": " << reply.body;
    return reply.body.empty() ? Json() : Json::parse(reply.body);
  }
  // $5.95 + $7.50 with 8.25 % tax: $14.56.
  Json order() {
    ok("POST", "/api/order", "order_type=dine_in&staff=Mia&table_name=T1");
    ok("POST", "/v2/details", "", R"({"itemId":1001,"quantity":1,"seat":1})");
    return ok("POST", "/v2/details", "", R"({"itemId":1002,"quantity":1,"seat":1})");
  }
  Json stored(const std::string& id) { return server.store().table("orders")[id]; }
};

std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

long cents(const Json& amount) { return std::lround(amount.get<double>() * 100); }

long sumOf(const Json& checks, const char* key) {
  long sum = 0;
  for (const auto& check : checks) sum += cents(check[key]);
  return sum;
}

std::vector<std::string> lineIds(const Json& order) {
  std::vector<std::string> ids;
  for (const auto& seat : order["seatList"])
    for (const auto& line : seat["detailsList"]) ids.push_back(line["id"]);
  return ids;
}

TEST(StandinSplit, ChecksAreTheirShareAndAddUpToTheOrder) {
  struct Case {
    const char* path;
    std::string body;
    std::vector<long> totals;  // cents
  };
  const std::vector<Case> cases = {
      {"/v2/order/split/evenly", R"({"splitCount":2})", {728, 728}},
      {"/v2/order/split/custom", "[5.00, 9.56]", {500, 956}},
      {"/v2/order/split/evenly", R"({"splitCount":3})", {485, 486, 485}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (" " + c.body));
    Till till;
    const Json whole = till.order();
    ASSERT_EQ(cents(whole["totalAmount"]), 1456);
    const Json checks = till.ok("POST", c.path, "", c.body);
    ASSERT_EQ(checks.size(), c.totals.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
      EXPECT_EQ(cents(checks[i]["totalAmount"]), c.totals[i]) << i;
      EXPECT_EQ(cents(checks[i]["balanceAmount"]), c.totals[i]) << i;
      EXPECT_EQ(checks[i]["orderGroupID"], whole["id"]);
      EXPECT_EQ(checks[i]["orderGroupSequenceNumber"], std::int64_t(i + 1));
    }
    for (const char* key : {"totalAmount", "subtotalAmount", "totalTaxAmount"})
      EXPECT_EQ(sumOf(checks, key), cents(whole[key])) << key;
    // Each line's shares add up to the line.
    for (std::size_t l = 0; l < 2; ++l) {
      long line = 0;
      for (const auto& check : checks) line += cents(check["seatList"][0]["detailsList"][l]["totalAmount"]);
      EXPECT_EQ(line, cents(whole["seatList"][0]["detailsList"][l]["totalAmount"]));
    }
    // The group as the payment page reads it.
    EXPECT_EQ(till.ok("GET", "/v2/order/split/" + whole["id"].get<std::string>()).size(), c.totals.size());
  }
}

TEST(StandinSplit, LineDiscountsTipsAndAnOrderDiscountAreSharedToTheCent) {
  Till till;
  const Json first = till.order();
  const std::string lineId = first["seatList"][0]["detailsList"][0]["id"];
  till.ok("POST", "/api/details/discount", "detail_id=" + lineId + "&discount_name=Off&discount_type=amount&value=1");
  till.ok("POST", "/api/order/discount", "discount_name=Ten&discount_type=percent&value=0.1");
  const Json whole = till.ok("POST", "/api/order/tips", "tips=2.03");
  const Json checks = till.ok("POST", "/v2/order/split/evenly", "", R"({"splitCount":3})");
  for (const char* key : {"totalAmount", "totalTaxAmount", "totalDiscountAmount"})
    EXPECT_EQ(sumOf(checks, key), cents(whole[key])) << key;
}

TEST(StandinSplit, JoiningTheGroupBackRestoresTheOrderEachLineOnce) {
  struct Case {
    const char* split;
    std::string body;
    bool undo;  // the payment page's undo, else the combine of the order page
  };
  const std::vector<Case> cases = {
      {"/v2/order/split/evenly", R"({"splitCount":2})", true},
      {"/v2/order/split/evenly", R"({"splitCount":2})", false},
      {"/v2/order/split/custom", "[5.00, 9.56]", true},
      {"/v2/order/split/custom", "[5.00, 9.56]", false},
      {"/v2/order/split/seat", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.split + (" " + c.body) + (c.undo ? " undo" : " combine"));
    Till till;
    Json whole = till.order();
    if (std::string(c.split) == "/v2/order/split/seat") {
      const std::string second = whole["seatList"][0]["detailsList"][1]["id"];
      whole = till.ok("PATCH", "/v2/order/update/seats", "", R"([{"itemID":")" + second + R"(","seat":2}])");
    }
    const Json checks = till.ok("POST", c.split, "", c.body);
    Json ids = Json::array();
    for (const auto& check : checks) ids.push_back(check["id"]);
    Json back;
    if (c.undo) {
      back = till.ok("POST", "/api/Order/combine", "", ids.dump());
    } else {
      till.ok("GET", "/api/order/lock/" + ids[0].get<std::string>());
      till.ok("POST", "/v2/order/combine", "", Json{{"orderIds", ids}, {"combinedBy", "Mia"}, {"authorizedBy", "Mia"}}.dump());
      back = till.stored(ids[0]);
      for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(till.stored(ids[i])["orderStatus"], "combined");
    }
    EXPECT_EQ(back["id"], whole["id"]);
    EXPECT_EQ(cents(back["totalAmount"]), 1456);
    EXPECT_EQ(lineIds(back), lineIds(whole));
    EXPECT_TRUE(back["orderGroupID"].is_null());
    for (const auto& seat : back["seatList"])
      for (const auto& line : seat["detailsList"]) {
        EXPECT_FALSE(line.contains("splitRatio"));
        EXPECT_EQ(line["quantity"], 1);
      }
  }
}

TEST(StandinSplit, AnItemSplitOfUnitsFoldsBackOnUndo) {
  Till till;
  till.ok("POST", "/api/order", "order_type=dine_in");
  const Json two = till.ok("POST", "/v2/details", "", R"({"itemId":1001,"quantity":2,"seat":1})");
  const Json units = till.ok("POST", "/v2/order/unmerge-items");
  const auto ids = lineIds(units);
  ASSERT_EQ(ids.size(), 2u);
  const Json checks =
      till.ok("POST", "/v2/order/split/item", "", Json{{"splits", {{ids[0]}, {ids[1]}}}}.dump());
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(sumOf(checks, "totalAmount"), cents(two["totalAmount"]));
  const Json back = till.ok("POST", "/api/Order/combine", "", Json{checks[0]["id"], checks[1]["id"]}.dump());
  EXPECT_EQ(lineIds(back), lineIds(two));
  EXPECT_EQ(back["seatList"][0]["detailsList"][0]["quantity"], 2);
  EXPECT_EQ(cents(back["totalAmount"]), cents(two["totalAmount"]));
}

TEST(StandinOrders, AVoidReadsBackInTheRecordsWord) {
  Till till;
  const Json order = till.order();
  const std::string id = order["id"];
  till.ok("POST", "/api/order/void", "order_id=" + id + "&void_by=Mia&void_reason=Wrong%20table");
  EXPECT_EQ(till.ok("GET", "/api/order/" + id)["orderStatus"], "void");
  EXPECT_EQ(till.stored(id)["voidReason"], "Wrong table");
  // So it is listed among the hour's orders, where the Void filter keeps it.
  const DateTime now = DateTime::nowLocal();
  const Json listed = till.ok("GET", "/api/order/date",
                              "start=" + encoded(now.addSeconds(-3600).toString()) +
                                  "&end=" + encoded(now.addSeconds(3600).toString()) + "&search=");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], id);
  EXPECT_EQ(listed[0]["orderStatus"], "void");
}

// Ordered by seat, the order has the shared seat and one per guest, its
// lines where they were; a seat split then makes one check per seat that
// holds a line.
TEST(StandinOrders, AnOrderBySeatHasTheSharedSeatAndOnePerGuest) {
  Till till;
  till.ok("POST", "/api/order", "order_type=dine_in&staff=Mia&table_name=T6&guests=2");
  const Json first = till.ok("POST", "/v2/details", "", R"({"itemId":1001,"quantity":1,"seat":0})");
  const Json bySeat = till.ok("POST", "/v2/order/order-by-seat");
  std::vector<std::int64_t> seats;
  for (const auto& seat : bySeat["seatList"]) seats.push_back(seat["seat"]);
  EXPECT_EQ(seats, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(lineIds(bySeat), lineIds(first));
  EXPECT_EQ(bySeat["seatList"][0]["detailsList"].size(), 1u);
  EXPECT_EQ(till.ok("POST", "/v2/order/order-by-seat")["seatList"].size(), 3u);  // once is enough

  till.ok("POST", "/v2/details", "", R"({"itemId":1002,"quantity":1,"seat":2})");
  const Json checks = till.ok("POST", "/v2/order/split/seat");
  ASSERT_TRUE(checks.is_array());
  EXPECT_EQ(checks.size(), 2u);
}

// A line given a delay waits for its time under the whole-order sends (the
// others go now); a line picked by id goes now; once its time has come the
// next send takes it.
TEST(StandinOrders, ADelayedLineWaitsForItsTimeUnlessPickedByName) {
  struct Case {
    const char* path;
    bool picked;
  };
  const Case cases[] = {{"/v2/details/send/new", false},
                        {"/api/details/send/all", false},
                        {"/v2/details/send/unsent", false},
                        {"/api/details/send", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Till till;
    const Json order = till.order();
    const std::string id = order["id"];
    const std::string later = order["seatList"][0]["detailsList"][0]["id"];
    const std::string now = order["seatList"][0]["detailsList"][1]["id"];
    const Json delayed = till.ok("POST", "/v2/details/delay-send", "",
                                 Json::array({{{"delayTime", 10}, {"delayType", nullptr}, {"detailId", later},
                                               {"quantity", 1}, {"name", "Spring Rolls"}, {"isDirty", true}}})
                                     .dump());
    const std::string due = delayed["seatList"][0]["detailsList"][0]["sendTime"];
    const Json sent = till.ok("POST", c.path, "", c.picked ? Json::array({later}).dump() : "");
    const Json& lines = sent["seatList"][0]["detailsList"];
    EXPECT_EQ(lines[0]["sendStatus"], c.picked ? "sent" : "new");
    if (c.picked) continue;
    EXPECT_EQ(lines[0]["sendTime"], due);
    EXPECT_EQ(lines[1]["sendStatus"], "sent") << now;

    // Its time has come: the next send takes it.
    till.server.store().table("orders")[id]["seatList"][0]["detailsList"][0]["sendTime"] =
        DateTime::nowLocal().addSeconds(-1).toIso();
    EXPECT_EQ(till.ok("POST", c.path)["seatList"][0]["detailsList"][0]["sendStatus"], "sent");
  }
}

// The orders of a time range are those made from its start to before its
// end, narrowed by the search on the number, the customer's name or phone;
// the status and type are left to the terminal.
TEST(StandinOrders, TheOrdersOfADateRangeAreThoseMadeInItThatMatchTheSearch) {
  Till till;
  const struct {
    const char* id;
    const char* created;
    const char* name;
    const char* phone;
    const char* status;
  } made[] = {{"a", "2024-05-06T09:00:00.000", "Ada Lane", "555-0101", "open"},
              {"b", "2024-05-06T21:30:00.000", "Bo Chen", "555-0199", "void"},
              {"c", "2024-05-07T08:00:00.000", "Ada Park", "555-0150", "paid"}};
  for (const auto& m : made)
    till.server.store().table("orders")[m.id] = {{"id", m.id},           {"orderNumber", std::string("1") + m.id},
                                                 {"created", m.created}, {"customerName", m.name},
                                                 {"customerPhone", m.phone}, {"orderStatus", m.status}};
  const struct {
    std::string query;
    std::vector<std::string> ids;
  } cases[] = {
      {"start=2024-05-06%2000:00:00.000&end=2024-05-06%2023:59:59.999&search=", {"a", "b"}},
      {"start=2024-05-06%2000:00:00.000&end=2024-05-06%2021:30:00.000&search=", {"a"}},
      {"start=2024-05-06T21:30:00.000&end=2024-05-08T00:00:00.000&search=", {"b", "c"}},
      {"start=2024-05-06&end=2024-05-08&search=ada", {"a", "c"}},
      {"start=2024-05-06&end=2024-05-08&search=0199", {"b"}},
      {"start=2024-05-06&end=2024-05-08&search=1c", {"c"}},
      {"start=2024-05-07%2009:00:00.000&end=2024-05-08&search=", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    std::vector<std::string> ids;
    for (const auto& o : till.ok("GET", "/api/order/date", c.query)) ids.push_back(o["id"]);
    EXPECT_EQ(ids, c.ids);
  }
  EXPECT_EQ(till.call("GET", "/api/order/date", "search=ada").status, 400);
  EXPECT_EQ(till.call("GET", "/api/order/date", "start=soon&end=2024-05-08&search=").status, 400);
}

// The sample restaurant's card tenders are card sales the server holds: one
// each, of the tender's amount, filed under the order's number.
TEST(StandinPayments, TheSampleOrdersCardTendersAreItsCardSales) {
  LocalServer server(LocalStore::sample());
  int tenders = 0;
  for (const auto& [id, order] : server.store().table("orders").items()) {
    for (const auto& p : order["paymentList"]) {
      if (p.value("paymentType", "") != "credit") continue;
      ++tenders;
      int sales = 0;
      for (const auto& t : server.store().table("ccTransactions")) {
        if (t.value("POSReferenceNumber", Json()) != p.value("posReferenceNumber", Json())) continue;
        ++sales;
        EXPECT_EQ(t["orderID"], id);
        EXPECT_EQ(t["invoiceNumber"], order["orderNumber"]);
        // A paid order's sale stands (its tip maybe waiting to go to the
        // terminal); a void order's card was voided or refunded.
        if (order["orderStatus"] == "void")
          EXPECT_TRUE(t["status"] == "Void" || (t["status"] == "Approved" && t.value("isReturned", false))) << t;
        else
          EXPECT_TRUE(t["status"] == "Approved" || t["status"] == "Pending Adjust") << t;
        EXPECT_EQ(cents(t["totalAmount"]), cents(p["paidAmount"]));
        EXPECT_EQ(cents(t["saleAmount"]) + cents(t["tipAmount"]), cents(t["totalAmount"]));
      }
      EXPECT_EQ(sales, 1) << id;
    }
  }
  EXPECT_GE(tenders, 3);
}

// A day's card transactions are its card payments: each sale a card tender
// of an order or card order in the store, of the tender's amount and tip, and
// the sales the cards still hold add up to what the day's cards paid, to the
// cent. A card taken through the routes, and its tip adjusted afterwards,
// keep them so.
TEST(StandinPayments, TheDaysCardTransactionsAreTheDaysCardPayments) {
  Till till(LocalStore::sample());
  const Json order = till.order();
  ASSERT_EQ(cents(till.ok("POST", "/api/order/tips", "tips=2.5")["totalAmount"]), 1706);
  const Json paid = till.ok("POST", "/v2/payment/credit-card", "",
                            R"({"POSReferenceNumber":"T-77","saleAmount":14.56,"tipAmount":2.5,"totalAmount":17.06,
                                "cardType":"Visa","cardNum":"1234","authCode":"OK1","creditTerminalType":"pax"})");
  EXPECT_EQ(paid["orderStatus"], "paid");

  // The last hours, which hold the sample's sales of today.
  const DateTime from = DateTime::nowLocal().addSeconds(-7 * 3600);
  const DateTime to = DateTime::nowLocal().addSeconds(3600);
  const auto inDay = [&](const Json& time) {
    const auto at = time.is_string() ? DateTime::parseIso(time.get<std::string>()) : std::nullopt;
    return at && !(*at < from) && *at < to;
  };
  const auto agree = [&](const std::string& step) {
    SCOPED_TRACE(step);
    struct Tender {
      long total;
      long tip;
      Json orderId;
    };
    std::map<std::string, Tender> tenders;
    long cardsPaid = 0;
    const auto tendersOf = [&](const std::string& id, const Json& o) {
      for (const auto& p : o.value("paymentList", Json::array())) {
        if (p.value("paymentType", "") != "credit" || !inDay(p.value("paymentTime", Json()))) continue;
        tenders[p.value("posReferenceNumber", "")] = {cents(p["paidAmount"]), cents(p.value("tipsAmount", Json(0.0))),
                                                      Json(id)};
        if (o.value("orderStatus", "") != "void") cardsPaid += cents(p["paidAmount"]);
      }
    };
    for (const auto& [id, o] : till.server.store().table("orders").items()) tendersOf(id, o);
    for (const auto& o : till.server.store().table("cardOrders")) tendersOf(o["id"].get<std::string>(), o);

    const Json report = till.ok("GET", "/api/creditcard/transactions/date",
                                "start=" + encoded(from.toIso()) + "&end=" + encoded(to.toIso()));
    long held = 0;
    std::size_t sales = 0;
    for (const auto& t : report) {
      const std::string reference = t["POSReferenceNumber"];
      SCOPED_TRACE(reference);
      EXPECT_EQ(cents(t["saleAmount"]) + cents(t["tipAmount"]), cents(t["totalAmount"]));
      if (t["status"] == "Refund") {
        // The refund of a sale of the day, which reads as returned.
        bool refunded = false;
        for (const auto& sale : report)
          refunded = refunded || (sale.value("isReturned", false) && sale["orderID"] == t["orderID"] &&
                                  cents(sale["totalAmount"]) == cents(t["totalAmount"]));
        EXPECT_TRUE(refunded);
        continue;
      }
      ++sales;
      const auto tender = tenders.find(reference);
      if (tender == tenders.end()) {
        ADD_FAILURE() << "a sale no card paid";
        continue;
      }
      EXPECT_EQ(t["orderID"], tender->second.orderId);
      EXPECT_EQ(cents(t["totalAmount"]), tender->second.total);
      EXPECT_EQ(cents(t["tipAmount"]), tender->second.tip);
      if (t["status"] != "Void" && !t.value("isReturned", false)) held += cents(t["totalAmount"]);
    }
    EXPECT_EQ(sales, tenders.size());
    EXPECT_EQ(held, cardsPaid);
    return report;
  };
  const auto find = [](const Json& report, const char* reference) {
    for (const auto& t : report)
      if (t["POSReferenceNumber"] == reference) return t;
    return Json();
  };

  const Json taken = find(agree("paid"), "T-77");
  ASSERT_TRUE(taken.is_object());
  EXPECT_EQ(taken["orderID"], order["id"]);
  EXPECT_EQ(cents(taken["totalAmount"]), 1706);
  EXPECT_EQ(cents(taken["tipAmount"]), 250);
  EXPECT_EQ(taken["status"], "Approved");
  // The sample's day holds every kind of sale the page shows.
  std::set<std::string> statuses;
  for (const auto& t : agree("sample")) statuses.insert(t["status"].get<std::string>());
  EXPECT_EQ(statuses, (std::set<std::string>{"Approved", "Pending Adjust", "Void", "Refund"}));

  till.ok("POST", "/api/creditcard/tip/adjust", "transaction_id=T-77&tip=3.25");
  const Json adjusted = find(agree("tip adjusted"), "T-77");
  EXPECT_EQ(cents(adjusted["totalAmount"]), 1781);
  EXPECT_EQ(adjusted["status"], "Pending Adjust");
  const Json back = till.ok("GET", "/api/order/" + order["id"].get<std::string>());
  EXPECT_EQ(cents(back["tipsAmount"]), 325);
  EXPECT_EQ(cents(back["totalAmount"]), 1781);
  EXPECT_EQ(cents(back["balanceAmount"]), 0);
}

// With no close-out recorded the period began with the first order the
// store holds; a close-out then starts the next one.
TEST(StandinReports, TheLastCloseOutIsTheFirstOrdersTimeUntilOneIsRecorded) {
  Till till;
  till.order();
  std::optional<DateTime> made;
  for (const auto& [id, order] : till.server.store().table("orders").items()) {
    const auto at = DateTime::parseIso(order["created"].get<std::string>());
    ASSERT_TRUE(at) << id;
    if (!made || *at < *made) made = at;
  }
  const Json first = till.ok("GET", "/api/report/last-closeout-time");
  ASSERT_TRUE(made);
  EXPECT_EQ(DateTime::parseIso(first.get<std::string>())->toUtc().toIso(), made->toUtc().toIso());
  till.order();
  EXPECT_EQ(till.ok("GET", "/api/report/last-closeout-time"), first);
  till.ok("POST", "/api/report/last-closeout-time");
  EXPECT_FALSE(*DateTime::parseIso(till.ok("GET", "/api/report/last-closeout-time").get<std::string>()) <
               *DateTime::parseIso(first.get<std::string>()));
}

// The back office's day: the summary lists the order store's orders, a split
// group as one row over its checks, and its sums are the day's tenders.
TEST(StandinReports, TheSummaryAndTheCloseOutAddUpTheDaysOrdersAndTenders) {
  Till till;
  const DateTime now = DateTime::nowLocal().date().addSeconds(15 * 3600);
  seedBackOffice(till.server.store(), now);
  // And a to-go check of $14.56 paid with $20.00 cash: $5.44 change.
  till.ok("POST", "/api/order", "order_type=to_go&staff=Mia");
  till.ok("POST", "/v2/details", "", R"({"itemId":1001,"quantity":1,"seat":1})");
  till.ok("POST", "/v2/details", "", R"({"itemId":1002,"quantity":1,"seat":1})");
  EXPECT_EQ(cents(till.ok("POST", "/v2/payment/cash", "paid_amount=20")["changeAmount"]), 544);
  const std::string from = till.ok("GET", "/api/report/last-closeout-time").get<std::string>();
  const std::string to = now.addSeconds(DateTime::kDaySeconds).toString();
  const Json rows = till.ok("GET", "/api/report/summary/orders",
                            "start_time=" + encoded(from) + "&end_time=" + encoded(to));
  long tendered = 0;
  long cash = 0;
  long change = 0;
  long taxes = 0;
  for (const auto& [id, order] : till.server.store().table("orders").items()) {
    for (const auto& p : order["paymentList"]) {
      tendered += cents(p["paidAmount"]);
      if (p["paymentType"] == "cash") cash += cents(p["paidAmount"]);
    }
    if (order.contains("changeAmount")) change += cents(order["changeAmount"]);
    taxes += cents(order["totalTaxAmount"]);
    // Every listed order is one the order routes can open.
    EXPECT_EQ(till.call("GET", "/api/order/" + id).status, 200);
  }
  long paid = 0;
  long tax = 0;
  int checks = 0;
  for (const auto& row : rows) {
    paid += cents(row["paid"]);
    tax += cents(row["tax"]);
    checks += row["orders"].is_array() ? int(row["orders"].size()) : 1;
    EXPECT_EQ(cents(row["total"]), cents(row["subtotal"]) + cents(row["tax"]) + cents(row["tip"])) << row.dump();
    if (!row["orders"].is_array()) continue;
    long parts = 0;
    for (const auto& part : row["orders"]) parts += cents(part["total"]);
    EXPECT_EQ(parts, cents(row["total"]));
  }
  EXPECT_EQ(checks, int(till.server.store().table("orders").size()));
  EXPECT_EQ(paid, tendered);
  EXPECT_EQ(tax, taxes);
  // The store's 8.25 % on an $18.50 check.
  for (const auto& row : rows)
    if (row["orderNumber"] == "10") EXPECT_EQ(cents(row["tax"]), 153);

  const Json report = till.ok("GET", "/api/report/closeout",
                              "start=" + encoded(from) + "&end=" + encoded(to) +
                                  "&closeout_by=Mia");
  // The close-out counts what the tenders left: the change given in cash
  // off the cash, the change left on the gift card off the card.
  EXPECT_EQ(cents(report["paidAmount"]), tendered - change);
  long byType = 0;
  for (const auto& t : report["payments"]) {
    byType += cents(t["amount"]);
    if (t["paymentType"] == "cash") EXPECT_EQ(cents(t["amount"]), cash - 544);
  }
  EXPECT_EQ(byType, tendered - change);
  EXPECT_EQ(report["voidCount"], 1);

  // The print service draws the report it is handed: a line per figure and
  // per tender, in ink.
  const auto picture = [&](const Json& r) {
    const Json reply = till.ok("POST", "/api/print/closeout/image", "", r.dump());
    return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(reply["data"].get<std::string>())));
  };
  const QImage drawn = picture(report);
  ASSERT_FALSE(drawn.isNull());
  int inked = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) inked += qGray(drawn.pixel(x, y)) < 128;
  EXPECT_GT(inked, 200);
  Json more = report;
  more["payments"].push_back({{"paymentType", "gift card"}, {"count", 1}, {"amount", 5.0}});
  EXPECT_GT(picture(more).height(), drawn.height());
}

}  // namespace
}  // namespace kelth::standin

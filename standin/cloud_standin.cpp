#include "standin/cloud_standin.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cctype>

#include "core/date_time.h"
#include "standin/http_exchange.h"

namespace kelth::standin {

namespace {

// The cloud's reply; `code` is the number 0 or the text "0" as each route's
// real counterpart sends it.
StandinReply reply(const Json& code, const std::string& message, const Json& data = nullptr, int status = 200) {
  // All three keys are present in the body: without data the reply carries an explicit null, which
  // is how the lookups below say "not found" while the code stays 0.
  Json body = Json::object();
  body["code"] = code;
  body["message"] = message;
  body["data"] = data;
  return StandinReply::json(body, status);
}
StandinReply ok(const Json& data = nullptr) { return reply(0, "success", data); }
StandinReply textOk() { return reply("0", "success"); }
// A refusal with HTTP status 200: a client that looks at the status alone takes it for a success.
// Gift card, reward transaction and house account writes use this text form; the other routes use
// the number.
StandinReply textRefused(const std::string& message) { return reply("1", message); }

// Whether a gift card's history holds a payment with it (type 3).
bool spentFrom(const std::vector<Json>& history) {
  // Type 5 also takes money off a card (see adjust-multi) but does not count as a payment here. A
  // row without a type reads as 0 and is passed over.
  for (const Json& h : history)
    if (h.value("tranType", std::int64_t(0)) == 3) return true;
  return false;
}

std::string text(const Json& object, const char* key) {
  // Missing keys, values that are not text and objects that are no objects all read as an empty
  // string, so callers need no checks of their own. An id sent as a number therefore reads as
  // empty.
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string lower(std::string s) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::string lettersAndDigits(const std::string& s) {
  // For example, "cu-sample-1" becomes "cusample1". Case is kept.
  std::string out;
  for (unsigned char c : s)
    if (std::isalnum(c)) out.push_back(char(c));
  return out;
}

std::vector<std::string> phonesOf(const Json& customer) {
  std::vector<std::string> out;
  const auto it = customer.find("phoneNumbers");
  // A customer without a phone list has no phones; entries whose phone is missing or empty are
  // left out, so a search cannot hit an empty number.
  if (it == customer.end() || !it->is_array()) return out;
  for (const Json& p : *it) {
    if (const std::string phone = text(p, "phone"); !phone.empty()) out.push_back(phone);
  }
  return out;
}

// A search term names a customer by id, e-mail, card id or one of its phones.
bool names(const Json& customer, const std::string& term, bool withPhone = true) {
  // text() gives an empty string for a missing field, so without this line an empty term would
  // match a customer who has no e-mail or card id.
  if (term.empty()) return false;
  // Id and card id must match exactly; the e-mail below is compared without regard to case.
  if (text(customer, "id") == term || text(customer, "vipCardID") == term) return true;
  if (lower(text(customer, "email")) == lower(term)) return true;
  if (!withPhone) return false;
  const auto phones = phonesOf(customer);
  return std::find(phones.begin(), phones.end(), term) != phones.end();
}

std::optional<std::int64_t> micros(const std::optional<std::string>& isoText) {
  // An absent time and an unreadable one end alike, as no value. For a filter bound that means the
  // range is open at that end.
  if (!isoText) return std::nullopt;
  const auto d = DateTime::parseIso(*isoText);
  if (!d) return std::nullopt;
  return d->microsSinceEpoch();
}

// Whether a row's date text falls in [from, to); rows without a readable date
// always do.
bool within(const Json& row, const char* key, std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
  const auto at = micros(text(row, key));
  if (!at) return true;
  // The start counts and the end does not: with a range from March 2 to March 3, a row at midnight
  // on March 2 is in and one at midnight on March 3 is out.
  return (!from || *at >= *from) && (!to || *at < *to);
}

Json parsedBody(const RecordedRequest& r) {
  try {
    return r.json();
  } catch (const Json::exception&) {
    // The routes that call this test for an array or an object before they read fields, and null
    // fails both tests, so a broken body ends in their ordinary refusal.
    return Json();  // null: not JSON
  }
}

// A refused customer save: code 1, with the message or without any.
StandinReply refusedSave(const std::optional<std::string>& message) {
  // The message key is left out altogether when there is no message, which a client may read
  // differently from an empty one.
  Json body{{"code", 1}, {"data", nullptr}};
  if (message) body["message"] = *message;
  return StandinReply::json(body, 200);
}

std::string companyHeader(const RecordedRequest& r) { return r.header("company_id").value_or(""); }

// The cloud's sort codes of a reward ledger: 1 time, 2 type, 3 branch, each
// ascending (entries of one key keep the order they were made in).
void sortLedger(std::vector<Json>& rows, const std::string& sortBy) {
  const auto timeOf = [](const Json& t) {
    // Times are compared as text. That gives time order as long as the rows use the same ISO form,
    // since its fields run from year down to fraction at fixed widths.
    const std::string at = text(t, "creationDateTime");
    return at.empty() ? text(t, "creationDate") : at;
  };
  // With another code, or none, the rows keep the order in which they were added.
  if (sortBy == "2") {
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
      return a.value("activityTypeID", 0) < b.value("activityTypeID", 0);
    });
  } else if (sortBy == "3") {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& a, const Json& b) { return text(a, "branchName") < text(b, "branchName"); });
  } else if (sortBy == "1") {
    std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) { return timeOf(a) < timeOf(b); });
  }
}

}  // namespace

// The route lambdas capture this object and look into its maps at request time, so records added
// later are seen without registering routes again.
CloudStandin::CloudStandin(QObject* parent) : QAbstractHttpServer(parent) { addRoutes(); }

quint16 CloudStandin::listen(quint16 port) {
  // Port 0 lets the system choose a free port, and the one really bound is kept for baseUrl(). A
  // failed listen gives 0.
  m_port = QAbstractHttpServer::listen(QHostAddress::LocalHost, port);
  return m_port;
}

void CloudStandin::useTls(const QSslCertificate& certificate, const QSslKey& key) {
  // Qt applies this setup at the next listen, so it must come first. The flag only makes baseUrl()
  // say https.
  sslSetup(certificate, key);
  m_tls = true;
}

QString CloudStandin::baseUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

void CloudStandin::setThemeSetting(const std::string& companyId, const std::string& branchId,
                                   const ThemeSetting& setting) {
  m_themes[{companyId, branchId}] = setting;
}

void CloudStandin::failThemeWith(int status, std::string body) { m_themeFault = {{status, std::move(body)}}; }

void CloudStandin::failWith(int status, std::string body, std::string contentType) {
  // Stays in force until clearFault() and covers all paths but those under /zavik-service/, which
  // have a fault of their own.
  m_fault = StandinReply{status, std::move(body), std::move(contentType)};
}

void CloudStandin::failPathWith(std::string path, int status, std::string body) {
  // The path must match the request's path in full, and the method plays no part: a fault on a
  // customer's path hits both its GET and its PUT.
  m_pathFaults[std::move(path)] = StandinReply{status, std::move(body), "application/json"};
}

void CloudStandin::clearFault() {
  m_fault.reset();
  m_pathFaults.clear();
}

void CloudStandin::refuseConnections() {
  // Closing the listeners stops new connections; sockets already accepted are not closed by this.
  // m_port keeps its value, so baseUrl() still names the address that now refuses.
  for (QTcpServer* server : servers()) server->close();
}

void CloudStandin::addCustomer(Json customer) {
  // The id is read before the record is moved away. A record with a known id replaces the old one,
  // and one without an id is filed under the empty string.
  const std::string id = text(customer, "id");
  m_customers[id] = std::move(customer);
}

void CloudStandin::refuseCustomerSaves(std::optional<std::string> message) { m_saveRefusal = std::move(message); }

std::optional<Json> CloudStandin::customer(const std::string& id) const {
  const auto it = m_customers.find(id);
  if (it == m_customers.end()) return std::nullopt;
  return it->second;
}

void CloudStandin::addGiftCard(Json card, std::vector<Json> history) {
  // The key holds copies of both texts, made before the card is moved into the entry. The same
  // number under another company is another card, and adding a known pair replaces its balance and
  // history.
  const std::pair key{text(card, "companyID"), text(card, "cardNumber")};
  m_giftCards[key] = {std::move(card), std::move(history)};
}

std::optional<Json> CloudStandin::giftCard(const std::string& companyId, const std::string& cardNumber) const {
  const auto it = m_giftCards.find({companyId, cardNumber});
  if (it == m_giftCards.end()) return std::nullopt;
  return it->second.card;
}

void CloudStandin::addLoyaltyMember(Json customer) {
  // Members are kept apart from m_customers: the loyalty search reads this map and the customer
  // routes read the other, so a change to one does not show in the other.
  const std::string id = text(customer, "id");
  m_members[id] = std::move(customer);
}

void CloudStandin::addRewardCustomer(Json info) {
  // The id's key differs by record and its spelling matters: "id" for customers and members,
  // "customerID" here, "customerId" for house accounts. A wrong one reads as empty and files the
  // record under the empty string.
  const std::string id = text(info, "customerID");
  m_rewardCustomers[id] = std::move(info);
}

std::optional<Json> CloudStandin::rewardCustomer(const std::string& customerId) const {
  const auto it = m_rewardCustomers.find(customerId);
  if (it == m_rewardCustomers.end()) return std::nullopt;
  return it->second;
}

void CloudStandin::setRewardSetting(const std::string& companyId, Json setting) {
  m_rewardSettings[companyId] = std::move(setting);
}

void CloudStandin::addHouseAccount(Json account, std::vector<Json> history) {
  const std::string id = text(account, "customerId");
  m_houseAccounts[id] = {std::move(account), std::move(history)};
}

void CloudStandin::setCertificates(const std::string& companyId, std::vector<Json> certificates) {
  m_certificates[companyId] = std::move(certificates);
}

void CloudStandin::addRoutes() {
  RouteTable& r = m_routes;

  // ---- the online-order service's promotion availability: a bare boolean
  r.add("GET", "/online-order/promotion/codeAvailable/{company}/{branch}", [this](const RouteContext& c) {
    const auto it = m_promoCodes.find({c.params.at("company"), c.params.at("branch")});
    // A company and branch that were not set count as not available.
    return StandinReply::json(it != m_promoCodes.end() && it->second);
  });

  // ---- gift cards: writes answer the text code
  r.add("GET", "/api/v1/gift-cards/{company}/{card}", [this](const RouteContext& c) {
    // An unknown card is code 0 with null data, not an error.
    const auto card = giftCard(c.params.at("company"), c.params.at("card"));
    return card ? ok(*card) : ok();
  });
  r.add("GET", "/api/v1/gift-cards/{company}/{card}/tran-history", [this](const RouteContext& c) {
    const auto it = m_giftCards.find({c.params.at("company"), c.params.at("card")});
    if (it == m_giftCards.end()) return ok(Json::array());
    // A limit that is no number makes stoul throw; answer() turns that into a 400. Rows come in
    // stored order, so the limit keeps the first ones added.
    const std::size_t limit = std::stoul(c.request.queryValue("limit").value_or("100"));
    Json rows = Json::array();
    for (const Json& h : it->second.history) {
      if (rows.size() >= limit) break;
      rows.push_back(h);
    }
    return ok(rows);
  });
  r.add("POST", "/api/v1/gift-cards/purchase-multi", [this](const RouteContext& c) {
    const Json list = parsedBody(c.request);
    if (!list.is_array()) return textRefused("a list of cards is required");
    // The whole list is checked before a card is stored, so a single card that already exists
    // refuses the request and leaves the others unmade.
    for (const Json& t : list) {
      if (m_giftCards.count({text(t, "companyId"), text(t, "cardNumber")})) return textRefused("Gift card already exists");
    }
    for (const Json& t : list) {
      const double amount = t.value("amt", 0.0);
      Json card = {{"cardNumber", text(t, "cardNumber")}, {"companyID", text(t, "companyId")},
                   {"balance", amount}, {"issuedBy", t.value("issueBy", 0)}, {"issuedDate", t.value("tranDate", Json())}};
      // The purchase becomes the card's first history row, type 1, with the balance equal to the
      // amount paid.
      Json row = {{"branch", nullptr}, {"amt", amount}, {"balance", amount}, {"tranDate", t.value("tranDate", Json())},
                  {"tranType", 1}};
      addGiftCard(std::move(card), {std::move(row)});
    }
    return textOk();
  });
  r.add("PUT", "/api/v1/gift-cards/adjust-multi", [this](const RouteContext& c) {
    const Json list = parsedBody(c.request);
    if (!list.is_array()) return textRefused("a list of changes is required");
    // Again a full check before the first change, so an unknown card leaves every balance as it
    // was. It also means that the lookup below finds an entry and does not create an empty one.
    for (const Json& t : list) {
      if (!m_giftCards.count({text(t, "companyId"), text(t, "cardNumber")})) return textRefused("Gift card not found");
    }
    for (const Json& t : list) {
      auto& entry = m_giftCards[{text(t, "companyId"), text(t, "cardNumber")}];
      const double amount = t.value("amt", 0.0);
      const std::int64_t type = t.value("tranType", std::int64_t(0));
      // Types 3 and 5 take money off the card, the others put it on.
      const double before = entry.card.value("balance", 0.0);
      // A balance stops at zero: 10.00 less 15.00 with type 3 gives 0.00, while type 2 with the
      // same numbers gives 25.00.
      const double after = (type == 3 || type == 5) ? std::max(0.0, before - amount) : before + amount;
      entry.card["balance"] = after;
      // The row keeps the amount as it was sent, without a sign; its direction is told by the type
      // and by the balance after it.
      entry.history.push_back({{"branch", nullptr}, {"amt", amount}, {"balance", after},
                               {"tranDate", t.value("tranDate", Json())}, {"tranType", type}});
    }
    return textOk();
  });
  r.add("POST", "/api/v1/gift-cards/delete-card", [this](const RouteContext& c) {
    const Json body = parsedBody(c.request);
    // This route's body spells its keys with a capital, "CompanyId" and "CardNumber", unlike the
    // two list routes above.
    const auto it = m_giftCards.find({text(body, "CompanyId"), text(body, "CardNumber")});
    if (it == m_giftCards.end()) return textRefused("Gift card not found");
    // A card something was paid with stays: its value is voided instead.
    if (spentFrom(it->second.history)) return textRefused("Gift card has been used");
    // The history goes with the card, so the same number can be bought again afterwards.
    m_giftCards.erase(it);
    return textOk();
  });

  // ---- loyalty
  r.add("GET", "/api/v1/reward-customer/find", [this](const RouteContext& c) {
    const std::string term = c.request.queryValue("searchTerm").value_or("");
    // Phones are searched only when the parameter is exactly "true"; without it the term must be
    // an id, an e-mail or a card id.
    const bool withPhone = c.request.queryValue("withPhone") == std::optional<std::string>("true");
    for (const auto& [id, member] : m_members) {
      if (names(member, term, withPhone)) return ok(member);
    }
    // The terminal sends a customer id with its dashes removed.
    for (const auto& [id, member] : m_members) {
      // A second pass, so that a full match on another member wins over a stripped id. Here
      // "cusample1" finds the member "cu-sample-1".
      if (!term.empty() && lettersAndDigits(id) == term) return ok(member);
    }
    return ok();
  });
  r.add("POST", "/api/v1/reward-transaction/multi", [this](const RouteContext& c) {
    const Json list = parsedBody(c.request);
    if (!list.is_array()) return textRefused("a list of transactions is required");
    // Each transaction is kept twice: in one list of everything received and in its customer's
    // ledger, which the GET below reads. Points and credit on the member records are not changed
    // by it.
    for (const Json& t : list) {
      m_rewardTransactions.push_back(t);
      m_ledgers[text(t, "customerID")].push_back(t);
    }
    return textOk();
  });
  r.add("GET", "/api/v1/reward-transaction", [this](const RouteContext& c) {
    const auto& q = c.request;
    // A copy, so sorting and reversing leave the stored ledger in the order it was written. An
    // unknown customer gives an empty list.
    std::vector<Json> rows = m_ledgers[q.queryValue("customer_id").value_or("")];
    sortLedger(rows, q.queryValue("sortBy").value_or(""));
    // Reversing after the sort also turns round rows with equal keys. By time, the sample rows
    // rt-3 and rt-4 share one time: ascending gives rt-3 before rt-4, descending the opposite.
    if (q.queryValue("ascending") == std::optional<std::string>("false")) std::reverse(rows.begin(), rows.end());
    const auto from = micros(q.queryValue("filterStartDate"));
    // The parameter's spelling, with a small "e" in "filterendDate", is part of the interface;
    // another spelling would leave the range open at its end.
    const auto to = micros(q.queryValue("filterendDate"));
    const std::size_t limit = std::stoul(q.queryValue("limit").value_or("50"));
    Json page = Json::array();
    for (const Json& t : rows) {
      // The date filter comes before the count, so rows outside the range do not use up the limit.
      if (page.size() < limit && within(t, "creationDate", from, to)) page.push_back(t);
    }
    // Count is the number of rows on this page, not the length of the ledger.
    return ok({{"Count", page.size()}, {"rewardTransactions", page}});
  });
  r.add("GET", "/api/v1/reward-setting", [this](const RouteContext& c) {
    // A company without a setting gets an empty list of rewards instead of null, so a client can
    // walk it without a check.
    const auto it = m_rewardSettings.find(companyHeader(c.request));
    return ok(it != m_rewardSettings.end() ? it->second : Json{{"rewardCredits", Json::array()}});
  });
  // The cloud service's enrolment: 204 on success, a reason otherwise.
  r.add("POST", "/api/v1/reward-customer", [this](const RouteContext& c) {
    const std::string id = c.request.queryValue("customer_id").value_or("");
    // Enrolment needs a stored customer who has no reward record yet; both refusals come back as
    // HTTP 200 with code 1.
    if (!m_customers.count(id)) return reply(1, "Customer not found");
    if (m_rewardCustomers.count(id)) return reply(1, "Customer is already a member");
    // A new member starts with no points and no credit. The record goes into m_rewardCustomers
    // alone, so the search at reward-customer/find does not know it.
    addRewardCustomer({{"customerID", id}, {"companyID", companyHeader(c.request)},
                       {"branchID", c.request.header("branch_id").value_or("")}, {"points", 0},
                       {"prepaidAmt", 0.0}, {"createDate", DateTime::nowUtc().toIso()}});
    return StandinReply::empty(204);
  });
  r.add("GET", "/api/v1/reward-customer/{id}", [this](const RouteContext& c) {
    const auto info = rewardCustomer(c.params.at("id"));
    return info ? ok(*info) : ok();
  });

  // ---- house accounts: writes answer the text code
  // The server matches the customer id as given, the account number without
  // regard to case, spaces or dashes, and a phone by its digits.
  const auto findAccount = [this](const std::string& term) -> HouseAccountEntry* {
    // With letters kept, "HA-0001" becomes "ha0001", so "ha 0001" finds the same account. With
    // digits only, "(555) 123-0001" becomes "5551230001".
    const auto keep = [](const std::string& t, bool digitsOnly) {
      std::string out;
      for (const unsigned char ch : t)
        if (std::isdigit(ch) || (!digitsOnly && std::isalpha(ch))) out.push_back(char(std::tolower(ch)));
      return out;
    };
    const std::string number = keep(term, false);
    const std::string digits = keep(term, true);
    for (auto& [id, entry] : m_houseAccounts) {
      // The test for an empty number matters: a term such as "--" is reduced to nothing and would
      // otherwise match an account that has no number.
      if (id == term || (!number.empty() && keep(text(entry.account, "houseAccountNumber"), false) == number))
        return &entry;
      const auto phones = entry.account.find("phones");
      // Fewer than seven digits are not taken for a phone. "HA-0001" leaves only "0001", so it is
      // compared as an account number and goes no further.
      if (digits.size() < 7 || phones == entry.account.end() || !phones->is_array()) continue;
      for (const auto& phone : *phones)
        if (phone.is_string() && keep(phone.get<std::string>(), true) == digits) return &entry;
    }
    return nullptr;
  };
  // findAccount is a local of addRoutes, so the lambdas hold it by value; a reference would dangle
  // once the constructor is done.
  r.add("GET", "/api/v1/house-account/pos", [findAccount](const RouteContext& c) {
    const auto* entry = findAccount(c.request.queryValue("searchTerm").value_or(""));
    return entry ? ok(entry->account) : ok();
  });
  r.add("POST", "/api/v1/house-account/pos/transactions", [this](const RouteContext& c) {
    const Json list = parsedBody(c.request);
    if (!list.is_array()) return textRefused("a list of transactions is required");
    // The transactions are recorded and no more: the account's balance and the history served
    // below stay as they were.
    for (const Json& t : list) m_houseAccountTransactions.push_back(t);
    return textOk();
  });
  r.add("GET", "/api/v1/house-account/pos/transactions", [findAccount](const RouteContext& c) {
    const auto& q = c.request;
    // Here the parameter is "SearchTerm" with a capital, while the account lookup above reads
    // "searchTerm".
    const auto* entry = findAccount(q.queryValue("SearchTerm").value_or(""));
    Json rows = Json::array();
    // An unknown account gives an empty list, not null as the account lookup does.
    if (!entry) return ok(rows);
    const auto from = micros(q.queryValue("SDate"));
    // Both ends are days; the end day is not included (the terminal asks up
    // to the day after the last it wants).
    const auto to = micros(q.queryValue("EDate"));
    for (const Json& h : entry->history) {
      if (within(h, "transactionTime", from, to)) rows.push_back(h);
    }
    return ok(rows);
  });

  // ---- customers: replies carry the number 0
  r.add("GET", "/api/v1/customers/find", [this](const RouteContext& c) {
    const std::string term = c.request.queryValue("searchTerm").value_or("");
    for (const auto& [id, customer] : m_customers) {
      if (names(customer, term)) return ok(customer);
    }
    return ok();
  });
  r.add("GET", "/api/v1/customers/pos", [this](const RouteContext& c) {
    // Despite its name, the phone parameter is searched in names as well, hence the lower case.
    const std::string term = lower(c.request.queryValue("phone").value_or(""));
    const auto limitText = c.request.queryValue("limit");
    // Without a limit the cap is the number of customers, which cuts nothing off.
    const std::size_t limit = limitText ? std::stoul(*limitText) : m_customers.size();
    Json list = Json::array();
    for (const auto& [id, customer] : m_customers) {
      if (list.size() >= limit) break;
      // An empty term lists everybody up to the limit. Otherwise a part is enough: "3000" is found
      // in "5551230001", and "a sam" in "dana sample", since first and last name are joined by a
      // space.
      bool match = term.empty();
      for (const auto& phone : phonesOf(customer)) match = match || phone.find(term) != std::string::npos;
      const std::string name = lower(text(customer, "fName") + " " + text(customer, "lName"));
      match = match || name.find(term) != std::string::npos;
      if (match) list.push_back(customer);
    }
    return ok(list);
  });
  r.add("GET", "/api/v1/customers/pos/phone", [this](const RouteContext& c) {
    const std::string phone = c.request.queryValue("phone").value_or("");
    Json list = Json::array();
    for (const auto& [id, customer] : m_customers) {
      const auto phones = phonesOf(customer);
      // The whole number must be equal here, unlike the search above. Several customers may share
      // a phone, so the answer is a list.
      if (std::find(phones.begin(), phones.end(), phone) != phones.end()) list.push_back(customer);
    }
    return ok(list);
  });
  // The kiosk's sign-in: {data: the customer or null}.
  r.add("GET", "/api/v1/customers/self-order", [this](const RouteContext& c) {
    const std::string phone = c.request.queryValue("phoneNumber").value_or("");
    for (const auto& [id, customer] : m_customers) {
      const auto phones = phonesOf(customer);
      if (!phone.empty() && std::find(phones.begin(), phones.end(), phone) != phones.end())
        return ok(Json{{"data", customer}});
    }
    // The customer sits one level deeper than on the other routes: the reply's data is itself an
    // object with a data key, and that inner one is null when nobody matches.
    return ok(Json{{"data", nullptr}});
  });
  // The kiosk's sign-up: a new customer with one phone entry, answered as a member.
  r.add("POST", "/api/v1/customers/register-self-order", [this](const RouteContext& c) {
    const Json body = parsedBody(c.request);
    // The sign-up's body has "FName" and "Phone" with capitals; the stored customer gets them as
    // "fName" and as an entry of "phoneNumbers", which the searches read.
    if (!body.is_object() || text(body, "FName").empty() || text(body, "Phone").empty())
      return reply(1, "FName and Phone are required");
    // One phone, one sign-up: the number is compared exactly, as text, with those of all stored
    // customers, so the same number written with dashes counts as another.
    for (const auto& [id, customer] : m_customers) {
      const auto phones = phonesOf(customer);
      if (std::find(phones.begin(), phones.end(), text(body, "Phone")) != phones.end())
        return reply(1, "Phone number already registered");
    }
    // The counter is shared with the customer POST below, so ids made by the two routes do not
    // collide.
    const std::string id = "cu-" + std::to_string(m_nextCustomer++);
    const Json phone = {{"customerID", id}, {"companyID", text(body, "companyID")}, {"phone", text(body, "Phone")}};
    addCustomer({{"id", id}, {"companyID", text(body, "companyID")}, {"branchID", text(body, "branchID")},
                 {"fName", text(body, "FName")}, {"lName", text(body, "LName")}, {"email", text(body, "Email")},
                 {"orderChannel", "SelfOrder"}, {"phoneNumbers", Json::array({phone})}});
    // The reply is a flat object built for the kiosk, with "phone" and "customerID" in place of
    // the stored record's phone list and "id".
    return ok(Json{{"fName", text(body, "FName")}, {"lName", text(body, "LName")}, {"phone", text(body, "Phone")},
                   {"email", text(body, "Email")}, {"customerID", id}, {"companyID", text(body, "companyID")},
                   {"branchID", text(body, "branchID")}, {"enableReward", true}, {"address", nullptr}});
  });
  r.add("GET", "/api/v1/customers/{id}", [this](const RouteContext& c) {
    const auto found = customer(c.params.at("id"));
    return found ? ok(*found) : ok();
  });
  r.add("POST", "/api/v1/customers", [this](const RouteContext& c) {
    // A refusal set beforehand is answered before the body is read, so even a valid customer is
    // not stored.
    if (m_saveRefusal) return refusedSave(*m_saveRefusal);
    Json body = parsedBody(c.request);
    if (!body.is_object() || text(body, "fName").empty()) return reply(1, "fName is required");
    // An id sent by the client is kept and then checked against the stored ones; only a missing
    // one is made up.
    if (text(body, "id").empty()) body["id"] = "cu-" + std::to_string(m_nextCustomer++);
    if (m_customers.count(text(body, "id"))) return reply(1, "Customer already exists");
    addCustomer(body);
    // The body goes back with its id filled in, which is how the client learns an id made here.
    return ok(body);
  });
  r.add("PUT", "/api/v1/customers/{id}", [this](const RouteContext& c) {
    if (m_saveRefusal) return refusedSave(*m_saveRefusal);
    const std::string id = c.params.at("id");
    Json body = parsedBody(c.request);
    if (!m_customers.count(id)) return reply(1, "Customer not found");
    if (!body.is_object()) return reply(1, "a customer is required");
    // The path decides which customer is saved; a different id in the body is overwritten, so the
    // record cannot end up under a key that is not its own.
    body["id"] = id;
    if (c.request.queryValue("update_houseaccount") == std::optional<std::string>("true")) {
      body["isHouseAccount"] = true;
      // This writes the new account's number, balance and limit into the body, so it must run
      // before the body is stored and sent back.
      openHouseAccountOnSave(id, body);
    }
    // The body replaces the record as a whole. A field the client leaves out is gone afterwards,
    // not kept from the old one. A loyalty member with the same id keeps its own copy as it was.
    m_customers[id] = body;
    return ok(body);
  });

  // ---- certificates and floor sections
  r.add("GET", "/api/v1/certificates", [this](const RouteContext& c) {
    const auto it = m_certificates.find(companyHeader(c.request));
    return ok(it != m_certificates.end() ? Json(it->second) : Json::array());
  });
  r.add("PUT", "/api/v1/floor-section/{id}", [this](const RouteContext& c) {
    Json body = parsedBody(c.request);
    if (!body.is_object()) return reply(1, "a floor section is required");
    // Stored as sent, without a check of its fields; a section saved twice keeps the later body.
    m_floorSections[c.params.at("id")] = body;
    return ok(body);
  });

  // ---- theme settings
  r.add("GET", "/zavik-service/theme-setting/{branch}", [this](const RouteContext& c) {
    // The fault comes before the lookup, so it is answered whether or not the branch has a
    // setting.
    if (m_themeFault) return StandinReply{m_themeFault->first, m_themeFault->second, "application/json"};
    const auto it = m_themes.find({companyHeader(c.request), c.params.at("branch")});
    // Unlike the other lookups, a missing theme is a real HTTP 404, with the same number as the
    // body's code.
    if (it == m_themes.end()) return reply(404, "no theme setting", nullptr, 404);
    return ok(toJson(it->second));
  });
}

StandinReply CloudStandin::answer(const Request& request) {
  // rfind with position 0 tests whether the path starts with the prefix. Theme requests pass by
  // the general fault, so they can work while the rest fails; a fault set on the exact path still
  // reaches them.
  const bool theme = request.path.rfind("/zavik-service/", 0) == 0;
  if (m_fault && !theme) return *m_fault;
  if (const auto it = m_pathFaults.find(request.path); it != m_pathFaults.end()) return it->second;
  // Routes may throw on bad input: "limit=abc" makes stoul throw, and a field of the wrong type
  // makes the JSON library throw. Both become a 400 here instead of leaving the request handler.
  try {
    if (auto found = m_routes.dispatch(request, m_unusedStore)) return *found;
  } catch (const std::exception& e) {
    return reply(1, std::string("bad request: ") + e.what(), nullptr, 400);
  }
  return reply(404, "No route for " + request.method + " " + request.path, nullptr, 404);
}

bool CloudStandin::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  Request recorded;
  // Fills the part of the request inherited from RecordedRequest; the company id is then taken
  // from its header.
  static_cast<RecordedRequest&>(recorded) = recordRequest(request);
  recorded.companyId = recorded.header("company_id");
  // Recorded before it is answered, so requests that meet a fault, a refusal or a cut-off reply
  // are in the list too.
  m_requests.push_back(recorded);
  // The route has run by the time a reply is dropped, so its change is kept: the client sees a
  // broken answer to a write that took effect.
  const StandinReply out = answer(recorded);
  const auto dropped = m_dropped.find({recorded.method, recorded.path});
  if (dropped != m_dropped.end() && dropped->second > 0) {
    --dropped->second;
    // The answer breaks off after its first bytes: the client has had a
    // reply begun, so its HTTP layer does not send the request again.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n{\"code\"");
    // The head promises 64 bytes of body and 7 are sent, so the client can tell that the reply is
    // incomplete.
    socket->flush();
    socket->disconnectFromHost();
    emit requestRecorded();
    return true;
  }

  QHttpServerResponder responder = makeResponder(request, socket);
  writeReply(responder, out, asksToClose(recorded) ? socket : nullptr);
  // Emitted after the reply is handed over, on this path and on the dropped one, so a listener
  // finds the request already recorded.
  emit requestRecorded();
  return true;
}

void CloudStandin::dropRepliesTo(const std::string& method, const std::string& path, int count) {
  // Sets the count and does not add to it. With 2, the next two matching requests lose their reply
  // and the third is answered; 0 switches it off.
  m_dropped[{method, path}] = count;
}

void CloudStandin::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  // handleRequest returns true on both its paths and answers unknown routes itself, so this
  // fallback is not reached through it.
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

void CloudStandin::setPromoCodeAvailable(const std::string& companyId, const std::string& branchId, bool available) {
  m_promoCodes[{companyId, branchId}] = available;
}

void CloudStandin::seedSample() {
  const std::string company = "c-1001";
  const std::string branch = "b-2001";
  // The steps below depend on their order: the member is copied from a stored customer, and the
  // last call edits the customer and the house account made here.
  setPromoCodeAvailable(company, branch, true);
  const Json phone = {{"id", 1}, {"customerID", "cu-sample-1"}, {"companyID", company}, {"phone", "5551230001"},
                      {"extension", nullptr}};
  addCustomer({{"id", "cu-sample-1"}, {"companyID", company}, {"branchID", branch}, {"fName", "Dana"},
               {"lName", "Sample"}, {"email", "dana@example.invalid"}, {"orderChannel", "pos"},
               {"isHouseAccount", true}, {"houseAccountStatus", true}, {"phoneNumbers", Json::array({phone})},
               {"addresses", Json::array()}});
  addCustomer({{"id", "cu-sample-2"}, {"companyID", company}, {"branchID", branch}, {"fName", "Lee"},
               {"lName", "Example"}, {"orderChannel", "pos"},
               {"phoneNumbers", Json::array({{{"id", 2}, {"customerID", "cu-sample-2"}, {"phone", "5551230002"}}})}});
  // Two numbers and two addresses, stored out of their order.
  addCustomer({{"id", "cu-sample-3"}, {"companyID", company}, {"branchID", branch}, {"fName", "Maya"},
               {"lName", "Ortiz"}, {"email", "maya@example.invalid"}, {"notes", "Leave at the side door"},
               {"orderChannel", "pos"},
               {"phoneNumbers", Json::array({{{"id", 3}, {"customerID", "cu-sample-3"}, {"phone", "5551230003"},
                                              {"extension", "12"}},
                                             {{"id", 4}, {"customerID", "cu-sample-3"}, {"phone", "5551230033"}}})},
               {"addresses", Json::array({{{"id", 31}, {"customerID", "cu-sample-3"}, {"street", "40 Harbor Rd"},
                                           {"city", "Portsmouth"}, {"state", "NH"}, {"postalCode", "03801"},
                                           {"index", 1}},
                                          {{"id", 30}, {"customerID", "cu-sample-3"}, {"street", "12 Elm St"},
                                           {"address2", "Apt 2"}, {"city", "Portsmouth"}, {"state", "NH"},
                                           {"postalCode", "03801"}, {"index", 0}}})}});
  // A copy, so the membership added next is seen by the loyalty search and not by the customer
  // routes.
  Json member = m_customers["cu-sample-1"];
  member["customerMembership"] = {{"customerID", "cu-sample-1"}, {"companyID", company}, {"branchID", branch},
                                  {"points", 120}, {"prepaidAmt", 15.0}, {"lifetimePoints", 480},
                                  {"rewardLv", {{"id", "lv-1"}, {"name", "Silver"}}}};
  addLoyaltyMember(member);
  // The same 120 points and 15.00 credit as in the member above. The two routes read separate
  // records, so both must be changed together.
  addRewardCustomer({{"customerID", "cu-sample-1"}, {"companyID", company}, {"branchID", branch}, {"points", 120},
                     {"prepaidAmt", 15.0}, {"rewardLvId", "lv-1"}, {"rewardLv", {{"id", "lv-1"}, {"name", "Silver"}}}});
  setRewardSetting(company, {{"rewardCredits", Json::array({{{"id", "rc-1"}, {"title", "$5 off"}, {"amount", 5.0},
                                                              {"points", 100}}})}});
  // Its history is one purchase, so this card can be deleted.
  addGiftCard({{"cardNumber", "6000111122223333"}, {"companyID", company}, {"balance", 25.0}, {"issuedBy", 1},
               {"issuedDate", "2026-01-05T10:00:00.000"}},
              {{{"branch", nullptr}, {"amt", 25.0}, {"balance", 25.0}, {"tranDate", "2026-01-05T10:00:00.000"},
                {"tranType", 1}}});
  seedGiftCardHistories(company, branch);
  // The figures agree: a limit of 500.00 less a balance of 42.50 leaves 457.50 available.
  addHouseAccount({{"customerId", "cu-sample-1"}, {"houseAccountNumber", "HA-0001"}, {"companyId", company},
                   {"branchId", branch}, {"customerName", "Dana Sample"}, {"email", "dana@example.invalid"},
                   {"phones", Json::array({"5551230001"})}, {"creditLimit", 500.0}, {"currentBalance", 42.5},
                   {"currentAvailableCredit", 457.5}, {"paymentDueDate", 15}, {"reportDate", 1},
                   {"accountStatus", true}});
  setCertificates(company, {{{"id", 1}, {"name", "Dinner for two"}, {"amt", 60.0}},
                            {{"id", 2}, {"name", "Lunch"}, {"amt", 20.0}}});
  seedHouseAccountSample();
}

void CloudStandin::openHouseAccountOnSave(const std::string& customerId, Json& customer) {
  // A customer who has an account keeps it: saving again does not reset the balance or limit to
  // the values below.
  if (m_houseAccounts.count(customerId)) return;
  const std::string number = "HA-" + customerId;
  // The limit is first fetched as plain JSON and tested, because reading a null or a text as a
  // double would throw. A missing or unusable limit becomes 0.
  const double limit = customer.value("creditLimit", Json(0.0)).is_number() ? customer.value("creditLimit", 0.0) : 0.0;
  // Written into the caller's customer, so the saved record and the reply carry the new account's
  // number. For "cu-5" that is "HA-cu-5".
  customer["houseAccountNumber"] = number;
  customer["houseAccountCurrentBalance"] = 0.0;
  customer["houseAccountTotalCreditLimit"] = limit;
  // The customer holds phones as objects, the account as plain texts, and findAccount looks at
  // texts only.
  Json phones = Json::array();
  for (const auto& phone : phonesOf(customer)) phones.push_back(phone);
  addHouseAccount({{"customerId", customerId}, {"houseAccountNumber", number},
                   {"companyId", text(customer, "companyID")}, {"branchId", text(customer, "branchID")},
                   {"customerName", text(customer, "fName") + " " + text(customer, "lName")},
                   {"email", text(customer, "email")}, {"phones", phones}, {"creditLimit", limit},
                   {"currentBalance", 0.0}, {"currentAvailableCredit", limit}, {"accountStatus", true}});
}

void CloudStandin::seedHouseAccountSample() {
  // A reference into the map, so the edits reach the stored customer. The loyalty member copied
  // earlier does not get them.
  Json& dana = m_customers["cu-sample-1"];
  dana["vipCardID"] = "6000999988887777";
  dana["houseAccountNumber"] = "HA-0001";
  dana["houseAccountCurrentBalance"] = 42.5;
  dana["houseAccountTotalCreditLimit"] = 500.0;
  dana["creditLimit"] = 500.0;
  dana["houseAccountReportDate"] = 5;
  dana["reportDate"] = 5;
  auto& entry = m_houseAccounts["cu-sample-1"];
  entry.account["phones"] = Json::array({"5551230001", "5551230011"});
  const DateTime now = DateTime::nowLocal();
  // Dates are counted back from today, so a search over recent days finds rows whenever the
  // program runs. at(3, 13) is three days ago at hour 13.
  const auto at = [&](int daysAgo, int hour) { return now.date().addDays(-daysAgo).addSeconds(hour * 3600).toIso(); };
  // The balances run on from row to row: 62.50, less 40.00 is 22.50, plus 30.00 is 52.50, less
  // 10.00 is 42.50, the account's current balance. Change an amount and the rows after it must
  // follow.
  entry.history = {
      {{"transactionType", 1}, {"transactionTime", at(20, 12)}, {"transactionLocation", "Main Street"},
       {"transactionAmount", 62.5}, {"balance", 62.5}},
      {{"transactionType", 2}, {"transactionTime", at(12, 18)}, {"transactionLocation", "Main Street"},
       {"transactionAmount", -40.0}, {"balance", 22.5}},
      {{"transactionType", 1}, {"transactionTime", at(3, 13)}, {"transactionLocation", "Harbor Road"},
       {"transactionAmount", 30.0}, {"balance", 52.5}},
      {{"transactionType", 3}, {"transactionTime", at(1, 19)}, {"transactionAmount", -10.0}, {"balance", 42.5}}};
}

// Two more members on their own cards (a gold one with a ledger, one
// without a level), and three rewards to redeem.
void CloudStandin::seedLoyaltySample() {
  const std::string company = "c-1001";
  const std::string branch = "b-2001";
  const auto customerOf = [&](const char* id, const char* first, const char* last, const char* phone,
                              const char* card) {
    return Json{{"id", id}, {"companyID", company}, {"branchID", branch}, {"fName", first}, {"lName", last},
                {"orderChannel", "pos"}, {"vipCardID", card},
                {"phoneNumbers", Json::array({{{"id", 40}, {"customerID", id}, {"phone", phone}}})}};
  };
  Json gold = customerOf("cu-loyalty-1", "Avery", "Quinn", "5551230041", "8800123456");
  // Stored before the membership is added, so the customer routes show this person without it.
  addCustomer(gold);
  gold["customerMembership"] = {{"customerID", "cu-loyalty-1"}, {"companyID", company}, {"branchID", branch},
                                {"points", 1250}, {"prepaidAmt", 48.75}, {"lifetimePoints", 3400},
                                {"rewardLvId", "lv-2"}, {"rewardLv", {{"id", "lv-2"}, {"name", "Gold"}}}};
  addLoyaltyMember(gold);
  Json plain = customerOf("cu-loyalty-2", "Sam", "Rivera", "5551230042", "8800999000");
  addCustomer(plain);
  plain["customerMembership"] = {{"customerID", "cu-loyalty-2"}, {"companyID", company}, {"branchID", branch},
                                 {"points", 30}, {"prepaidAmt", 0.0}};
  addLoyaltyMember(plain);
  // Replaces the company's whole setting, so rc-1 is listed again here; after seedSample() it
  // would otherwise be lost.
  setRewardSetting(company, {{"rewardCredits", Json::array({{{"id", "rc-1"}, {"title", "$5 off"}, {"amount", 5.0},
                                                              {"points", 100}},
                                                             {{"id", "rc-2"}, {"title", "$12.50 credit"},
                                                              {"amount", 12.5}, {"points", 220}},
                                                             {{"id", "rc-3"}, {"title", "Free dessert"},
                                                              {"amount", 6.25}, {"points", 60}}})}});
  // One ledger row: the change in credit and in points, each with the total after it.
  struct Entry {
    int type;
    const char* at;
    const char* branchName;
    double credit, creditAfter;
    int points, pointsAfter;
  };
  // The totals carry on from row to row and end at the member's figures above. Credit goes 20.00,
  // 60.00, 41.50, 41.50, 46.50, 48.75, 48.75; points go 900, 900, 900, 1110, 1010, 1010, 1250. The
  // third and fourth rows share a time, which shows how a sort treats ties.
  const Entry entries[] = {
      {2, "2026-02-20T18:10:00.000Z", "Harbor Lantern Downtown", 0, 20.0, 150, 900},
      {4, "2026-02-27T12:30:00.000Z", "Harbor Lantern Downtown", 40.0, 60.0, 0, 900},
      {3, "2026-03-02T19:45:00.000Z", "Harbor Lantern Uptown", -18.5, 41.5, 0, 900},
      {2, "2026-03-02T19:45:00.000Z", "Harbor Lantern Uptown", 0, 41.5, 210, 1110},
      {1, "2026-03-08T13:05:00.000Z", "Harbor Lantern Downtown", 5.0, 46.5, -100, 1010},
      {5, "2026-03-10T09:00:00.000Z", "Harbor Lantern Downtown", 2.25, 48.75, 0, 1010},
      {2, "2026-03-14T17:20:00.000Z", "Harbor Lantern Downtown", 0, 48.75, 240, 1250},
  };
  int n = 0;
  for (const Entry& e : entries) {
    // Ids run from rt-1 to rt-7. The first 23 characters of the time make "creationDate", which
    // drops the closing "Z"; "creationDateTime" keeps it.
    m_ledgers["cu-loyalty-1"].push_back(
        {{"id", "rt-" + std::to_string(++n)}, {"customerID", "cu-loyalty-1"}, {"companyID", company},
         {"branchID", branch}, {"branchName", e.branchName}, {"activityTypeID", e.type}, {"deviceTypeID", 1},
         {"points", e.points}, {"pointsSnapshot", e.pointsAfter}, {"prepaidAmt", e.credit},
         {"prepaidAmtSnapshot", e.creditAfter}, {"creationDate", std::string(e.at).substr(0, 23)},
         {"creationDateTime", e.at}, {"staffID", 1}});
  }
}

// The sample card orders' cards: the known card was reloaded and spent
// from (so the cloud will not delete it), the two sold today only bought.
void CloudStandin::seedGiftCardHistories(const std::string& company, const std::string& branch) {
  const Json downtown = {{"id", branch}, {"companyID", company}, {"name", "Harbor Lantern Downtown"}};
  // The rows are not in date order. By date the balance goes 25.00, 37.50 after the January
  // reload, 12.50 after the payment of 25.00 and 25.00 after the last reload, which is the card's
  // balance. The type 3 row is what blocks its deletion.
  addGiftCard({{"cardNumber", "6000222233334444"}, {"companyID", company}, {"balance", 25.0}, {"issuedBy", 1},
               {"issuedDate", "2026-01-05T10:00:00.000"}},
              {{{"branch", downtown}, {"amt", 25.0}, {"balance", 25.0}, {"tranDate", "2026-01-05T10:00:00.000"},
                {"tranType", 1}},
               {{"branch", nullptr}, {"amt", 25.0}, {"balance", 12.5}, {"tranDate", "2026-02-11T19:42:00.000"},
                {"tranType", 3}},
               {{"branch", downtown}, {"amt", 12.5}, {"balance", 37.5}, {"tranDate", "2026-01-20T12:15:00.000"},
                {"tranType", 2}},
               {{"branch", downtown}, {"amt", 12.5}, {"balance", 25.0}, {"tranDate", "2026-02-28T09:05:00.000"},
                {"tranType", 2}}});
  // With a single type 1 row and nothing paid from them, these two pass the check in delete-card.
  for (const auto& [number, amount] : {std::pair{"6000555566667777", 50.0}, std::pair{"6000888899990000", 40.0}})
    addGiftCard({{"cardNumber", number}, {"companyID", company}, {"balance", amount}, {"issuedBy", 1},
                 {"issuedDate", "2026-03-14T10:00:00.000"}},
                {{{"branch", downtown}, {"amt", amount}, {"balance", amount}, {"tranDate", "2026-03-14T10:00:00.000"},
                  {"tranType", 1}}});
}

}  // namespace kelth::standin

#pragma once

// Stand-in of the maker's cloud on loopback, both the back-office cloud and
// the cloud service: replies {code, message, data}. Customer replies carry the
// number 0 as their success code; the gift-card, loyalty and house-account
// writes the text "0", as the real cloud's do. Holds theme settings,
// customers, gift cards with their history, loyalty members, reward ledgers
// and settings, house accounts with their history, certificates and saved
// floor sections, all as JSON objects in the cloud's own form.
//
// Faults: every later request gets a scripted status and body (JSON or not),
// or the port stops listening so that connections are refused.

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record.h"
#include "core/theme/theme_setting.h"
#include "standin/local_store.h"
#include "standin/recorded_request.h"
#include "standin/route_table.h"
#include "standin/standin_reply.h"

class QSslCertificate;
class QSslKey;

namespace kelth::standin {

class CloudStandin : public QAbstractHttpServer {
  Q_OBJECT

 public:
  explicit CloudStandin(QObject* parent = nullptr);

  // Listens on 127.0.0.1 (port 0 picks one); answers the port, 0 on failure.
  quint16 listen(quint16 port = 0);
  // Serves HTTPS with this certificate; call before listen.
  void useTls(const QSslCertificate& certificate, const QSslKey& key);
  QString baseUrl() const;

  void setThemeSetting(const std::string& companyId, const std::string& branchId, const ThemeSetting& setting);
  // Every later theme request gets this HTTP status and body instead.
  void failThemeWith(int status, std::string body = {});

  // Every later request but the theme's gets this reply instead.
  void failWith(int status, std::string body, std::string contentType = "application/json");
  // Only requests to `path` get this reply instead (until clearFault).
  void failPathWith(std::string path, int status, std::string body);
  void clearFault();
  // Stops listening: later connections are refused.
  void refuseConnections();
  // The next `count` requests of that method and path are handled as usual,
  // then their answer breaks off after its first bytes (a reply lost on the way).
  void dropRepliesTo(const std::string& method, const std::string& path, int count = 1);

  // Customers by id; found by id, e-mail, card id or phone.
  void addCustomer(Json customer);
  // Every later customer create and update is refused with this message
  // (none: a refusal without one) until `acceptCustomerSaves`.
  void refuseCustomerSaves(std::optional<std::string> message);
  void acceptCustomerSaves() { m_saveRefusal.reset(); }
  std::optional<Json> customer(const std::string& id) const;
  // Gift cards by company and number, with their history rows.
  void addGiftCard(Json card, std::vector<Json> history = {});
  std::optional<Json> giftCard(const std::string& companyId, const std::string& cardNumber) const;
  // A loyalty member is a customer with "customerMembership"; the reward
  // record of a member is what the cloud service answers for its id.
  void addLoyaltyMember(Json customer);
  void addRewardCustomer(Json info);
  std::optional<Json> rewardCustomer(const std::string& customerId) const;
  void setRewardSetting(const std::string& companyId, Json setting);
  // A house account under its customer id, with its history rows. The one
  // object answers both house-account look-ups.
  void addHouseAccount(Json account, std::vector<Json> history = {});
  void setCertificates(const std::string& companyId, std::vector<Json> certificates);
  // What the online-order service answers for a branch's promotion codes
  // (false for a branch never set).
  void setPromoCodeAvailable(const std::string& companyId, const std::string& branchId, bool available);
  const std::map<std::string, Json>& floorSections() const { return m_floorSections; }
  // The bodies of the write routes, element by element as received.
  const std::vector<Json>& rewardTransactions() const { return m_rewardTransactions; }
  const std::vector<Json>& houseAccountTransactions() const { return m_houseAccountTransactions; }

  // A few records of the sample store's company (c-1001, branch b-2001).
  void seedSample();
  // Loyalty members with levels, credit, points and a ledger, and a reward
  // setting of three credits (replacing the sample's one).
  void seedLoyaltySample();
  // A member's ledger, as the history route answers it.
  void addRewardHistory(const std::string& customerId, std::vector<Json> rows) {
    for (Json& row : rows) m_ledgers[customerId].push_back(std::move(row));
  }

  struct Request : RecordedRequest {
    std::optional<std::string> companyId;  // the "company_id" header
  };
  const std::vector<Request>& requests() const { return m_requests; }
  void clearRequests() { m_requests.clear(); }

 signals:
  void requestRecorded();

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  struct GiftCardEntry {
    Json card;
    std::vector<Json> history;
  };
  struct HouseAccountEntry {
    Json account;
    std::vector<Json> history;
  };
  StandinReply answer(const Request& request);
  std::map<std::pair<std::string, std::string>, int> m_dropped;
  void addRoutes();
  // A customer saved with "update_houseaccount" gets an account when it has
  // none, numbered from its id, as the cloud opens one.
  void openHouseAccountOnSave(const std::string& customerId, Json& customer);
  // The sample customer's house-account fields and the account's history.
  void seedHouseAccountSample();
  void seedGiftCardHistories(const std::string& company, const std::string& branch);

  RouteTable m_routes;
  LocalStore m_unusedStore;  // the route table's handlers keep the cloud's own state
  quint16 m_port = 0;
  bool m_tls = false;
  std::map<std::pair<std::string, std::string>, ThemeSetting> m_themes;
  std::optional<std::pair<int, std::string>> m_themeFault;
  std::optional<StandinReply> m_fault;
  std::map<std::string, StandinReply> m_pathFaults;
  std::map<std::string, Json> m_customers;
  std::map<std::pair<std::string, std::string>, GiftCardEntry> m_giftCards;
  std::map<std::string, Json> m_members;
  std::map<std::string, Json> m_rewardCustomers;
  std::map<std::string, std::vector<Json>> m_ledgers;
  std::map<std::string, Json> m_rewardSettings;
  std::map<std::string, HouseAccountEntry> m_houseAccounts;
  std::map<std::string, std::vector<Json>> m_certificates;
  std::map<std::string, Json> m_floorSections;
  std::map<std::pair<std::string, std::string>, bool> m_promoCodes;
  std::vector<Json> m_rewardTransactions;
  std::vector<Json> m_houseAccountTransactions;
  std::vector<Request> m_requests;
  int m_nextCustomer = 1;
  std::optional<std::optional<std::string>> m_saveRefusal;
};

}  // namespace kelth::standin

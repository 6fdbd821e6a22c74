#pragma once

// The client of the maker's back-office cloud: one operation per cloud
// request, each answering a record, a list, a flag or none by its own rule, so
// no caller sees the raw {code, message, data} reply. Each call builds its own
// client; an operation copies what it needs before its first co_await, so the
// CloudService may be a temporary.
//
// Failures: a request the client does not accept (500 and above on the shared
// frames, anything but 2xx on the own set-ups) or that gets no reply fails the
// operation with RequestError, after the interceptor reported it where one is
// attached; operations that name a fallback answer it instead. A request that
// cannot be built (refused address, no stored branch or company id) is not
// sent: CloudSetupError, after one developer-log line.

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/custom_response.h"
#include "core/http/http_environment.h"
#include "core/record.h"

namespace kelth {

struct Customer;
struct FloorSection;
struct GiftCard;
struct GiftCardTransaction;
struct GiftCardTransactionHistory;
struct HouseAccountDTO;
struct HouseAccountHistory;
struct HouseAccountTransaction;
struct RewardSetting;
struct RewardTransaction;
struct RewardTransactionHistory;

class CloudService {
 public:
  using Clock = std::function<DateTime()>;
  using CustomerPtr = std::shared_ptr<Customer>;

  // `host` is the base address every operation uses but one:
  // findCustomerByPhoneNumber goes to `flavourHost`, the build flavour's.
  CloudService(HttpEnvironmentPtr env, std::string host, std::string flavourHost, Clock now = DateTime::nowLocal);
  // On the build flavour's back-office cloud (or its run-time override).
  static CloudService forFlavour(HttpEnvironmentPtr env);

  const std::string& host() const { return m_host; }

  // Gift cards.
  QCoro::Task<std::optional<GiftCard>> getGiftCard(std::string cardNumber) const;
  QCoro::Task<std::vector<GiftCardTransactionHistory>> getGiftCardTransactionHistory(std::string cardNumber) const;
  QCoro::Task<bool> createGiftCard(std::vector<std::shared_ptr<GiftCardTransaction>> cards) const;
  QCoro::Task<bool> adjustGiftCard(std::vector<std::shared_ptr<GiftCardTransaction>> changes) const;
  QCoro::Task<bool> deleteGiftCard(std::string cardNumber) const;

  // Loyalty.
  QCoro::Task<CustomerPtr> getLoyaltyMember(std::string searchTerm) const;
  QCoro::Task<bool> newLoyaltyMemberHistory(std::vector<std::shared_ptr<RewardTransaction>> transactions) const;
  // With a day, only that local day's entries.
  QCoro::Task<RewardTransactionHistory> getLoyaltyMemberHistory(std::string customerId, std::int64_t sortBy,
                                                                bool ascending, std::optional<DateTime> day) const;
  QCoro::Task<RewardSetting> getRewardSetting() const;

  // House accounts.
  QCoro::Task<std::optional<HouseAccountDTO>> getHouseAccount(std::string searchTerm) const;
  QCoro::Task<bool> newHouseAccountHistory(std::vector<std::shared_ptr<HouseAccountTransaction>> transactions) const;
  QCoro::Task<std::vector<HouseAccountHistory>> getHouseAccountHistory(std::string searchTerm, DateTime fromDay,
                                                                       DateTime toDay) const;

  // Customers.
  QCoro::Task<CustomerPtr> findCustomer(std::string searchTerm) const;
  QCoro::Task<std::optional<std::string>> getCustomerBySearchTerm(std::string searchTerm) const;
  QCoro::Task<std::vector<CustomerPtr>> getCustomersBySearchTerm(std::string phone,
                                                                 std::optional<std::int64_t> limit = std::nullopt) const;
  QCoro::Task<CustomerPtr> getCustomer(std::string customerId) const;
  // Reports nothing and never fails: none on any failure.
  QCoro::Task<CustomerPtr> getCustomerById(std::string customerId) const;
  QCoro::Task<CustomResponse> createCustomer(CustomerPtr customer) const;
  // Never fails: {500, "Sorry, something wrong"} when the cloud gave no reason.
  QCoro::Task<CustomResponse> updateCustomer(CustomerPtr customer) const;
  QCoro::Task<std::vector<Json>> getCertificates() const;
  QCoro::Task<bool> saveFloorPlan(std::shared_ptr<FloorSection> section) const;
  // No interceptor: a failed request fails the call unreported.
  QCoro::Task<std::string> findCustomerByPhoneNumber(std::string phone) const;

  static constexpr const char* kUpdateFailed = "Sorry, something wrong";

 private:
  HttpEnvironmentPtr m_env;
  std::string m_host;
  std::string m_flavourHost;
  Clock m_now;
};

}  // namespace kelth

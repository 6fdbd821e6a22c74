#pragma once

// Creating and updating customer profiles from the customer form: a new
// customer always goes out as a fresh record of this terminal's branch.

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/date_time.h"
#include "core/http/custom_response.h"
#include "services/cloud/cloud_service.h"

namespace kelth {

struct Branch;

class CustomerService {
 public:
  CustomerService(HttpEnvironmentPtr env, CloudService cloud, CloudService::Clock now = DateTime::nowLocal);
  // Through the build flavour's cloud.
  static CustomerService forFlavour(HttpEnvironmentPtr env);

  // The record sent for a new customer: the form's id, names, e-mail, phones,
  // addresses and notes ("" for none), the branch's ids, channel "pos" and
  // every counter and flag zero.
  static std::shared_ptr<Customer> newCustomerRecord(const Customer& form, const std::optional<Branch>& branch,
                                                     const DateTime& now);

  // {200}, or {500, the cloud's message}; fails as CloudService::createCustomer.
  QCoro::Task<CustomResponse> createCustomer(std::shared_ptr<Customer> form) const;
  // The outcome is not handed back; it never fails, so it need not be awaited.
  QCoro::Task<> updateCustomer(std::shared_ptr<Customer> customer) const;

 private:
  HttpEnvironmentPtr m_env;
  CloudService m_cloud;
  CloudService::Clock m_now;
};

}  // namespace kelth

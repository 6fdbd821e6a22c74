/*
 * Sends customer profiles through CloudService. A create reads the stored branch, builds a fresh
 * record from the form with newCustomerRecord and awaits the cloud's answer; an update passes the
 * caller's record on as it is and drops the answer.
 */
#include "services/cloud/customer_service.h"

#include "records/customer/customer.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_support.h"

namespace kelth {

CustomerService::CustomerService(HttpEnvironmentPtr env, CloudService cloud, CloudService::Clock now)
    : m_env(std::move(env)), m_cloud(std::move(cloud)), m_now(std::move(now)) {}

CustomerService CustomerService::forFlavour(HttpEnvironmentPtr env) {
  // `env` is copied here and moved only on the next line; the other order would hand the cloud an
  // empty pointer.
  auto cloud = CloudService::forFlavour(env);
  return CustomerService(std::move(env), std::move(cloud));
}

std::shared_ptr<Customer> CustomerService::newCustomerRecord(const Customer& form, const std::optional<Branch>& branch,
                                                             const DateTime& now) {
  auto c = std::make_shared<Customer>();
  c->id = form.id;
  // Without a branch both ids stay none and the record is still built.
  c->branchID = branch ? branch->id : std::nullopt;
  c->companyID = branch ? branch->companyID : std::nullopt;
  c->fName = form.fName;
  c->lName = form.lName;
  c->email = form.email;
  c->phoneNumbers = form.phoneNumbers;
  c->addresses = form.addresses;
  // Only a JSON null becomes the empty text; any other notes value is kept as it is.
  c->notes = form.notes.is_null() ? Json("") : form.notes;
  c->orderChannel = "pos";
  c->visits = 0;
  c->isMember = false;
  c->spending = 0.0;
  c->spendingCount = 0;
  c->isDeleted = false;
  c->createDate = now.toLocal();
  c->reportDate = 0;
  c->creditLimit = 0.0;
  c->isHouseAccount = false;
  c->usingHouseAccount = false;
  c->houseAccountStatus = false;
  c->paymentDueDate = 0;
  c->syncMongoStatus = 0;
  c->smsMarketingSubcription = false;
  c->emailMarketingSubcription = false;
  return c;
}

QCoro::Task<CustomResponse> CustomerService::createCustomer(std::shared_ptr<Customer> form) const {
  if (!form) cloud::setupFailure("createCustomer", "no customer given");
  // The branch is optional at this step: missing storage or a damaged entry leaves it empty, and
  // the record goes on without ids. The members are all read before the co_await below.
  std::optional<Branch> branch;
  if (m_env && m_env->storage) {
    try {
      branch = StoredRecords(*m_env->storage).branch();
    } catch (const RecordReadError&) {
    }
  }
  auto record = newCustomerRecord(*form, branch, m_now());
  // The client is copied: this service may be a temporary.
  const CloudService cloud = m_cloud;
  co_return co_await cloud.createCustomer(std::move(record));
}

QCoro::Task<> CustomerService::updateCustomer(std::shared_ptr<Customer> customer) const {
  // Copied into the coroutine for the same reason as in createCustomer: the request may outlast
  // this object.
  const CloudService cloud = m_cloud;
  co_await cloud.updateCustomer(std::move(customer));
}

}  // namespace kelth

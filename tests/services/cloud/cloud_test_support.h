#pragma once

// A terminal against the in-process cloud stand-in: a settings store in a
// temporary folder with a stored branch (br-1 of co-1) and the single keys
// companyId / branchId (co-key / br-key, so a test sees which one a header
// came from), a recording failure reporter, and both cloud addresses pointed
// at the stand-in.

#include <gtest/gtest.h>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/http_test_support.h"
#include "records/customer/customer.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_service.h"
#include "standin/cloud_standin.h"
#include "support/wait_for.h"

namespace kelth::testing {

// Qualified, so the lookup never meets QCoro's own waitFor.
template <class T>
T run(QCoro::Task<T> task) {
  return ::kelth::testing::waitFor(std::move(task));
}

inline DateTime fixedNow() { return DateTime::fromFields(2026, 3, 14, 15, 9, 26); }

class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    storeIdentity();
  }

  void storeIdentity() {
    Branch branch;
    branch.id = "br-1";
    branch.companyID = "co-1";
    StoredRecords(*bed.storage).setBranch(branch);
    bed.storage->setCompanyId("co-key");
    bed.storage->setBranchId("br-key");
  }

  std::string base() const { return cloud.baseUrl().toStdString(); }
  CloudService service() const { return CloudService(bed.env(), base(), base(), fixedNow); }
  void forgetBranch() { StoredRecords(*bed.storage).setBranch(std::nullopt); }

  // The one request the stand-in saw since the last call.
  standin::CloudStandin::Request onlyRequest() {
    EXPECT_EQ(cloud.requests().size(), 1u);
    auto r = cloud.requests().empty() ? standin::CloudStandin::Request{} : cloud.requests().back();
    cloud.clearRequests();
    return r;
  }

  HttpTestBed bed;
  standin::CloudStandin cloud;
};

using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One default record of a kind, and a customer with a name.
template <class T>
std::vector<std::shared_ptr<T>> one() {
  return {std::make_shared<T>()};
}
inline std::shared_ptr<Customer> named() {
  auto c = std::make_shared<Customer>();
  c->id = "cu-1";
  c->fName = "Ana";
  return c;
}

}  // namespace kelth::testing

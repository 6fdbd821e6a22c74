#pragma once

// The order a guest front end starts once the guest has signed in, joined or
// skipped: one guest, no delivery fee, the member's id, name and phone when
// there is one.

#include <QCoroTask>

#include <optional>
#include <string>

#include "records/customer/customer.h"
#include "records/customer/member.h"

namespace kelth {

class OrderService;

struct SelfOrderGuest {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> phone;
};

// A signed-in member: the first phone the cloud keeps, else `typedPhone`.
SelfOrderGuest selfOrderGuestOfCustomer(const Customer& customer, std::string typedPhone);
SelfOrderGuest selfOrderGuestOfMember(const Member& member);

// True once the order is made; a refusal was shown by the local server's client.
QCoro::Task<bool> startSelfOrder(OrderService& orders, std::string orderType, SelfOrderGuest guest);

}  // namespace kelth

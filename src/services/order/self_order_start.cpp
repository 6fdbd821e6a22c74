/*
 * Turns a signed-in customer or member into guest details and creates an order with them, reducing
 * the result to a bool.
 */
#include "services/order/self_order_start.h"

#include <exception>
#include <memory>

#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/order_service.h"

namespace kelth {

SelfOrderGuest selfOrderGuestOfCustomer(const Customer& customer, std::string typedPhone) {
  std::string phone = std::move(typedPhone);
  // Only the first number is looked at: if it has no phone, typedPhone stays, even when a second
  // number exists.
  if (!customer.phoneNumbers.empty() && customer.phoneNumbers.front() && customer.phoneNumbers.front()->phone)
    phone = *customer.phoneNumbers.front()->phone;
  return {customer.id.value_or(""), customer.fName + " " + customer.lName, std::move(phone)};
}

SelfOrderGuest selfOrderGuestOfMember(const Member& member) {
  // Missing fields become empty strings, not absent values; with neither name set, the name is a
  // single space.
  return {member.customerID.value_or(""), member.fName.value_or("") + " " + member.lName.value_or(""),
          member.phone.value_or("")};
}

QCoro::Task<bool> startSelfOrder(OrderService& orders, std::string orderType, SelfOrderGuest guest) {
  CreateOrderRequest request;
  request.orderType = std::move(orderType);
  request.guests = "1";
  request.deliveryFee = "0";
  request.customerId = std::move(guest.id);
  request.customerName = std::move(guest.name);
  request.customerPhone = std::move(guest.phone);
  try {
    const std::shared_ptr<const Order> order = co_await orders.createOrder(std::move(request));
    // A null order counts as failure, just like a standard exception thrown while creating it.
    co_return order != nullptr;
  } catch (const std::exception&) {
    co_return false;
  }
}

}  // namespace kelth

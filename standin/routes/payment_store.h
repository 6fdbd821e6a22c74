#pragma once

// Tables the tender, card-transaction and card-order routes share:
//   "orders"           {id: order}            kept by the order routes
//   "currentOrders"    {pos_id: order id}     the order each terminal has locked
//   "ccTransactions"   [CcTransactionResponse] every card transaction
//   "cardOrders"       [CardOrder]            every card order
//   "currentCardOrder" {pos_id: card order id}

#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"
#include "standin/route_table.h"

namespace kelth::standin::payment {

std::string posId(const RouteContext& c);
// None when the terminal has no order locked.
Json* currentOrder(const RouteContext& c);
Json& transactions(LocalStore& store);
Json* transactionByReference(LocalStore& store, const std::string& reference);

// A query value read as a number; none when absent or not a number.
std::optional<double> queryNumber(const RouteContext& c, const char* key);
// The body as a JSON object; none when it is not one.
std::optional<Json> objectBody(const RouteContext& c);

// Adds a tender to an order or card order and brings its paid, balance and
// change amounts up to date.
void addTender(Json& order, const std::string& paymentType, double amount, Json extra = Json::object());
void settle(Json& order);

// Whether the card answer's "POSReferenceNumber" was recorded for that order
// (or card order) already; an offline payment has none and is never a repeat.
bool recordedBefore(LocalStore& store, const Json& body, const Json& orderId);

// The stored transaction made from a card answer posted by the terminal.
Json transactionFrom(const Json& body, const std::string& status, const Json& orderId);

StandinReply badRequest(const std::string& text);

// The demo's card payments placed before `now` (local): orders of the order
// store each paid by one card, and the card sales the server filed for them,
// on two PAX terminals and a Dejavoo one: sales with and without tips, a
// pending tip adjust, a sale voided and one refunded (their orders void), an
// EBT sale and yesterday's closed batch.
void seedCardTransactions(LocalStore& store, const DateTime& now);
// A card sale for each card tender of the stored orders that has none, as the
// server recorded it when the order was paid; earlier days' in closed batches.
void seedOrderCardSales(LocalStore& store, const DateTime& now);

}  // namespace kelth::standin::payment

#pragma once

// A short-lived handle on one configured local-server client. The base URL
// and the "pos_id" header are read from the settings store when the handle is
// made and never change afterwards; nothing is shared between two handles.
//
// Adding an API object: one getter declared here and defined in
// api_service.cpp, which builds it on this handle's client,
//   OrderApi ApiService::order() const { return OrderApi(m_client); }
// Callers include the API's own header, so this one stays light and a unit
// compiles only the records it uses. An API object is a plain value holding the
// client and its base paths; its operations copy the client pointer before
// their first co_await, since the object is often a temporary. Getters whose
// object needs its own client take it from the client builders below, and
// those that run without failure reporting call removeInterceptors() first:
//   StaffApi ApiService::staff() { removeInterceptors(); return StaffApi(m_client); }
//   PrinterApi ApiService::printer() const { return PrinterApi(printerClient(), m_env); }

#include <memory>
#include <string>

#include "core/http/http_client.h"
#include "core/http/http_environment.h"

namespace kelth {

class CardOrderApi;
class CardconnectTerminalApi;
class CcTransactionApi;
class ComboDetailApi;
class CreditCardApi;
class DataApi;
class ExternalOrderApi;
class FloorPlanApi;
class LogApi;
class ModifierApi;
class NotificationApi;
class OrderApi;
class OrderDetailApi;
class OrderPaymentApi;
class PartyApi;
class PaymentTerminalApi;
class PayoutApi;
class PrinterApi;
class PromotionApi;
class ReportApi;
class StaffApi;

class ApiService {
 public:
  explicit ApiService(HttpEnvironmentPtr env, int port = kLocalServerPort);

  const std::shared_ptr<HttpClient>& client() const { return m_client; }
  const HttpEnvironmentPtr& environment() const { return m_env; }

  // Drops the failure interceptor of this handle's client, and so of every
  // API object taken from it.
  void removeInterceptors() { m_client->removeInterceptors(); }

  // Remote log lines; this handle then reports no failures.
  LogApi log();

  DataApi data() const;
  OrderApi order() const;
  OrderDetailApi orderDetail() const;
  ComboDetailApi comboDetail() const;
  ModifierApi modifier() const;
  PromotionApi promotion() const;
  PartyApi party() const;
  FloorPlanApi floorPlan() const;
  ExternalOrderApi externalOrder() const;
  NotificationApi notification() const;
  OrderPaymentApi orderPayment() const;
  CcTransactionApi ccTransaction() const;
  CardOrderApi cardOrder() const;
  // A client of its own at each call, with the server address stored now.
  CreditCardApi creditCard() const;
  ReportApi report() const;
  PayoutApi payout() const;
  // Every later request of this handle then goes without failure reporting.
  StaffApi staff();
  // The print port's client, made now with the address stored now.
  PrinterApi printer() const;

  // The card-terminal facade and the CardConnect routes belong to the
  // payments layer, which defines these two (include
  // payments/terminal/payment_terminal_api.h or cardconnect_terminal_api.h).
  // The facade does not use this handle's client; CardConnect runs on it, so
  // make the handle on the print port.
  PaymentTerminalApi paymentTerminal(std::string terminalType) const;
  CardconnectTerminalApi cardconnectTerminal() const;

  // Own clients of the getters that need one: the card transactions on the
  // local-server port without failure reporting, the printer service and the
  // card-terminal bridge on the print port without default headers.
  std::shared_ptr<HttpClient> creditCardClient() const { return makeClient(m_env, ClientProfile::CreditCard); }
  std::shared_ptr<HttpClient> printerClient() const { return makeClient(m_env, ClientProfile::Printer); }
  std::shared_ptr<HttpClient> paymentTerminalClient() const {
    return makeClient(m_env, ClientProfile::PaymentTerminal);
  }

 private:
  HttpEnvironmentPtr m_env;
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth

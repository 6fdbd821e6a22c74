#pragma once

// A short-lived handle on one configured local-server client. The base URL
// and the "pos_id" header are read from the settings store when the handle is
// made and never change afterwards; nothing is shared between two handles.
//
// Adding an API object: one getter that builds it on this handle's client,
//   OrderApi order() const { return OrderApi(m_client); }
// (include its header above). An API object is a plain value holding the
// client and its base paths; its operations copy the client pointer before
// their first co_await, since the object is often a temporary. Getters whose
// object needs its own client take it from the client builders below, and
// those that run without failure reporting call removeInterceptors() first:
//   StaffApi staff() { removeInterceptors(); return StaffApi(m_client); }
//   PrinterApi printer() const { return PrinterApi(printerClient()); }

#include <memory>

#include "api/card_order_api.h"
#include "api/cc_transaction_api.h"
#include "api/combo_detail_api.h"
#include "api/credit_card_api.h"
#include "api/data_api.h"
#include "api/external_order_api.h"
#include "api/floor_plan_api.h"
#include "api/modifier_api.h"
#include "api/notification_api.h"
#include "api/order_api.h"
#include "api/order_detail_api.h"
#include "api/order_payment_api.h"
#include "api/party_api.h"
#include "api/payout_api.h"
#include "api/printer_api.h"
#include "api/promotion_api.h"
#include "api/report_api.h"
#include "api/staff_api.h"
#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "core/http/log_api.h"

namespace kelth {

class CardconnectTerminalApi;
class PaymentTerminalApi;

class ApiService {
 public:
  explicit ApiService(HttpEnvironmentPtr env, int port = kLocalServerPort);

  const std::shared_ptr<HttpClient>& client() const { return m_client; }
  const HttpEnvironmentPtr& environment() const { return m_env; }

  // Drops the failure interceptor of this handle's client, and so of every
  // API object taken from it.
  void removeInterceptors() { m_client->removeInterceptors(); }

  // Remote log lines; this handle then reports no failures.
  LogApi log() {
    removeInterceptors();
    return LogApi(m_client, m_env);
  }

  DataApi data() const { return DataApi(m_client, m_env); }
  OrderApi order() const { return OrderApi(m_client); }
  OrderDetailApi orderDetail() const { return OrderDetailApi(m_client); }
  ComboDetailApi comboDetail() const { return ComboDetailApi(m_client); }
  ModifierApi modifier() const { return ModifierApi(m_client); }
  PromotionApi promotion() const { return PromotionApi(m_client); }
  PartyApi party() const { return PartyApi(m_client); }
  FloorPlanApi floorPlan() const { return FloorPlanApi(m_client); }
  ExternalOrderApi externalOrder() const { return ExternalOrderApi(m_client); }
  NotificationApi notification() const { return NotificationApi(m_client); }
  OrderPaymentApi orderPayment() const { return OrderPaymentApi(m_client); }
  CcTransactionApi ccTransaction() const { return CcTransactionApi(m_client); }
  CardOrderApi cardOrder() const { return CardOrderApi(m_client, m_env); }
  // A client of its own at each call, with the server address stored now.
  CreditCardApi creditCard() const { return CreditCardApi(creditCardClient(), m_env); }
  ReportApi report() const { return ReportApi(m_client); }
  PayoutApi payout() const { return PayoutApi(m_client, m_env); }
  // Every later request of this handle then goes without failure reporting.
  StaffApi staff() {
    removeInterceptors();
    return StaffApi(m_client);
  }
  // The print port's client, made now with the address stored now.
  PrinterApi printer() const { return PrinterApi(printerClient(), m_env); }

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

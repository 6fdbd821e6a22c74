/*
 * Turns one configured client into the API objects that callers use. The constructor makes the
 * local-server client, and nearly every getter hands a shared pointer to it to a new object, so
 * those objects keep the client alive after the handle is gone. Card transactions and printing get
 * a fresh client at each call instead. The log and staff getters change the shared client before
 * they hand it out.
 */
#include "api/api_service.h"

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
#include "core/http/log_api.h"

namespace kelth {

// env is moved into m_env first and the client is then made from m_env, which works only while
// m_env is declared before m_client.
ApiService::ApiService(HttpEnvironmentPtr env, int port)
    : m_env(std::move(env)), m_client(makeClient(m_env, ClientProfile::LocalServer, port)) {}


DataApi ApiService::data() const { return DataApi(m_client, m_env); }

OrderApi ApiService::order() const { return OrderApi(m_client); }

OrderDetailApi ApiService::orderDetail() const { return OrderDetailApi(m_client); }

ComboDetailApi ApiService::comboDetail() const { return ComboDetailApi(m_client); }

ModifierApi ApiService::modifier() const { return ModifierApi(m_client); }

PromotionApi ApiService::promotion() const { return PromotionApi(m_client); }

PartyApi ApiService::party() const { return PartyApi(m_client); }

FloorPlanApi ApiService::floorPlan() const { return FloorPlanApi(m_client); }

ExternalOrderApi ApiService::externalOrder() const { return ExternalOrderApi(m_client); }

NotificationApi ApiService::notification() const { return NotificationApi(m_client); }

OrderPaymentApi ApiService::orderPayment() const { return OrderPaymentApi(m_client); }

CcTransactionApi ApiService::ccTransaction() const { return CcTransactionApi(m_client); }

// The environment goes along because the credit-card payment reads the stored terminal type from
// it.
CardOrderApi ApiService::cardOrder() const { return CardOrderApi(m_client, m_env); }

CreditCardApi ApiService::creditCard() const { return CreditCardApi(creditCardClient(), m_env); }

ReportApi ApiService::report() const { return ReportApi(m_client); }

PayoutApi ApiService::payout() const { return PayoutApi(m_client, m_env); }

PrinterApi ApiService::printer() const { return PrinterApi(printerClient(), m_env); }

// Objects taken earlier from this handle stop reporting failures too, so give logging a handle of
// its own.
LogApi ApiService::log() {
  removeInterceptors();
  return LogApi(m_client, m_env);
}

StaffApi ApiService::staff() {
  removeInterceptors();
  return StaffApi(m_client);
}

}  // namespace kelth

/*
 * Fills the dependency structs of two card pages with handles taken from one window's context.
 * Nothing is created here: the structs borrow the context's services, so the context must outlive
 * the pages that use them. Services the context may lack are tested first, and the matching fields
 * then keep their default values.
 */
#include "app/card_transaction_wiring.h"

#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/card_order/card_order_services.h"
#include "printing/print_service.h"

namespace kelth {

CertificatePageDeps certificatePageDeps(WindowContext& c) {
  CertificatePageDeps d;
  d.cardOrders = c.cardOrderServices() ? &c.cardOrderServices()->cardOrders : nullptr;
  d.staff = c.staffServiceProvider();
  d.store = c.storeData();
  d.translator = c.translations();
  d.window = &c.dialogs();
  d.reporter = c.dialogPort();
  return d;
}

CcTransactionPageDeps ccTransactionPageDeps(WindowContext& c) {
  CcTransactionPageDeps d;
  d.notifier.env = c.httpEnvironment();
  d.notifier.staff = c.staffServiceProvider();
  d.notifier.dialogs = c.dialogPort();
  d.notifier.translator = c.translations();
  if (CardOrderServices* cards = c.cardOrderServices()) {
    d.notifier.terminals = cards->terminals.context();
    d.terminals = &cards->terminals;
    d.creditCards = &cards->creditCards;
  }
  // The three callbacks hold the bare service pointer, so none may be called after the print
  // service is gone. Without a service they stay as default-constructed.
  if (PrintService* print = c.printService()) {
    d.notifier.printCreditCardTransaction = [print](const CcTransactionResponse& t) {
      print->printCreditCardTransaction(t);
    };
    d.printTransaction = [print](const CcTransactionResponse& t, bool overridePrint) {
      print->printCreditCardTransaction(t, overridePrint);
    };
    d.printSummary = [print](const BatchSummary& s, const std::string& staffName) {
      // The end of the period goes last, after the staff name, not next to its start.
      print->printCreditCardTransactionSummary(s.details, s.from, s.batchClosed, staffName, s.to);
    };
  }
  d.staff = c.staffServiceProvider();
  d.translator = c.translations();
  d.window = &c.dialogs();
  d.alerts = c.dialogPort();
  d.reporter = c.dialogPort();
  return d;
}

}  // namespace kelth

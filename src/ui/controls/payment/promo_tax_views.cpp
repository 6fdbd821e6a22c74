/*
 * Holds the text of two dialogs and turns a button press into one detached request followed by
 * closed. In both controllers m_done admits only the first press, and closed does not wait for the
 * answer. Without the service behind it, a press still closes the dialog.
 */
#include "ui/controls/payment/promo_tax_views.h"

#include "core/detached_task.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/discount_service.h"

namespace kelth {

PromoCodeViewController::PromoCodeViewController(PaymentNotifier* notifier, PromotionService* promotions,
                                                 std::shared_ptr<FailureReporter> reporter, QObject* parent)
    : QObject(parent), m_promotions(promotions), m_reporter(std::move(reporter)) {
  const auto order = notifier ? notifier->value().order : nullptr;
  // With no notifier, order or code the field starts empty.
  if (order && order->promotionCode) m_code = QString::fromStdString(*order->promotionCode);
}

void PromoCodeViewController::setCode(const QString& code) {
  if (code == m_code) return;
  m_code = code;
  emit codeChanged();
}

void PromoCodeViewController::confirm() { send(m_code); }

void PromoCodeViewController::remove() { send(QString()); }

void PromoCodeViewController::send(const QString& code) {
  if (m_done) return;
  // Set before the request starts, so confirm after remove, or a double press, neither sends nor
  // closes again.
  m_done = true;
  if (m_promotions) startDetached(m_promotions->setPromoCode(code.toStdString()), "promotion code", m_reporter);
  emit closed();
}

TaxExemptViewController::TaxExemptViewController(PaymentNotifier* notifier, std::shared_ptr<FailureReporter> reporter,
                                                 QObject* parent)
    : QObject(parent), m_notifier(notifier), m_reporter(std::move(reporter)) {}

void TaxExemptViewController::setTaxId(const QString& taxId) {
  if (taxId == m_taxId) return;
  m_taxId = taxId;
  emit taxIdChanged();
}

void TaxExemptViewController::confirm() {
  if (m_done) return;
  m_done = true;
  if (m_notifier) startDetached(m_notifier->setTaxExampt(m_taxId.toStdString()), "tax exemption", m_reporter);
  emit closed();
}

}  // namespace kelth

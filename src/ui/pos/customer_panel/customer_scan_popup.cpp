/*
 * Turns one scanned or typed text into a customer selection. The detached look-up finds a customer
 * by that text, then searches by the customer's first phone, and the first hit becomes the
 * selection. Outcome and selection are stored before finished fires, so a listener can read both;
 * a failed look-up leaves them as they were and fires nothing but busyChanged.
 */
#include "ui/pos/customer_panel/customer_scan_popup.h"

#include <QPointer>

#include "core/detached_task.h"
#include "records/customer/customer.h"
#include "services/cloud/cloud_service.h"

namespace kelth {

CustomerScanPopupController::CustomerScanPopupController(CloudMaker cloud, QObject* parent)
    : QObject(parent), m_cloud(std::move(cloud)) {}

void CustomerScanPopupController::confirm(const QString& text) {
  startDetached(onSelectCustomer(text.toStdString()), "card scan look-up");
}

QCoro::Task<void> CustomerScanPopupController::onSelectCustomer(std::string text) {
  QPointer<CustomerScanPopupController> self(this);
  if (!m_cloud) co_return;
  const CloudService cloud = m_cloud();
  m_busy = true;
  Q_EMIT busyChanged();
  std::shared_ptr<Customer> found;
  std::vector<std::shared_ptr<Customer>> same;
  bool failed = false;
  try {
    found = co_await cloud.findCustomer(text);
    if (found) {
      const std::string phone = found->phoneNumbers.empty() || !found->phoneNumbers.front()
                                    ? std::string()
                                    : found->phoneNumbers.front()->phone.value_or("");
      // Without any phone there is nothing to search by: the found one is it.
      if (found->phoneNumbers.empty()) {
        same = {found};
      } else {
        same = co_await cloud.getCustomersBySearchTerm(phone);
      }
    }
  } catch (const std::exception&) {
    failed = true;  // shown by the cloud client; the popup stays open
  }
  // The controller may be destroyed during the waits, so members are touched only past this check.
  if (!self) co_return;
  m_busy = false;
  Q_EMIT busyChanged();
  if (failed) co_return;
  m_outcome = found ? Outcome::found : Outcome::notFound;
  // A found customer whose phone search comes back empty still ends as found, with a null
  // selection.
  m_selection = found && !same.empty() ? same.front() : nullptr;
  Q_EMIT finished();
}

}  // namespace kelth

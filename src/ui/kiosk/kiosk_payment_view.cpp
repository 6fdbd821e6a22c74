/*
 * Keeps the Payment tab's values in memory and writes each change to one of two places. The card
 * switch, the signature switch and the serial number go to local storage; the terminal type and
 * address go through savePayment into the terminal settings record. Typed fields update at once
 * but are saved through the debouncer, and a single changed signal refreshes the bound properties.
 * The type list stays empty until load has run.
 */
#include "ui/kiosk/kiosk_payment_view.h"

#include "core/detached_task.h"
#include "core/settings/local_storage.h"
#include "core/terminal_type_utils.h"
#include "payments/terminal/terminal_transport.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/debouncer.h"

namespace kelth {

PaymentViewController::PaymentViewController(std::shared_ptr<LocalStorage> storage,
                                             std::shared_ptr<const StoreData> store, PosTerminalSettings* settings,
                                             TimerSource& timers, QObject* parent)
    : QObject(parent),
      m_storage(std::move(storage)),
      m_settings(settings),
      m_debouncer(std::make_unique<Debouncer>(timers)) {
  const auto data = store ? store->cachedData() : nullptr;
  // Only an explicit true for acceptCashPmt unlocks the switch; absent store data, settings or
  // flag all leave it locked.
  m_locked = !(data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false));
  if (m_storage) {
    m_acceptCard = m_storage->acceptCreditCardPayment();
    m_requestSignature = m_storage->requestSignature();
    m_serial = QString::fromStdString(m_storage->hardwareSerialNumber());
  }
  // The address is copied here once and afterwards follows only editIp, so typing is not
  // overwritten by the record.
  if (m_settings) m_ip = QString::fromStdString(m_settings->value().paymentSetting.ipAddress.value_or(""));
}

// Defined here because the header only forward-declares Debouncer, and unique_ptr needs the
// complete type to delete it.
PaymentViewController::~PaymentViewController() = default;

QCoro::Task<> PaymentViewController::load() {
  QPointer<PaymentViewController> self(this);
  const bool reader = co_await TerminalTypeUtils::supportAdyenCardReader();
  if (!self) co_return;
  // Assigned afresh, so a second load does not double the entries. The positions are the indexes
  // used by typeIndex and chooseType: "adyenTerminal" is 3 with the card reader offered and 2
  // without it, so a stored index would not be stable.
  m_types = {{"pax", "Pax"}, {"dejavoo", "Dejavoo"}};
  if (reader) m_types.push_back({"adyenCardReader", "Adyen Card Reader"});
  m_types.push_back({"adyenTerminal", "Adyen Terminal"});
  m_typesReady = true;
  Q_EMIT changed();
}

QStringList PaymentViewController::typeLabels() const {
  QStringList out;
  for (const Type& t : m_types) out << t.label;
  return out;
}

std::string PaymentViewController::terminalType() const {
  return m_settings ? m_settings->value().paymentSetting.terminalType : std::string();
}

// Also -1 before load has filled the list, or when the settings object is gone and the type reads
// as "".
int PaymentViewController::typeIndex() const {
  const std::string type = terminalType();
  for (std::size_t i = 0; i < m_types.size(); ++i) {
    if (m_types[i].value == type) return int(i);
  }
  return -1;
}

// Decided from the record's type, not from the list, so it is right even before load has finished.
bool PaymentViewController::showIp() const {
  const std::string type = terminalType();
  return type == "pax" || type == "dejavoo" || type == "adyenTerminal";
}

void PaymentViewController::toggleAcceptCard() {
  if (m_locked || !m_storage) return;
  m_acceptCard = !m_acceptCard;
  m_storage->setAcceptCreditCardPayment(m_acceptCard);
  Q_EMIT changed();
}

void PaymentViewController::toggleRequestSignature() {
  if (!m_storage) return;
  m_requestSignature = !m_requestSignature;
  m_storage->setRequestSignature(m_requestSignature);
  Q_EMIT changed();
}

// A null argument keeps that part of the current record, so choosing a type preserves the address
// and editing the address preserves the type.
void PaymentViewController::savePayment(const std::string* type, const std::string* ip) {
  if (!m_settings) return;
  const PosTerminalPaymentSetting before = m_settings->value().paymentSetting;
  PosTerminalPaymentSetting payment = before;
  if (type) payment.terminalType = *type;
  if (ip) payment.ipAddress = *ip;
  // The next sale pins the terminal now named, whichever address it had.
  if (before.ipAddress != payment.ipAddress || before.terminalType != payment.terminalType) {
    if (!before.ipAddress.value_or("").empty()) clearTerminalPin(m_storage, *before.ipAddress);
    // With an unchanged address the pin was cleared just above; a type change alone thus clears
    // one pin, a move between two addresses clears both.
    if (!payment.ipAddress.value_or("").empty() && payment.ipAddress != before.ipAddress)
      clearTerminalPin(m_storage, *payment.ipAddress);
  }
  // Must come before the save below, which reads the whole record back from the settings object.
  m_settings->setPaymentSetting(std::move(payment));
  startDetached(m_settings->setPosTerminalSetting(m_settings->value()), "kiosk terminal settings save");
  Q_EMIT changed();
}

void PaymentViewController::chooseType(int index) {
  // Refuses the -1 of an empty selection as well as an index beyond the current list.
  if (index < 0 || index >= int(m_types.size())) return;
  const std::string type = m_types[std::size_t(index)].value;
  savePayment(&type, nullptr);
}

void PaymentViewController::editIp(const QString& text) {
  if (text == m_ip) return;
  m_ip = text;
  Q_EMIT changed();
  // The callback reads m_ip when it fires, so it saves the latest text. The key differs from the
  // serial number's, which keeps the two waits apart.
  m_debouncer->debounce(QStringLiteral("terminalIp"), std::chrono::milliseconds(kIpQuietMs), [self = QPointer(this)] {
    if (!self) return;
    const std::string ip = self->m_ip.toStdString();
    self->savePayment(nullptr, &ip);
  });
}

void PaymentViewController::editSerialNumber(const QString& text) {
  if (text == m_serial) return;
  m_serial = text;
  Q_EMIT changed();
  m_debouncer->debounce(QStringLiteral("hardwareSerialNumber"), std::chrono::milliseconds(kSerialQuietMs),
                        [self = QPointer(this)] {
                          if (self && self->m_storage) self->m_storage->setHardwareSerialNumber(self->m_serial.toStdString());
                        });
}

}  // namespace kelth

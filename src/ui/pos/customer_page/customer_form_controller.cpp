/*
 * Keeps the customer being edited as one working record, replaced by a changed copy with each edit
 * and announced by customerChanged. A selection makes a new record or loads one from the cloud,
 * and both roads end in startCustomer, which raises the generation. Typed edits wait in the
 * debouncer until their time comes or flushEdits applies them, which save does before it copies
 * the record for sending. Loads, saves and phone dialogs finish later, when another customer may
 * be shown, so their results are checked against the load serial or the generation.
 */
#include "ui/pos/customer_page/customer_form_controller.h"

#include <QPointer>

#include <chrono>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/custom_response.h"
#include "records/customer/customer.h"
#include "services/cloud/cloud_service.h"
#include "services/cloud/customer_service.h"
#include "services/holders/holders.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/pos/customer_page/customer_address_block.h"
#include "ui/pos/customer_page/customer_house_account_block.h"
#include "ui/pos/customer_page/customer_membership_block.h"
#include "ui/pos/customer_page/customer_page_rules.h"
#include "ui/pos/customer_panel/customer_scan_popup.h"
#include "core/settings/local_storage.h"

namespace kelth {

namespace rules = customer_page;

namespace {

std::shared_ptr<FailureReporter> formReporter(const CustomerPageDeps& deps) {
  return deps.env ? deps.env->reporter : nullptr;
}

}  // namespace

CustomerFormController::CustomerFormController(const CustomerPageDeps& deps, Debouncer& debouncer, Page page,
                                               QObject* parent)
    : QObject(parent), m_deps(deps), m_debouncer(debouncer), m_page(std::move(page)), m_edits(debouncer) {
  // An empty record from the start, since the getters and setters read m_working without a null
  // check; setWorking keeps this by ignoring null.
  m_working = std::make_shared<Customer>();
  m_addresses = new CustomerAddressBlock(m_deps, m_debouncer, *this, this);
  m_saveGuard = new FutureAction(formReporter(m_deps), this);
  m_dialogGuard = new FutureAction(formReporter(m_deps), this);
  // The blocks follow the working customer; each fetches again only when its
  // pair (customer id, switch) changed.
  m_membership = new CustomerMembershipBlock(m_deps, m_debouncer, *this, this);
  m_houseAccount = new CustomerHouseAccountBlock(m_deps, *this, this);
  // Both signals matter: the first successful save of a new customer changes only the existed
  // flag, and the blocks must still hear of it.
  for (auto signal : {&CustomerFormController::customerChanged, &CustomerFormController::existedChanged}) {
    connect(this, signal, m_membership, &CustomerMembershipBlock::refresh);
    connect(this, signal, m_houseAccount, &CustomerHouseAccountBlock::refresh);
  }
}

CustomerFormController::~CustomerFormController() {
  // The waiting save and the field edits hold a bare this, and the debouncer is not owned by the
  // form, so they must be taken out here. Edits still waiting are lost, not applied.
  m_debouncer.cancel("saveCustomer");
  m_edits.drop();
}

// Notes may hold any JSON; only a string is shown, anything else appears as an empty note.
QVariantMap CustomerFormController::customerFields() const {
  const Customer& c = *m_working;
  return {{"fName", QString::fromStdString(c.fName)},
          {"lName", QString::fromStdString(c.lName)},
          {"email", QString::fromStdString(c.email.value_or(""))},
          {"notes", c.notes.is_string() ? QString::fromStdString(c.notes.get<std::string>()) : QString()}};
}

// A null row still gives an entry with empty texts, so a row index here is the same index in
// phoneNumbers.
QVariantList CustomerFormController::phones() const {
  QVariantList out;
  for (const auto& p : m_working->phoneNumbers) {
    out.push_back(QVariantMap{{"phone", QString::fromStdString(rules::maskPhone(p ? p->phone.value_or("") : ""))},
                              {"extension", QString::fromStdString(p ? p->extension.value_or("") : "")}});
  }
  return out;
}

int CustomerFormController::phoneCount() const { return int(m_working->phoneNumbers.size()); }

void CustomerFormController::setExisted(bool existed) {
  if (existed == m_existed) return;
  m_existed = existed;
  Q_EMIT existedChanged();
}

// ---- the selection

void CustomerFormController::onSelectionChanged() {
  if (!m_started) {
    // The form shows once the first new customer is made, a turn later.
    m_started = true;
    // The page opened with a customer already selected: the form shows at once and its values
    // follow when the load ends.
    if (m_page.selected()) {
      m_ready = true;
      Q_EMIT readyChanged();
      startDetached(getExistedCustomer(), "customer load");
      return;
    }
    const QPointer<CustomerFormController> self(this);
    if (!m_deps.timers) return;
    m_deps.timers->singleShot(std::chrono::milliseconds(0), [self] {
      if (!self) return;
      // The selection is read again, as a customer may have been picked in the turn between; that
      // pick finds m_started set and loads by itself.
      if (!self->m_page.selected()) self->genNewCustomer();
      self->m_ready = true;
      Q_EMIT self->readyChanged();
    });
    return;
  }
  if (!m_page.selected()) {
    genNewCustomer();
    return;
  }
  startDetached(getExistedCustomer(), "customer load");
}

void CustomerFormController::genNewCustomer() {
  ++m_loadSerial;  // a load still under way is for the customer left
  // Without storage the company is empty and without a clock the time is 0; a customer is made all
  // the same.
  const std::string company = m_deps.storage ? m_deps.storage->companyId() : std::string();
  const std::int64_t micros = m_deps.nowMicros ? m_deps.nowMicros() : 0;
  startCustomer(rules::newCustomer(rules::newCustomerId(micros, company), company), false);
}

// Loads the selected customer and starts the form on it. When the cloud finds none, staff are told
// and the form keeps the customer it had.
QCoro::Task<void> CustomerFormController::getExistedCustomer() {
  QPointer<CustomerFormController> self(this);
  const std::shared_ptr<Customer> selected = m_page.selected();
  if (!selected) co_return;
  // Each load takes the next number. With A picked as 1 and B as 2 before A's answer, A's answer
  // finds 2 in m_loadSerial and is dropped, whichever comes first.
  const quint64 serial = ++m_loadSerial;
  const std::shared_ptr<Customer> found = co_await m_deps.cloud().findCustomer(selected->id.value_or(""));
  // A newer selection (or none) has its own road.
  if (!self || serial != m_loadSerial) co_return;
  if (!found) {
    if (m_deps.dialogs) m_deps.dialogs->infoAlert(kNotFound);
    co_return;
  }
  // Read again after the wait, so the loaded record is combined with the one the page has selected
  // now.
  const std::shared_ptr<Customer> listed = m_page.selected();
  if (!listed) co_return;
  startCustomer(rules::loadedCustomer(*found, *listed), true);
}

// The order matters. Waiting edits go first, or they would land on the new customer. Record and
// generation are in place before setExisted, whose signal already makes the blocks read the form,
// and the address list is renewed before customerChanged tells the inputs to read again.
void CustomerFormController::startCustomer(std::shared_ptr<Customer> customer, bool existed) {
  m_edits.drop();
  m_working = std::move(customer);
  ++m_generation;
  setExisted(existed);
  m_addresses->resetFromCustomer();
  Q_EMIT customerChanged();
  Q_EMIT generationChanged();
}

// Only clears the selection and the phone lookup; the fresh record is made by onSelectionChanged
// when it finds nothing selected.
void CustomerFormController::newCustomer() {
  if (m_page.select) m_page.select(nullptr);
  if (m_deps.holders) m_deps.holders->customerPhoneNumber.resetCustomerPhoneNumber();
}

// ---- the fields

void CustomerFormController::setWorking(std::shared_ptr<Customer> customer) {
  // The generation stays as it is: this is the same customer with a change, so open dialogs and a
  // running save remain valid.
  if (!customer) return;
  m_working = std::move(customer);
  Q_EMIT customerChanged();
}

void CustomerFormController::setFName(const QString& text) {
  Customer::Changes c;
  c.fName = text.toStdString();
  setWorking(m_working->copyWith(c));
}

void CustomerFormController::setLName(const QString& text) {
  Customer::Changes c;
  c.lName = text.toStdString();
  setWorking(m_working->copyWith(c));
}

// An emptied input is passed on as an empty text, not as none.
void CustomerFormController::setEmail(const QString& text) {
  Customer::Changes c;
  c.email = std::optional<std::string>(text.toStdString());
  setWorking(m_working->copyWith(c));
}

// The text replaces whatever JSON the notes held before.
void CustomerFormController::setScreenNote(const QString& text) {
  Customer::Changes c;
  c.notes = Json(text.toStdString());
  setWorking(m_working->copyWith(c));
}

void CustomerFormController::edit(const QString& key, const QString& text) {
  // The key picks the setter, and an unknown key is ignored.
  void (CustomerFormController::*set)(const QString&) = nullptr;
  if (key == "fName") set = &CustomerFormController::setFName;
  else if (key == "lName") set = &CustomerFormController::setLName;
  else if (key == "email") set = &CustomerFormController::setEmail;
  else if (key == "note") set = &CustomerFormController::setScreenNote;
  if (!set) return;
  // The setter copies the working customer when it runs, not when the edit is scheduled. A first
  // name and a last name typed within the same 500 ms therefore both stay, each applied to the
  // result of the other.
  m_edits.schedule(key, std::chrono::milliseconds(kFieldMs), [this, set, text] { (this->*set)(text); });
}

// Called before the working customer is copied for the cloud, by save and by the opening of a
// house account; without it the last half second of typing would be missing from what is sent.
void CustomerFormController::flushEdits() {
  m_edits.flush();
  m_addresses->flushWriteBack();
}

// ---- phone rows

void CustomerFormController::changePhone(int row, const std::function<void(PhoneNumber&)>& change) {
  // Copying the list copies only pointers, so the row is copied as well before the change.
  // Changing it in place would also alter earlier copies of the customer that share it. A row out
  // of range or null changes nothing.
  std::vector<std::shared_ptr<PhoneNumber>> list = m_working->phoneNumbers;
  if (row < 0 || row >= int(list.size()) || !list[std::size_t(row)]) return;
  std::shared_ptr<PhoneNumber> copy = list[std::size_t(row)]->copyWith();
  change(*copy);
  list[std::size_t(row)] = std::move(copy);
  Customer::Changes c;
  c.phoneNumbers = std::move(list);
  setWorking(m_working->copyWith(c));
}

void CustomerFormController::setPhoneNumber(int row, const QString& text) {
  const std::string entered = text.toStdString();
  const std::string digits = rules::phoneDigits(entered);
  // Only the result of phoneDigits is stored; phones() puts the mask back for display.
  changePhone(row, [&](PhoneNumber& p) { p.phone = digits; });
  if (!m_deps.holders) return;
  // Customers who already have the number are listed beside the form.
  if (entered.size() < 4) {
    m_deps.holders->customerPhoneNumber.resetCustomerPhoneNumber();
  } else {
    m_deps.holders->customerPhoneNumber.set(digits);
  }
}

void CustomerFormController::setExtension(int row, const QString& text) {
  changePhone(row, [&](PhoneNumber& p) { p.extension = text.toStdString(); });
}

void CustomerFormController::onTapPhoneNumber(int row) {
  // Phone entry, extension entry and card scan share this guard, so a tap while one of them is
  // open starts no second dialog.
  m_dialogGuard->trigger([this, row] { return askPhone(row); }, "customer phone entry");
}

void CustomerFormController::onTapExtension(int row) {
  m_dialogGuard->trigger([this, row] { return askExtension(row); }, "customer extension entry");
}

QCoro::Task<void> CustomerFormController::askPhone(int row) {
  QPointer<CustomerFormController> self(this);
  // Not held: the page going closes its dialogs, and this road ends.
  CustomerPageDialogs* dialogs = m_deps.dialogs.get();
  // The row is checked before phones().at(row) below, which must not be called out of range.
  if (!dialogs || row < 0 || row >= phoneCount()) co_return;
  // Taken before the wait: if the form goes from generation 3 to 4 while the dialog is open, the
  // number entered is dropped.
  const int generation = m_generation;
  const QString shown = phones().at(row).toMap().value("phone").toString();
  const std::optional<QVariant> value =
      co_await dialogs->numberInput(QString::fromStdString(m_deps.tr("pos.customerPage.enterPhone")), "phone", shown);
  // Meant for the customer the dialog was opened over.
  if (!self || !value || generation != m_generation) co_return;
  // Rows may have been removed meanwhile; changePhone checks the index again.
  setPhoneNumber(row, value->toString());
}

// Same road as askPhone, but the extension is kept exactly as entered, and an empty entry clears
// it.
QCoro::Task<void> CustomerFormController::askExtension(int row) {
  QPointer<CustomerFormController> self(this);
  CustomerPageDialogs* dialogs = m_deps.dialogs.get();
  if (!dialogs || row < 0 || row >= phoneCount()) co_return;
  const int generation = m_generation;
  const QString shown = phones().at(row).toMap().value("extension").toString();
  const std::optional<QVariant> value = co_await dialogs->numberInput(
      QString::fromStdString(m_deps.tr("pos.customerPage.enterExtension")), "text", shown);
  if (!self || !value || generation != m_generation) co_return;
  setExtension(row, value->toString());
}

void CustomerFormController::onAddPhoneNumber() {
  std::vector<std::shared_ptr<PhoneNumber>> list = m_working->phoneNumbers;
  // The new row carries the customer's own id and company.
  list.push_back(rules::newPhoneRow(m_working->id, m_working->companyID));
  Customer::Changes c;
  c.phoneNumbers = std::move(list);
  setWorking(m_working->copyWith(c));
}

void CustomerFormController::onRemovePhoneNumber(int row) {
  std::vector<std::shared_ptr<PhoneNumber>> list = m_working->phoneNumbers;
  if (row <= 0 || row >= int(list.size())) return;  // the main number stays
  // Erased from a copy of the list, so the rows shown change only with setWorking.
  list.erase(list.begin() + row);
  Customer::Changes c;
  c.phoneNumbers = std::move(list);
  setWorking(m_working->copyWith(c));
}

// ---- save

void CustomerFormController::onSave() {
  // Taps close together end in one save, 300 ms after the last.
  m_debouncer.debounce("saveCustomer", std::chrono::milliseconds(kSaveMs), [this] {
    // A Save while one runs is kept: it saves what the form shows after it.
    if (!m_saveGuard->trigger([this] { return save(); }, "customer save")) m_saveQueued = true;
  });
}

// Sends the form and repeats while a Save came in during the request. The flag is cleared before
// the edits are flushed, so a Save pressed during the wait is not lost. The second round reads
// m_existed anew: a new customer stored by the first round is updated in the second, not created
// twice.
QCoro::Task<void> CustomerFormController::save() {
  QPointer<CustomerFormController> self(this);
  do {
    m_saveQueued = false;
    // What the form shows is what is saved: the edits still waiting first.
    flushEdits();
    const std::shared_ptr<Customer> sent = rules::sentCustomer(*m_working);
    // Taken along with the copy sent, so the reply can be matched to the customer it belongs to.
    const int generation = m_generation;
    CustomResponse reply;
    if (m_existed) {
      reply = co_await m_deps.cloud().updateCustomer(sent);
    } else {
      reply = co_await CustomerService(m_deps.env, m_deps.cloud()).createCustomer(sent);
    }
    if (!self) co_return;
    handleResponse(reply, generation);
  } while (m_saveQueued);
}

// Any code but 200 is a refusal: the existed flag stays, so a new customer that was refused is
// created, not updated, by the next save.
void CustomerFormController::handleResponse(const CustomResponse& reply, int generation) {
  if (reply.code != 200) {
    if (m_deps.dialogs) m_deps.dialogs->infoAlert(rules::saveRefusal(reply));
    return;
  }
  // Stored now; unless another customer came meanwhile, the next save updates.
  if (generation == m_generation) setExisted(true);
  if (!m_deps.dialogs) return;
  Holders* holders = m_deps.holders;
  const QPointer<CustomerFormController> self(this);
  // The refresh key is renewed from the alert's callback, and not at all if the form is gone by
  // then.
  m_deps.dialogs->successAlert(kSaved, [self, holders] {
    if (self && holders) holders->commonRefreshKey.renew();
  });
}

// ---- scan popup

void CustomerFormController::openScan() {
  m_dialogGuard->trigger([this] { return scanCard(); }, "customer card scan");
}

QCoro::Task<void> CustomerFormController::scanCard() {
  QPointer<CustomerFormController> self(this);
  CustomerPageDialogs* dialogs = m_deps.dialogs.get();
  if (!dialogs) co_return;
  // The popup lives in this coroutine's frame and so lasts as long as the dialog is awaited. Its
  // cloud factory holds copies of env and host, not the form.
  CustomerScanPopupController popup([env = m_deps.env, host = m_deps.cloudHost] {
    return host.empty() ? CloudService::forFlavour(env) : CloudService(env, host, host);
  });
  co_await dialogs->scan(popup);
  if (!self) co_return;
  // Any other outcome leaves the form as it is.
  if (popup.outcome() == CustomerScanPopupController::Outcome::notFound) {
    dialogs->infoAlert(m_deps.tr("pos.customerPage.customerNotFoundAlert"));
  } else if (popup.outcome() == CustomerScanPopupController::Outcome::found && m_page.select) {
    // The scanned customer goes through the page's selection like a picked one, not straight into
    // the working record.
    m_page.select(popup.selection());
  }
}

}  // namespace kelth

/*
 * Runs the customer page: it fills the list from cloud searches and passes the chosen record to
 * the form. Typed text, the cleared box, the phone holder and the refresh key all end in one
 * search coroutine, while the first load has its own. They share a serial counter, and only the
 * search started last may replace the list. A choice goes through select, whose signal makes the
 * form load the record. The form and its blocks use the page's debouncer, so that is made before
 * the form and destroyed after it.
 */
#include "ui/pos/customer_page/customer_page_controller.h"

#include <QPointer>

#include <chrono>

#include "core/detached_task.h"
#include "records/customer/customer.h"
#include "services/cloud/cloud_service.h"
#include "services/holders/holders.h"
#include "ui/controls/debouncer.h"
#include "ui/pos/customer_page/customer_address_block.h"
#include "ui/pos/customer_page/customer_form_controller.h"
#include "ui/pos/customer_page/customer_page_rules.h"
#include "ui/pos/customer_panel/address_map_controller.h"
#include "ui/pos/customer_panel/customer_panel_rules.h"

namespace kelth {

CustomerPageController::CustomerPageController(CustomerPageDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
  // Missing timers and a missing clock are filled in first, since the debouncer and the form below
  // are built from these deps.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  if (!m_deps.nowMicros) {
    m_deps.nowMicros = [] {
      return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
  m_debouncer = std::make_unique<Debouncer>(*m_deps.timers);
  m_map = new AddressMapController(AddressMapDeps{m_deps.env, m_deps.map, m_deps.storage, m_deps.holders, m_deps.web}, this);
  connect(m_map, &AddressMapController::mapChanged, this, &CustomerPageController::mapChanged);
  // The form reaches the selection only through these two callbacks, so the page stays its one
  // owner and a choice made by the form sends the same signals as one from the list.
  CustomerFormController::Page page;
  page.selected = [this] { return m_selected; };
  page.select = [this](std::shared_ptr<Customer> c) { select(std::move(c)); };
  m_form = new CustomerFormController(m_deps, *m_debouncer, std::move(page), this);
  m_form->addressBlock()->setMap(m_map);
  connect(this, &CustomerPageController::selectionChanged, m_form, &CustomerFormController::onSelectionChanged);
}

CustomerPageController::CustomerPageController(QObject* parent) : CustomerPageController(CustomerPageDeps{}, parent) {}

// Left to QObject, the form would be deleted as a child only after the page's members, the
// debouncer among them, were gone. The membership block still cancels its waits on the debouncer
// in its destructor.
CustomerPageController::~CustomerPageController() {
  // The form's waits run on the page's debouncer: the form goes first.
  delete m_form;
  m_form = nullptr;
}

void CustomerPageController::open() {
  // A second run would connect the holders twice and double each search they start.
  if (m_opened) return;
  m_opened = true;
  if (m_deps.holders) {
    connect(&m_deps.holders->customerPhoneNumber, &Holder::changed, this,
            [this] { startDetached(phoneHolderSearch(), "customer phone search"); });
    connect(&m_deps.holders->commonRefreshKey, &Holder::changed, this,
            [this] { startDetached(refreshSearch(), "customer refresh search"); });
  }
  // Called by hand, as no selection signal may have reached the form yet.
  m_form->onSelectionChanged();
  // The order counts, because the last search started wins the list: the phone search if the
  // holder has a usable number, else the refresh search. The first load still marks the page as
  // loaded when its own answer is dropped.
  startDetached(firstLoad(), "customer first load");
  startDetached(refreshSearch(), "customer refresh search");
  startDetached(phoneHolderSearch(), "customer phone search");
}

QVariantList CustomerPageController::customers() const {
  QVariantList out;
  for (const auto& c : m_customers) {
    if (!c) continue;
    out.push_back(QVariantMap{{"name", QString::fromStdString(c->fName + " " + c->lName)},
                              {"phone", QString::fromStdString(customer_page::getPhoneNumber(*c))},
                              {"address", QString::fromStdString(customer_panel::addressLine(*c))}});
  }
  return out;
}

int CustomerPageController::selectedIndex() const {
  if (!m_selected) return -1;
  // Compared by id, not by pointer, because each search brings new objects. A selected customer
  // who is not in the present list gives -1.
  for (std::size_t i = 0; i < m_customers.size(); ++i)
    if (m_customers[i] && m_customers[i]->id == m_selected->id) return int(i);
  return -1;
}

bool CustomerPageController::mapOpen() const { return m_map->mapOpen(); }

void CustomerPageController::select(std::shared_ptr<Customer> customer) {
  if (customer_page::sameCustomer(m_selected.get(), customer.get())) return;
  // Changed before the signals go out, since their receivers read the selection back.
  m_selected = std::move(customer);
  Q_EMIT selectionChanged();
  Q_EMIT selectedIndexChanged();
}

void CustomerPageController::selectCustomer(int index) {
  if (index < 0 || index >= int(m_customers.size()) || !m_customers[std::size_t(index)]) return;
  select(m_customers[std::size_t(index)]);
}

void CustomerPageController::toggleView() {
  m_grid = !m_grid;
  Q_EMIT viewChanged();
}

void CustomerPageController::editSearch(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  Q_EMIT searchTextChanged();
  // Each keystroke restarts the 500 ms wait, and the callback reads the text as it stands when the
  // wait ends.
  m_debouncer->debounce("searchResult", std::chrono::milliseconds(kSearchMs), [this] {
    if (m_searchText.isEmpty()) {
      // The term is kept for refreshSearch, so it has to be emptied too, or the next refresh would
      // bring back the old results.
      m_searchTerm.clear();
      startDetached(search("", kFirstLimit), "customer search");
      return;
    }
    m_searchTerm = m_searchText.toStdString();
    // Dashes are dropped from the term but stay in the box: "555-0134" is searched as "5550134",
    // without a limit.
    std::erase(m_searchTerm, '-');
    startDetached(search(m_searchTerm, std::nullopt), "customer search");
  });
}

void CustomerPageController::clearSearch() {
  // Otherwise a wait still running would find the box empty and send the same search a second
  // time.
  m_debouncer->cancel("searchResult");
  m_searchText.clear();
  m_searchTerm.clear();
  Q_EMIT searchTextChanged();
  startDetached(search("", kFirstLimit), "customer search");
}

QCoro::Task<void> CustomerPageController::search(std::string term, std::optional<std::int64_t> limit, bool selectSingle) {
  QPointer<CustomerPageController> self(this);
  // Taken before the request. A search that fails keeps its number, so older answers still on the
  // way are dropped as well.
  const quint64 serial = ++m_searchSerial;
  std::vector<std::shared_ptr<Customer>> found;
  try {
    found = co_await m_deps.cloud().getCustomersBySearchTerm(term, limit);
  } catch (const std::exception&) {
    co_return;  // shown by the cloud client; the list stays
  }
  // A newer search's answer wins over an older one that comes late.
  if (!self || serial != m_searchSerial) co_return;
  m_customers = std::move(found);
  Q_EMIT listChanged();
  Q_EMIT selectedIndexChanged();
  // Only for callers that ask for it, so typing a term that finds one customer doesn't change the
  // form.
  if (selectSingle && m_customers.size() == 1) select(m_customers.front());
}

QCoro::Task<void> CustomerPageController::firstLoad() {
  QPointer<CustomerPageController> self(this);
  const quint64 serial = ++m_searchSerial;
  std::vector<std::shared_ptr<Customer>> found;
  try {
    found = co_await m_deps.cloud().getCustomersBySearchTerm("", kFirstLimit);
  } catch (const std::exception&) {
    // The list shows, empty: the next search fills it.
    if (!self) co_return;
    m_loaded = true;
    Q_EMIT listChanged();
    co_return;
  }
  if (!self) co_return;
  // A search started meanwhile owns the list, so this answer is dropped, but the steps below still
  // run.
  if (serial == m_searchSerial) m_customers = std::move(found);
  m_loaded = true;
  if (m_deps.holders) m_deps.holders->customerAddressMap.resetCustomerAddressMap();
  Q_EMIT listChanged();
  Q_EMIT selectedIndexChanged();
}

QCoro::Task<void> CustomerPageController::refreshSearch() {
  // Repeats the last term: none asks for the first 20 customers, any other term has no limit.
  const std::optional<std::int64_t> limit = m_searchTerm.empty() ? std::optional<std::int64_t>(kFirstLimit) : std::nullopt;
  co_await search(m_searchTerm, limit, true);
}

QCoro::Task<void> CustomerPageController::phoneHolderSearch() {
  const std::string phone = m_deps.holders ? m_deps.holders->customerPhoneNumber.value().value_or("") : "";
  // Fewer than four characters start no search: "555" is ignored, "5550" is searched. No holders
  // or no number counts as empty.
  if (phone.size() < 4) co_return;
  // Remembered so that a later refresh repeats this search; the text in the search box is left as
  // it is.
  m_searchTerm = phone;
  co_await search(phone, std::nullopt);
}

}  // namespace kelth

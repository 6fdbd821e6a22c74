/*
 * Runs the panel where staff find or enter a customer and start or update an order. The field
 * texts live in one map by name; choosing a customer refills them, and typing goes through a
 * single edit method that masks the value and starts debounced searches or address checks. Phone
 * typing reaches the cloud search by way of the shared phone holder, whose change signal starts
 * it. The order action gathers the fields into a record, starts its cloud save and then either
 * opens a new order or updates the held one. Coroutines check a guarded self pointer after
 * waiting, before they use members.
 */
#include "ui/pos/customer_panel/customer_info_controller.h"

#include <QLoggingCategory>

#include <algorithm>
#include <chrono>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/org/branch.h"
#include "records/org/pos_delivery_setting.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_service.h"
#include "services/cloud/customer_service.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/controls/picker_controllers.h"
#include "ui/controls/web_page.h"
#include "ui/pos/customer_panel/customer_panel_rules.h"
#include "ui/pos/customer_panel/customer_scan_popup.h"
#include "ui/pos/taking_order/taking_order_params.h"

Q_LOGGING_CATEGORY(lcCustomerPanel, "kelth.customer")

namespace kelth {

namespace {

using namespace std::chrono_literals;
namespace rules = customer_panel;

// These names are the keys of the field map. The constructor creates an entry for each, and
// editField stores nothing under a name that has none.
const QStringList kFieldNames = {"phone", "extension", "firstName", "lastName", "screenNote", "street",
                                 "street2", "organization", "city", "state", "zip", "deliveryFee", "orderNote"};

std::string panelTextOf(const std::optional<std::string>& v) { return v.value_or(""); }

// Notes are free JSON, and just a plain string can be shown; other kinds give an empty field.
std::string panelNotesText(const Json& notes) { return notes.is_string() ? notes.get<std::string>() : std::string(); }

// The half is added because the cast cuts toward zero: a product of 28.9999 would become 28 cents,
// but with the half it becomes 29. Negative fees subtract it for the same reason.
long long panelFeeCents(double fee) { return static_cast<long long>(MathUtils::roundDouble(fee) * 100.0 + (fee < 0 ? -0.5 : 0.5)); }

std::string panelMoneyText(long long cents) { return MathUtils::currencyFormat(double(cents) / 100.0); }

}  // namespace

CustomerInfoController::CustomerInfoController(CustomerInfoDeps deps, CustomerInfoEntree entree, bool createNewOrder,
                                               std::shared_ptr<const Customer> initial, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_entree(entree),
      m_createNewOrder(createNewOrder),
      m_initial(std::move(initial)) {
  // The timer source must be settled before the debouncer is made, since that takes a reference to
  // it.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  if (!m_deps.clock) m_deps.clock = [] { return QDateTime::currentDateTime(); };
  m_debouncer = std::make_unique<Debouncer>(*m_deps.timers);
  m_dialogs = std::make_unique<BodyDialogScope>(m_deps.dialogs);
  m_guard = new FutureAction(m_deps.alerts, this);
  if (m_entree == CustomerInfoEntree::none) {
    const auto order = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
    // Without an explicit entree the held order decides; no order, or one of another type than
    // delivery, means pickup.
    m_entree = order && order->orderType == "delivery" ? CustomerInfoEntree::delivery : CustomerInfoEntree::pickup;
  }
  for (const QString& name : kFieldNames) m_texts[name] = {};
  m_datePicker = new DatePickerController(this);
  m_timePicker = new TimePickerController(this);
  m_datePicker->setClock(m_deps.clock);
  connect(m_datePicker, &DatePickerController::changed, this, [this](const QDateTime& d) { pickDay(d.date()); });
  connect(m_timePicker, &TimePickerController::reported, this, [this](int h, int m) { pickTime(h, m); });
  if (m_deps.holders) {
    // The search hangs on the holder and not on the phone field, so a number set from elsewhere in
    // the window is searched as well.
    connect(&m_deps.holders->customerPhoneNumber, &Holder::changed, this,
            [this] { startDetached(searchPhoneHolder(), "phone search"); });
  }
  m_map = new AddressMapController(AddressMapDeps{m_deps.env, m_deps.map, m_deps.storage, m_deps.holders, m_deps.web}, this);
  // The map properties here just pass on the map controller's values, so its change signal has to
  // be passed on too or bindings would go stale.
  connect(m_map, &AddressMapController::mapChanged, this, &CustomerInfoController::mapChanged);
}

CustomerInfoController::CustomerInfoController(QObject* parent)
    : CustomerInfoController(CustomerInfoDeps{}, CustomerInfoEntree::none, false, nullptr, parent) {}

CustomerInfoController::~CustomerInfoController() = default;

QCoro::Task<void> CustomerInfoController::init() {
  // A second call returns at once, so it cannot overwrite what staff have typed since the first.
  if (m_started) co_return;
  m_started = true;
  QPointer<CustomerInfoController> self(this);
  // The initial record is const and shared with the caller, so the panel works on a copy. For a
  // new order it is left aside and the fields start without a customer.
  if (!m_createNewOrder && m_initial) m_selected = std::make_shared<Customer>(*m_initial);
  if (m_deps.holders) m_deps.holders->customerAddressMap.resetCustomerAddressMap();
  const auto order = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
  // A new order's due time starts unset: the held order is the last one.
  m_dueTime = order && !m_createNewOrder ? order->timeDue : std::nullopt;
  // The fields are filled before readiness is announced, so the screen does not first appear with
  // blank ones.
  fill();
  m_ready = true;
  Q_EMIT readyChanged();
  Q_EMIT selectionChanged();
  // The search runs detached so that the due time need not wait for the cloud.
  startDetached(searchPhoneHolder(), "phone search");
  co_await initTimeDue();
  if (!self) co_return;
}

// ---- fields

std::string& CustomerInfoController::text(const QString& name) { return m_texts[name]; }

const std::string& CustomerInfoController::text(const QString& name) const {
  // Unknown names give a reference to one shared empty string, which stays valid after the return
  // and adds no entry to the map.
  static const std::string none;
  const auto it = m_texts.find(name);
  return it == m_texts.end() ? none : it->second;
}

QString CustomerInfoController::field(const QString& name) const { return QString::fromStdString(text(name)); }

QVariantMap CustomerInfoController::fields() const {
  QVariantMap out;
  for (const auto& [name, value] : m_texts) out.insert(name, QString::fromStdString(value));
  return out;
}

void CustomerInfoController::setText(const QString& name, std::string value) { m_texts[name] = std::move(value); }

std::optional<Branch> CustomerInfoController::branch() const {
  if (!m_deps.storage) return std::nullopt;
  try {
    return StoredRecords(*m_deps.storage).branch();
  } catch (const std::exception&) {
    // Unreadable branch data is treated like a missing branch: fill leaves blanks and the order
    // action sends no company.
    return std::nullopt;
  }
}

std::string CustomerInfoController::defaultFee() const {
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  const double fee =
      data && data->posDeliverySetting ? data->posDeliverySetting->defaultDeliveryFee.value_or(0.0) : 0.0;
  return panelMoneyText(panelFeeCents(fee));
}

// Rewrites the fields from the selected customer, or blanks them when there is none. The order
// note is the one field not touched, so it survives a change of customer. The delivery flag and
// fee go back to what the entree gives.
void CustomerInfoController::fill() {
  const Customer* c = m_selected.get();
  const std::shared_ptr<PhoneNumber> phone = c && !c->phoneNumbers.empty() ? c->phoneNumbers.front() : nullptr;
  const std::shared_ptr<CustomerAddress> address = c ? rules::defaultAddress(*c) : nullptr;
  const std::optional<Branch> b = branch();
  setText("phone", phone ? panelTextOf(phone->phone) : "");
  setText("extension", phone ? panelTextOf(phone->extension) : "");
  setText("firstName", c ? c->fName : "");
  setText("lastName", c ? c->lName : "");
  setText("screenNote", c ? panelNotesText(c->notes) : "");
  setText("street", address ? panelTextOf(address->street) : "");
  setText("street2", address ? panelTextOf(address->address2) : "");
  setText("organization", address ? panelTextOf(address->organization) : "");
  const auto orBranch = [&](const std::optional<std::string>& own, const std::optional<std::string> Branch::*field) {
    // The branch stands in just for a missing value. An address whose city is present but empty
    // keeps it empty.
    if (own) return *own;
    return b ? panelTextOf((*b).*field) : std::string();
  };
  setText("city", orBranch(address ? address->city : std::nullopt, &Branch::city));
  setText("state", orBranch(address ? address->state : std::nullopt, &Branch::state));
  setText("zip", orBranch(address ? address->postalCode : std::nullopt, &Branch::zip));
  m_delivery = m_entree == CustomerInfoEntree::delivery;
  const std::string fee = m_delivery ? defaultFee() : panelMoneyText(0);
  m_feeCents = 0;
  if (m_delivery) {
    const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
    m_feeCents = panelFeeCents(data && data->posDeliverySetting ? data->posDeliverySetting->defaultDeliveryFee.value_or(0.0) : 0.0);
  }
  setText("deliveryFee", fee);
  Q_EMIT fieldsChanged();
  // This comes last because the check reads the new texts and the delivery flag set above.
  checkAddress();
}

// The selection also decides what the order action does: a null one leads to a customer being
// created, any other to an update.
void CustomerInfoController::select(std::shared_ptr<Customer> customer) {
  m_selected = std::move(customer);
  Q_EMIT selectionChanged();
  fill();
}

// Stores one typed value and returns the text as the field should now show it, which can differ
// from what was typed because phone, extension and fee are rewritten on the way.
QString CustomerInfoController::editField(const QString& name, const QString& edited) {
  std::string value = edited.toStdString();
  if (name == "phone") {
    value = rules::maskPhoneEdit(text(name), value);
    setText(name, value);
    m_debouncer->debounce("searchPhone", std::chrono::milliseconds(kPhoneSearchMs), [this] {
      // The text is read when the debounce fires, so it is the latest one. Dashes do not count:
      // "555-1" has four digits and is searched, while "555" resets the holder.
      const std::string digits = rules::withoutDashes(text("phone"));
      if (!m_deps.holders) return;
      if (digits.size() >= 4) {
        m_deps.holders->customerPhoneNumber.set(digits);
      } else {
        m_deps.holders->customerPhoneNumber.resetCustomerPhoneNumber();
      }
    });
  } else if (name == "extension") {
    value = rules::filterPhoneCharacters(value);
    setText(name, value);
  } else if (name == "deliveryFee") {
    // Digits enter from the right as cents; a leading "-" makes it negative.
    std::string digits;
    for (char c : value)
      if (c >= '0' && c <= '9') digits += c;
    const bool negative = !value.empty() && value.front() == '-';
    // Leading zeros go, so typing 3 after "0.05" reads "0053", becomes "53" and shows 53 cents.
    // With nothing but zeros the find gives npos, which min turns into the whole length, leaving
    // no digits and a fee of 0.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    // Eleven digits are well within a long long, so the conversion below cannot overflow.
    if (digits.size() > 11) digits = digits.substr(0, 11);
    const long long cents = digits.empty() ? 0 : std::stoll(digits);
    m_feeCents = negative ? -cents : cents;
    value = panelMoneyText(m_feeCents);
    setText(name, value);
  } else if (m_texts.count(name)) {
    setText(name, value);
    if (name == "street") {
      // The callback runs after this method has returned, so it needs a copy of the text and not
      // the reference.
      const QString typed = edited;
      m_debouncer->debounce("googleAutoAddress", std::chrono::milliseconds(kSuggestionMs),
                            [this, typed] { startDetached(fetchSuggestions(typed), "place suggestions"); });
    }
    // These are the four parts that geocoding uses; the other fields cannot move the position.
    if (name == "street" || name == "city" || name == "state" || name == "zip") checkAddress();
  }
  Q_EMIT fieldsChanged();
  return QString::fromStdString(value);
}

void CustomerInfoController::newCustomer() {
  if (m_deps.holders) m_deps.holders->customerPhoneNumber.resetCustomerPhoneNumber();
  select(nullptr);
}

void CustomerInfoController::setDelivery(bool on) {
  // The switch works for a new order alone; a held order keeps the type it was opened with.
  if (!m_createNewOrder || on == m_delivery) return;
  m_delivery = on;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  // Switching replaces the fee, including one typed by hand, with the store's default or with 0.
  m_feeCents = on ? panelFeeCents(data && data->posDeliverySetting ? data->posDeliverySetting->defaultDeliveryFee.value_or(0.0) : 0.0)
                  : 0;
  setText("deliveryFee", panelMoneyText(m_feeCents));
  Q_EMIT fieldsChanged();
  // Address checks are skipped during pickup, so one has to be asked for now to cover what was
  // typed meanwhile.
  if (on) checkAddress();
}

// The fee is taken from the cents and not from the displayed text, so currency formatting never
// has to be parsed back.
std::string CustomerInfoController::feeForOrder() const { return rules::plainFee(m_feeCents); }

// ---- searches

CloudService CustomerInfoController::cloud() const {
  if (m_deps.cloudHost.empty()) return CloudService::forFlavour(m_deps.env);
  return CloudService(m_deps.env, m_deps.cloudHost, m_deps.cloudHost);
}

void CustomerInfoController::editKeyword(const QString& typed) {
  m_keyword = typed;
  Q_EMIT keywordChanged();
  m_debouncer->debounce("searchCustomer", std::chrono::milliseconds(kKeywordSearchMs),
                        [this, typed] { startDetached(searchCustomers(typed), "customer search"); });
}

// Clearing takes the same path as typing: after the quiet period the empty text is under three
// characters and empties the list.
void CustomerInfoController::clearKeyword() { editKeyword(QString()); }

QCoro::Task<void> CustomerInfoController::searchCustomers(QString typed) {
  QPointer<CustomerInfoController> self(this);
  // The number goes up even for a short text, so an answer still on its way cannot refill a list
  // that was just cleared. The phone search uses the same counter, as both write to one list.
  const quint64 serial = ++m_searchSerial;
  if (typed.size() < 3) {
    m_results.clear();
    Q_EMIT resultsChanged();
    co_return;
  }
  std::vector<std::shared_ptr<Customer>> found;
  try {
    found = co_await cloud().getCustomersBySearchTerm(typed.toStdString());
  } catch (const std::exception&) {
    co_return;  // shown by the cloud client; the list stays
  }
  // The self test has to come first, because the counter belongs to the object. If search 1
  // answers after search 2 began, 1 no longer matches and its result is dropped.
  if (!self || serial != m_searchSerial) co_return;
  m_results = std::move(found);
  Q_EMIT resultsChanged();
}

QCoro::Task<void> CustomerInfoController::searchPhoneHolder() {
  QPointer<CustomerInfoController> self(this);
  const std::string phone = m_deps.holders ? m_deps.holders->customerPhoneNumber.value().value_or("") : "";
  // A short or missing number leaves before the counter is raised, so a keyword search under way
  // still counts and the present list stays.
  if (phone.size() < 3) co_return;
  const quint64 serial = ++m_searchSerial;
  std::vector<std::shared_ptr<Customer>> found;
  try {
    found = co_await cloud().getCustomersBySearchTerm(phone);
  } catch (const std::exception&) {
    co_return;
  }
  if (!self || serial != m_searchSerial) co_return;
  m_results = std::move(found);
  Q_EMIT resultsChanged();
}

QVariantList CustomerInfoController::results() const {
  QVariantList out;
  for (const auto& c : m_results) {
    if (!c) continue;
    out.push_back(QVariantMap{{"name", QString::fromStdString(c->fName + " " + c->lName)},
                              {"phone", QString::fromStdString(rules::tilePhone(*c))},
                              {"address", QString::fromStdString(rules::addressLine(*c))}});
  }
  return out;
}

void CustomerInfoController::selectResult(int index) {
  // The index comes from the view and is checked against the list as it is now, which a newer
  // search may have shortened.
  if (index < 0 || index >= int(m_results.size()) || !m_results[size_t(index)]) return;
  select(m_results[size_t(index)]);
}

// ---- street input

MapService CustomerInfoController::maps() const { return MapService(m_deps.env, m_deps.map); }

QCoro::Task<void> CustomerInfoController::fetchSuggestions(QString typed) {
  QPointer<CustomerInfoController> self(this);
  // Emptying the street removes the suggestions without a request.
  if (typed.isEmpty()) {
    m_suggestions.clear();
    Q_EMIT suggestionsChanged();
    co_return;
  }
  // Without a suggestion key no request is made and the fields work as plain inputs.
  if (m_deps.placeSuggestionKey.empty()) co_return;
  try {
    const PlaceSuggestions answer = co_await maps().autocomplete(typed.toStdString(), m_deps.placeSuggestionKey);
    if (!self) co_return;
    // An answer with another status is logged and the earlier suggestions stay as they are.
    if (answer.status != 200) {
      qCWarning(lcCustomerPanel).noquote() << "Error: " << answer.status;
      co_return;
    }
    m_suggestions = answer.predictions;
    m_suggestionsShown = true;
    Q_EMIT suggestionsChanged();
    checkAddress();
  } catch (const RequestError& e) {
    qCWarning(lcCustomerPanel).noquote()
        << "Error fetching suggestions: "
        << QString::fromStdString(e.kind() == RequestError::Kind::Status ? "status " + std::to_string(e.statusCode())
                                                                          : MapService::withoutQueries(e.description()));
  } catch (const std::exception& e) {
    qCWarning(lcCustomerPanel).noquote() << "Error fetching suggestions: "
                                         << QString::fromStdString(MapService::withoutQueries(e.what()));
  }
}

QVariantList CustomerInfoController::suggestions() const {
  QVariantList out;
  for (const auto& s : m_suggestions) out.push_back(QString::fromStdString(s.description));
  return out;
}

void CustomerInfoController::chooseSuggestion(int index) {
  if (index < 0 || index >= int(m_suggestions.size())) return;
  const PlaceSuggestion s = m_suggestions[size_t(index)];
  const rules::SuggestionFields f = rules::splitSuggestion(s.description, s.mainText);
  setText("street", f.street);
  // City and state change just when the suggestion names them, but the zip is always replaced, so
  // the previous address's zip cannot stay beside the new street.
  if (f.city) setText("city", *f.city);
  if (f.state) setText("state", *f.state);
  setText("zip", f.zip);
  m_suggestions.clear();
  Q_EMIT suggestionsChanged();
  Q_EMIT fieldsChanged();
  checkAddress();
}

void CustomerInfoController::tapOutside() {
  m_debouncer->debounce("tapOutSide", std::chrono::milliseconds(kTapOutsideMs), [this] {
    if (!m_suggestionsShown) return;
    // This hides the list without emptying it; the entries remain until a suggestion is chosen,
    // the street is emptied or a new answer arrives.
    m_suggestionsShown = false;
    Q_EMIT suggestionsChanged();
  });
}

void CustomerInfoController::checkAddress() {
  if (!m_delivery) return;
  // The line break keeps the parts apart, so moving a word from the street to the city counts as a
  // change although the joined letters are the same.
  const std::string now = text("street") + "\n" + text("city") + "\n" + text("state") + "\n" + text("zip");
  if (m_checkedOnce && now == m_lastChecked) return;
  m_checkedOnce = true;
  m_lastChecked = now;
  // The shared key merges quick changes into one geocoding, which reads the fields when it runs
  // and not as they were when it was scheduled.
  m_debouncer->debounce("updateAddress", std::chrono::milliseconds(kAddressCheckMs),
                        [this] { startDetached(updatePosition(), "geocoding"); });
}

// Joins the four parts into one query: "12 Main St", an empty city, "NY" and "10001" give "12 Main
// St NY 10001". The position update and the map opening both use it, so they ask for the same
// place.
QCoro::Task<std::optional<std::vector<GeocodingResult>>> CustomerInfoController::getGeocodingResult() {
  std::string address;
  for (const char* name : {"street", "city", "state", "zip"}) {
    // An empty part adds no blank of its own.
    const QString part = QString::fromStdString(text(name)).trimmed();
    if (part.isEmpty()) continue;
    if (!address.empty()) address += " ";
    address += part.toStdString();
  }
  co_return co_await geocodeAddress(maps(), m_deps.store, std::move(address));
}

QCoro::Task<void> CustomerInfoController::updatePosition() {
  QPointer<CustomerInfoController> self(this);
  const auto results = co_await getGeocodingResult();
  if (!self) co_return;
  if (!results) {
    // A failed request sets the position to 0, 0, so the order action does not save coordinates of
    // an earlier address.
    m_lat = 0.0;
    m_lng = 0.0;
  } else if (!results->empty()) {
    m_lat = results->front().lat;
    m_lng = results->front().lng;
  }
}

// ---- address map

void CustomerInfoController::openMap() { startDetached(onOpenMap(), "address map"); }

QCoro::Task<void> CustomerInfoController::onOpenMap() {
  QPointer<CustomerInfoController> self(this);
  const auto results = co_await getGeocodingResult();
  if (!self || !m_deps.holders) co_return;
  // The holder gets its value before the map is told to open, because opening builds the link from
  // the holder.
  m_deps.holders->customerAddressMap.set(mapOfFirstResult(results));
  m_map->opened();
}

// The constructor always creates the map controller, so these forwarding methods need no null
// check.
bool CustomerInfoController::mapOpen() const { return m_map->mapOpen(); }
bool CustomerInfoController::mapLoading() const { return m_map->mapLoading(); }
bool CustomerInfoController::mapHasPosition() const { return m_map->mapHasPosition(); }
std::string CustomerInfoController::googleMapUrl() const { return m_map->googleMapUrl(); }
QString CustomerInfoController::mapUrl() const { return m_map->mapUrl(); }
QString CustomerInfoController::travelMode() const { return m_map->travelMode(); }
QObject* CustomerInfoController::mapPage() const { return m_map->mapPage(); }
QUrl CustomerInfoController::mapView() const { return m_map->mapView(); }
void CustomerInfoController::setTravelMode(const QString& mode) { m_map->setTravelMode(mode); }
void CustomerInfoController::cancelMap() { m_map->cancelMap(); }

// ---- time due

QCoro::Task<void> CustomerInfoController::initTimeDue() {
  QPointer<CustomerInfoController> self(this);
  QDateTime t = m_deps.clock();
  if (!m_createNewOrder) {
    std::optional<std::int64_t> prep;
    if (m_deps.orders) {
      try {
        prep = co_await m_deps.orders->getPrepTime();
      } catch (const std::exception&) {
        // A failed fetch leaves the prep field as it is and does not stop the pickers from being
        // set up.
        prep.reset();
      }
      if (!self) co_return;
    }
    if (prep) m_prepText = QString::number(*prep);
    // The order is read after the wait, so a change of the held order in the meantime is taken
    // into account.
    const auto order = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
    if (order && order->timeDue) t = order->timeDue->toQDateTime().toLocalTime();
  }
  m_chosenDate = t;
  m_timeOfDay = std::make_pair(t.time().hour(), t.time().minute());
  const QDateTime now = m_deps.clock();
  m_datePicker->setMinDate(now);
  // The span is in seconds: 30 days of 86,400 make 2,592,000, so a date up to 30 days ahead can be
  // picked.
  m_datePicker->setMaxDate(now.addSecs(2'592'000));
  m_datePicker->setInitialDate(t);
  m_timePicker->setInitialTime(now);
  m_timeDueReady = true;
  Q_EMIT timeDueChanged();
}

QString CustomerInfoController::dueDateText() const { return m_chosenDate.date().toString(QStringLiteral("MM/dd/yyyy")); }

QObject* CustomerInfoController::datePickerObject() const { return m_datePicker; }
QObject* CustomerInfoController::timePickerObject() const { return m_timePicker; }

void CustomerInfoController::pickDay(const QDate& day) {
  if (!day.isValid()) return;
  m_chosenDate.setDate(day);
  // A new day keeps the time already chosen: with 3 May 18:30 set, picking 5 May makes 5 May 18:30
  // the due time. Before a time of day exists, just the date changes.
  if (m_timeOfDay) onTimeChanged(m_timeOfDay->first, m_timeOfDay->second);
  Q_EMIT timeDueChanged();
}

void CustomerInfoController::pickTime(int hour, int minute) { onTimeChanged(hour, minute); }

void CustomerInfoController::onTimeChanged(int hour, int minute) {
  m_timeOfDay = std::make_pair(hour, minute);
  // Works on a copy, so the chosen date keeps its own time part and supplies just the day.
  QDateTime due = m_chosenDate;
  due.setTime(QTime(hour, minute));
  m_dueTime = DateTime::fromQDateTime(due);
  Q_EMIT timeDueChanged();
}

void CustomerInfoController::editPrepMinutes(const QString& typed) { onPrepMinutesChanged(typed); }

void CustomerInfoController::onPrepMinutesChanged(const QString& typed) {
  QString digits;
  // Characters other than digits are dropped, so "15 min" becomes "15" in the field and 15 in the
  // minutes.
  for (QChar c : typed)
    if (c.isDigit()) digits += c;
  m_prepText = digits;
  bool ok = false;
  const qlonglong minutes = digits.toLongLong(&ok);
  if (ok) m_prepMinutes = minutes;
  Q_EMIT timeDueChanged();
}

// ---- order action

void CustomerInfoController::order() {
  m_guard->trigger([this] { return orderOnClicked(); }, "customer order action");
}

// Collects the fields, starts the customer's cloud save and then takes one of two ways: a new
// order is opened with its parameters, while a held order gets its note and due time before the
// panel closes.
QCoro::Task<void> CustomerInfoController::orderOnClicked() {
  QPointer<CustomerInfoController> self(this);
  rules::CustomerFields f;
  f.phone = text("phone");
  f.extension = text("extension");
  f.firstName = text("firstName");
  f.lastName = text("lastName");
  f.screenNote = text("screenNote");
  f.street = text("street");
  f.street2 = text("street2");
  f.organization = text("organization");
  f.city = text("city");
  f.state = text("state");
  f.zip = text("zip");
  f.latitude = m_lat;
  f.longitude = m_lng;
  const std::optional<Branch> b = branch();
  const std::optional<std::string> company = b ? b->companyID : std::nullopt;
  std::shared_ptr<Customer> customer;
  const CustomerService service(m_deps.env, cloud());
  if (!m_selected) {
    customer = rules::newCustomer(rules::newCustomerId(), f, company);
    // The save is detached, so the order goes on without waiting for the cloud or depending on its
    // answer.
    startDetached(service.createCustomer(customer), "customer create");
  } else {
    customer = rules::updatedCustomer(*m_selected, f, company);
    startDetached(service.updateCustomer(customer), "customer update");
  }
  // The new order goes to the address the fields show.
  if (m_createNewOrder) customer = rules::withFieldAddressFirst(*customer, f);
  // The holder is set before the order opens or the panel closes, so whatever comes next finds
  // this customer in it.
  if (m_deps.holders) m_deps.holders->currentCustomer.set(customer);
  if (m_createNewOrder) {
    TakingOrderParams p;
    p.orderType = m_delivery ? "delivery" : "pickup";
    p.tableName = std::string();
    p.guests = 1;
    p.deliveryFee = feeForOrder();
    p.customer = customer;
    // Phone "555-123-4567" with extension "12" becomes "555-123-4567x12"; without an extension no
    // "x" is added.
    p.customerPhone = f.phone + (f.extension.empty() ? "" : "x" + f.extension);
    p.dueTime = m_dueTime;
    p.prepMinutes = m_prepMinutes;
    p.note = text("orderNote");
    if (m_deps.openTakingOrder) m_deps.openTakingOrder(p);
    co_return;
  }
  if (m_deps.orders) {
    // The values are copied before the first wait, so edits made while the note is being sent do
    // not change the due time of this press.
    const std::string note = text("orderNote");
    const std::optional<DateTime> due = m_dueTime;
    const std::optional<std::int64_t> prep = m_prepMinutes;
    OrderService* orders = m_deps.orders;
    try {
      if (!note.empty()) co_await orders->setOrderNote(note);
      if (!self) co_return;
      // A due time is sent just together with prep minutes; with one of them missing the order
      // keeps its own.
      if (due && prep) co_await orders->setDueTime(*due, *prep);
      // This check also guards the close call below, which reads a member.
      if (!self) co_return;
    } catch (const std::exception&) {
      co_return;  // reported by the local-server client; the panel stays
    }
  }
  if (m_deps.close) m_deps.close(customer);
}

void CustomerInfoController::orderHistory() {
  // History needs a selected customer; freshly typed fields alone do not open it.
  if (!m_selected) return;
  if (m_deps.holders) m_deps.holders->currentCustomer.set(m_selected);
  if (m_deps.openOrderHistory) m_deps.openOrderHistory(m_selected);
}

// ---- scan popup

void CustomerInfoController::openScan() {
  m_guard->trigger([this] { return scanCard(); }, "card scan");
}

QCoro::Task<void> CustomerInfoController::scanCard() {
  QPointer<CustomerInfoController> self(this);
  if (!m_deps.dialogs) co_return;
  // The popup gets a factory holding copies of the environment and host, so making a client does
  // not reach back into this panel.
  auto popup = std::make_unique<CustomerScanPopupController>([env = m_deps.env, host = m_deps.cloudHost] {
    return host.empty() ? CloudService::forFlavour(env) : CloudService(env, host, host);
  });
  BodyDialog d;
  d.body = QStringLiteral("Pos/customer_panel/CustomerPageScanPopup.qml");
  // The dialog holds a plain pointer, so the popup must stay owned by this coroutine until the
  // dialog has closed; its outcome is read after that.
  d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
  d.width = 600;
  co_await m_dialogs->open(std::move(d));
  if (!self) co_return;
  // Just two outcomes are acted on: not found shows an alert and found fills the fields. With
  // another outcome the panel stays as it was.
  if (popup->outcome() == CustomerScanPopupController::Outcome::notFound) {
    const std::string key = "pos.customerPage.customerNotFoundAlert";
    if (m_deps.alerts) m_deps.alerts->showInfoAlert(m_deps.translator ? m_deps.translator->tr(key) : key);
  } else if (popup->outcome() == CustomerScanPopupController::Outcome::found) {
    select(popup->selection());
  }
}

}  // namespace kelth

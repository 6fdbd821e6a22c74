/*
 * Keeps the customer's address cards in a list of its own and carries changes to the form's
 * customer after a pause. Adding, removing, moving and editing build a new list and give it to
 * putList, which shows it and starts the write-back wait; showing it also starts geocoding when a
 * card differs from what was last drawn. Coordinates are then set in place, without another round.
 * Field edits wait in the form under their card's position, so they are flushed before cards are
 * added, removed or moved.
 */
#include "ui/pos/customer_page/customer_address_block.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

#include "core/detached_task.h"
#include "records/customer/customer.h"
#include "services/holders/holders.h"
#include "ui/controls/debouncer.h"
#include "ui/pos/customer_page/customer_form_controller.h"
#include "ui/pos/customer_page/customer_page_rules.h"
#include "ui/pos/customer_panel/address_map_controller.h"

namespace kelth {

namespace {

// The debouncer is shared with the form page, so each kind of wait has its own key, by which it is
// replaced or cancelled.
const QString kWriteBackKey = QStringLiteral("updateAddress");
const QString kGeocodingKey = QStringLiteral("getGeoCoding");

QString addressText(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

}  // namespace

CustomerAddressBlock::CustomerAddressBlock(const CustomerPageDeps& deps, Debouncer& debouncer,
                                           CustomerFormController& form, QObject* parent)
    : QObject(parent), m_deps(deps), m_debouncer(debouncer), m_form(form) {}

CustomerAddressBlock::~CustomerAddressBlock() {
  // The waiting callbacks hold a plain pointer to this block and must not run after it is gone.
  m_debouncer.cancel(kWriteBackKey);
  m_debouncer.cancel(kGeocodingKey);
}

QVariantList CustomerAddressBlock::addresses() const {
  QVariantList out;
  for (const auto& a : m_list) {
    if (!a) {
      // A missing card still takes a place, so positions in QML stay equal to positions in m_list.
      out.push_back(QVariantMap{});
      continue;
    }
    out.push_back(QVariantMap{{"street", addressText(a->street)},
                              {"address2", addressText(a->address2)},
                              {"organization", addressText(a->organization)},
                              {"city", addressText(a->city)},
                              {"state", addressText(a->state)},
                              {"postalCode", addressText(a->postalCode)}});
  }
  return out;
}

void CustomerAddressBlock::show(Addresses list) {
  const int before = count();
  m_list = std::move(list);
  Q_EMIT listChanged();
  // The count is announced only when it differs, while listChanged goes out for an edit of a
  // single field too.
  if (before != count()) Q_EMIT countChanged();
  scheduleGeocoding();
}

void CustomerAddressBlock::resetFromCustomer() {
  // A write-back still waiting would put the previous customer's addresses on the new one.
  m_debouncer.cancel(kWriteBackKey);
  m_debouncer.cancel(kGeocodingKey);
  m_writeBackPending = false;
  m_shared = false;
  // With nothing recorded as drawn, the cards shown next count as new and geocoding is scheduled
  // if there are any.
  m_drawn.clear();
  const auto& customer = m_form.working();
  show(customer && customer->addresses ? *customer->addresses : Addresses{});
}

void CustomerAddressBlock::putList(Addresses list) {
  // From here until writeBack the list is ahead of the form's customer.
  m_shared = false;
  show(std::move(list));
  if (m_list.empty()) return;  // an empty list is never written back
  m_writeBackPending = true;
  m_debouncer.debounce(kWriteBackKey, std::chrono::milliseconds(kWriteBackMs), [this] { writeBack(); });
}

void CustomerAddressBlock::writeBack() {
  m_writeBackPending = false;
  if (m_list.empty() || !m_form.working()) return;
  Customer::Changes c;
  c.addresses = std::optional<Addresses>(m_list);
  m_form.setWorking(m_form.working()->copyWith(c));
  // The customer now holds this list, so geocode may pass later coordinates on at once.
  m_shared = true;
}

void CustomerAddressBlock::flushWriteBack() {
  if (!m_writeBackPending) return;
  // Cancelled first, so the same write-back does not run a second time when its wait ends.
  m_debouncer.cancel(kWriteBackKey);
  writeBack();
}

// ---- cards

void CustomerAddressBlock::onAddAddress() {
  // Waiting edits replace cards in m_list, so they must land before the list is copied below.
  m_form.edits().flush();
  const auto& customer = m_form.working();
  auto address = std::make_shared<CustomerAddress>();
  address->id = 0;
  address->customerID = customer ? customer->id : std::nullopt;
  address->index = std::int64_t(customer && customer->addresses ? customer->addresses->size() : 0);
  Addresses list = m_list;
  list.push_back(std::move(address));
  putList(std::move(list));
}

void CustomerAddressBlock::onRemoveAddress(int position) {
  startDetached(removeAddress(position), "customer address removal");
}

QCoro::Task<void> CustomerAddressBlock::removeAddress(int position) {
  QPointer<CustomerAddressBlock> self(this);
  // An edit still waiting lands on its own card first.
  m_form.edits().flush();
  if (position < 0 || position >= count()) co_return;
  // A removed address is gone with the next save: staff say so first.
  const std::shared_ptr<CustomerAddress> card = m_list[std::size_t(position)];
  if (m_deps.dialogs) {
    const std::optional<bool> yes = co_await m_deps.dialogs->confirm(m_deps.tr("labels.removeAddressConfirm"));
    if (!self || yes != true) co_return;
  }
  // The cards may have moved while the question was open.
  const auto it = std::find(m_list.begin(), m_list.end(), card);
  if (it == m_list.end()) co_return;
  Addresses list = m_list;
  // The offset is worked out in m_list and applied to the copy, because an iterator of one vector
  // is not valid for the other.
  list.erase(list.begin() + (it - m_list.begin()));
  putList(std::move(list));
}

void CustomerAddressBlock::onMoveCard(int position, const QString& direction) {
  m_form.edits().flush();
  if (position < 0 || (direction != "up" && direction != "down")) return;
  std::optional<Addresses> moved = customer_page::movedAddresses(m_list, std::size_t(position), direction == "up");
  // With no result from movedAddresses the list and the waits stay as they are.
  if (moved) putList(std::move(*moved));
}

void CustomerAddressBlock::edit(int position, const QString& field, const QString& text) {
  if (position < 0 || position >= count()) return;
  // Each field of each card waits on its own: the city of card 1 has the key "city_1", so typing
  // there does not hold back "street_1".
  const QString key = QStringLiteral("%1_%2").arg(field).arg(position);
  m_form.edits().schedule(key, std::chrono::milliseconds(CustomerFormController::kFieldMs),
                          [this, position, field, text] { changeField(position, field, text); });
}

void CustomerAddressBlock::changeField(int position, const QString& field, const QString& text) {
  // Checked again here, since the list may have become shorter while the edit waited.
  if (position < 0 || position >= count() || !m_list[std::size_t(position)]) return;
  // The value is set even for empty text, so a cleared field is passed on as "" rather than as no
  // value.
  const std::optional<std::string> value(text.toStdString());
  CustomerAddress::Changes c;
  if (field == "street") c.street = value;
  else if (field == "address2") c.address2 = value;
  else if (field == "organization") c.organization = value;
  else if (field == "city") c.city = value;
  else if (field == "state") c.state = value;
  else if (field == "postalCode") c.postalCode = value;
  else return;
  Addresses list = m_list;
  // The card is replaced, not altered: after a write-back the form's customer shares these
  // pointers and would otherwise change before its time.
  list[std::size_t(position)] = list[std::size_t(position)]->copyWith(c);
  putList(std::move(list));
}

// These handlers change the card at once, whereas edit first waits for a pause in typing.
void CustomerAddressBlock::onStreetChange(int p, const QString& text) { changeField(p, "street", text); }
void CustomerAddressBlock::onAddress2Change(int p, const QString& text) { changeField(p, "address2", text); }
void CustomerAddressBlock::onOrganizationChange(int p, const QString& text) { changeField(p, "organization", text); }
void CustomerAddressBlock::onCityChange(int p, const QString& text) { changeField(p, "city", text); }
void CustomerAddressBlock::onStateChange(int p, const QString& text) { changeField(p, "state", text); }
void CustomerAddressBlock::onZipCodeChange(int p, const QString& text) { changeField(p, "postalCode", text); }

// ---- geocoding

void CustomerAddressBlock::scheduleGeocoding() {
  // A card shown for the first time or showing another address asks; the
  // one wait is shared, so the last of them is geocoded.
  std::optional<std::size_t> last;
  for (std::size_t p = 0; p < m_list.size(); ++p) {
    const Json now = m_list[p] ? toJson(*m_list[p]) : Json();
    // Compares whole cards by position. If cards 0 and 2 of three differ, last ends as 2 and only
    // that card is geocoded.
    if (p >= m_drawn.size() || m_drawn[p] != now) last = p;
  }
  // Rebuilt before the early return, so that after a removal the record has no entries beyond the
  // list.
  m_drawn.clear();
  for (const auto& a : m_list) m_drawn.push_back(a ? toJson(*a) : Json());
  if (!last) return;
  const std::size_t position = *last;
  // Taken when the wait starts, so geocode can tell whether the form has moved on to another
  // customer since.
  const int generation = m_form.generation();
  m_debouncer.debounce(kGeocodingKey, std::chrono::milliseconds(kGeocodingMs), [this, position, generation] {
    startDetached(geocode(position, generation), "customer address geocoding");
  });
}

// Holding the pointer by value keeps the card alive during the lookup, even if the list replaces
// or drops it.
QCoro::Task<std::optional<std::vector<GeocodingResult>>> CustomerAddressBlock::getGeocodingResult(
    std::shared_ptr<CustomerAddress> address) {
  if (!address) co_return std::nullopt;
  co_return co_await geocodeAddress(MapService(m_deps.env, m_deps.map), m_deps.store,
                                    customer_page::geocodingText(*address));
}

QCoro::Task<void> CustomerAddressBlock::geocode(std::size_t position, int generation) {
  QPointer<CustomerAddressBlock> self(this);
  if (position >= m_list.size()) co_return;
  const auto results = co_await getGeocodingResult(m_list[position]);
  // Dropped when another customer came meanwhile; a failure changes nothing.
  if (!self || !results || generation != m_form.generation() || position >= m_list.size() || !m_list[position])
    co_return;
  CustomerAddress::Changes c;
  // An answer without results sets both coordinates to 0.0, unlike a failed lookup, which leaves
  // the card alone.
  c.latitude = std::optional<double>(results->empty() ? 0.0 : results->front().lat);
  c.longitude = std::optional<double>(results->empty() ? 0.0 : results->front().lng);
  // In place: no card redraws, and none asks again for the coordinates alone.
  m_list[position] = m_list[position]->copyWith(c);
  // The record takes the new coordinates too; otherwise the next show would find a difference and
  // geocode the card again.
  if (position < m_drawn.size()) m_drawn[position] = toJson(*m_list[position]);
  // While a write-back is waiting, it carries the coordinates itself. Right after
  // resetFromCustomer neither applies, so coordinates alone leave the customer unchanged.
  if (m_shared) writeBack();
}

// ---- map

void CustomerAddressBlock::onOpenMap(int position) { startDetached(openMap(position), "customer address map"); }

// Looks the address up anew instead of using the card's stored coordinates, and changes neither
// the card nor the customer.
QCoro::Task<void> CustomerAddressBlock::openMap(int position) {
  QPointer<CustomerAddressBlock> self(this);
  if (position < 0 || position >= count()) co_return;
  const auto results = co_await getGeocodingResult(m_list[std::size_t(position)]);
  if (!self || !m_deps.holders) co_return;
  // Set before opened() is called, so the holder is up to date by then. A failed lookup comes this
  // way too, as none, and the map is still opened.
  m_deps.holders->customerAddressMap.set(mapOfFirstResult(results));
  if (m_map) m_map->opened();
}

}  // namespace kelth

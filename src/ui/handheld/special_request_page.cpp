/*
 * Lets staff add, choose, count and reprice the special requests of the first selected order line.
 * The constructor copies the prefixes and groups from the menu tables, while the rows are built
 * from the selected line at each read. Taps change the chosen positions or m_chosenId and emit
 * changed, so the view reads everything again. Taps that alter the order run through m_guard to
 * the special request service, and no row is edited locally. The result comes back through the
 * selected-lines holder into lineChanged, which also chooses a request that was just added.
 */
#include "ui/handheld/special_request_page.h"

#include <QVariantMap>

#include "core/translations.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order_detail.h"
#include "records/order/order_lookup.h"
#include "records/org/staff_permission.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_option_services.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/future_action.h"
#include "ui/handheld/order_detail_view.h"
#include "ui/handheld/order_dialogs.h"

namespace kelth::handheld {

// Spaces around the text and a leading "#" are optional: " #ff8000" becomes ff8000 and then the
// opaque 0xffff8000. The length is checked as well, because "fff" is readable hex but not a
// six-digit colour.
QColor groupColor(const std::optional<std::string>& color) {
  if (!color) return {};
  QString hex = QString::fromStdString(*color).trimmed();
  if (hex.startsWith('#')) hex.remove(0, 1);
  bool ok = false;
  const uint rgb = hex.toUInt(&ok, 16);
  if (!ok || hex.size() != 6) return {};
  return QColor::fromRgb(0xff000000u | rgb);
}

SpecialRequestPageController::SpecialRequestPageController(HandheldShell& shell, BodyDialogs* dialogs, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_asks(std::make_unique<HandheldOrderDialogs>(shell.deps().dialogPort, dialogs, shell.deps().translator)),
      m_guard(std::make_shared<FutureAction>(shell.deps().dialogPort)) {
  if (shell.deps().store)
    if (const auto tables = shell.deps().store->menuTables()) {
      // Taken once, when the page is made; nothing here listens for a later change of the menu.
      m_prefixes = tables->specialRequestPrefixes;
      m_groups = tables->specialRequestGroups;
    }
  // The items start as those of group 0, matching the initial m_group. A null first group leaves
  // them empty.
  if (!m_groups.empty() && m_groups.front()) m_items = m_groups.front()->modifierItems;
  if (Holders* h = shell.deps().holders) {
    // Only a change of the selected lines can bring a new request, so it alone goes to
    // lineChanged; a change of language or current order just makes the view read again.
    connect(&h->selectedOrderDetails, &Holder::changed, this, &SpecialRequestPageController::lineChanged);
    connect(&h->languageCode, &Holder::changed, this, &SpecialRequestPageController::changed);
  }
  if (CurrentOrder* current = shell.deps().currentOrder)
    connect(current, &Holder::changed, this, &SpecialRequestPageController::changed);
  connect(m_guard.get(), &FutureAction::busyChanged, this, &SpecialRequestPageController::busyChanged);
  // This first call records how many requests the line already has. m_lastCount is still empty, so
  // none of them is chosen.
  lineChanged();
}

// Defined here because the header only declares HandheldOrderDialogs, and the unique_ptr needs the
// full type to delete it.
SpecialRequestPageController::~SpecialRequestPageController() = default;

bool SpecialRequestPageController::busy() const { return m_guard->busy(); }

std::int64_t SpecialRequestPageController::language() const {
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
}

std::shared_ptr<const OrderDetail> SpecialRequestPageController::firstLine() const {
  if (!m_shell || !m_shell->deps().holders) return nullptr;
  const auto& lines = m_shell->deps().holders->selectedOrderDetails.value();
  return lines.empty() ? nullptr : lines.front();
}

// Compares the number of requests with the last one seen, then stores the new number. Going from 2
// to 3 chooses the third; an equal or smaller number leaves m_chosenId as it was.
void SpecialRequestPageController::lineChanged() {
  const auto line = firstLine();
  const std::size_t count = line ? line->specialRequestList.size() : 0;
  // The request just added is the line's last one.
  if (m_lastCount && count > *m_lastCount && line) m_chosenId = line->specialRequestList.back().id;
  m_lastCount = count;
  Q_EMIT changed();
}

// Looks the request up at each call, so its quantity and price are the line's current ones. An ID
// that the line no longer holds gives none, which makes hasChosen false even though m_chosenId is
// still set.
std::optional<OrderSpecialRequest> SpecialRequestPageController::chosenRecord() const {
  const auto line = firstLine();
  if (!line || !m_chosenId) return std::nullopt;
  for (const auto& r : line->specialRequestList)
    if (r.id == m_chosenId) return r;
  return std::nullopt;
}

// One row for each request in the line's own order, which tapRow relies on to turn a row back into
// a request.
QVariantList SpecialRequestPageController::rows() const {
  QVariantList out;
  const auto line = firstLine();
  if (!line) return out;
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  const std::int64_t lang = language();
  for (const auto& r : line->specialRequestList) {
    // Without a lookup the raw prefix is shown and the name stays empty.
    const std::string prefix = lookup ? lookup->getPrefixName(r.prefix, lang) : r.prefix;
    const std::string name = lookup ? lookup->getModifierName(r.requestID, lang) : std::string();
    // m_chosenId is tested first because two empty optionals compare equal: a request without an
    // ID would otherwise look chosen when nothing is.
    out.push_back(QVariantMap{
        {"text", QString::fromStdString(prefix + " " + name + amountAndQuantityEnding(r.totalAmount.value_or(0), r.quantity))},
        {"chosen", m_chosenId && r.id == m_chosenId}});
  }
  return out;
}

int SpecialRequestPageController::quantity() const {
  const auto r = chosenRecord();
  return r ? int(r->quantity) : 0;
}

QVariantList SpecialRequestPageController::prefixes() const {
  QVariantList out;
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  for (std::size_t i = 0; i < m_prefixes.size(); ++i) {
    const std::string type = m_prefixes[i].type.value_or("");
    out.push_back(QVariantMap{{"name", QString::fromStdString(lookup ? lookup->getPrefixName(type, language()) : type)},
                              {"chosen", int(i) == m_prefix}});
  }
  return out;
}

QVariantList SpecialRequestPageController::groups() const {
  QVariantList out;
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    const auto& g = m_groups[i];
    if (!g) continue;
    // A colour that can't be read is passed on as an empty QVariant, not as an invalid QColor, so
    // the view sees no value at all.
    const QColor color = groupColor(g->color);
    out.push_back(QVariantMap{
        {"name", QString::fromStdString(lookup ? lookup->getModifierGroupName(g->id, language()) : std::string())},
        {"color", color.isValid() ? QVariant(color) : QVariant()},
        {"chosen", int(i) == m_group}});
  }
  return out;
}

QVariantList SpecialRequestPageController::items() const {
  QVariantList out;
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  for (std::size_t i = 0; i < m_items.size(); ++i)
    out.push_back(
        QVariantMap{{"name", QString::fromStdString(lookup ? lookup->getModifierName(m_items[i].id, language()) : std::string())},
                    {"highlighted", int(i) == m_item}});
  return out;
}

// Adding, quantity and price changes share this one guard, so they exclude each other as well as
// themselves.
void SpecialRequestPageController::run(std::function<QCoro::Task<>()> action, const char* what) {
  m_guard->trigger(std::move(action), what);
}

void SpecialRequestPageController::tapRow(int index) {
  const auto line = firstLine();
  if (!line || index < 0 || index >= int(line->specialRequestList.size())) return;
  selectSpecialRequest(line->specialRequestList[std::size_t(index)]);
}

// m_prefix is set before resetSelectedItem, whose changed signal then announces both the new
// prefix and the dropped choice.
void SpecialRequestPageController::tapPrefix(int index) {
  if (index < 0 || index >= int(m_prefixes.size())) return;
  m_prefix = index;
  resetSelectedItem();
}

// The reset signals before the new group is in place, so changed is emitted again at the end.
// m_item goes back to -1, since the old position would highlight an unrelated item of the new
// group.
void SpecialRequestPageController::tapGroup(int index) {
  if (index < 0 || index >= int(m_groups.size()) || !m_groups[std::size_t(index)]) return;
  resetSelectedItem();
  m_items = m_groups[std::size_t(index)]->modifierItems;
  m_group = index;
  m_item = -1;
  Q_EMIT changed();
}

void SpecialRequestPageController::tapItem(int index) {
  // Busy is tested here, before anything changes, because a refusal in run alone would leave the
  // highlight on an item that was never sent.
  if (index < 0 || index >= int(m_items.size()) || m_guard->busy()) return;
  resetSelectedItem();
  m_item = index;
  Q_EMIT changed();
  // Copied because a tap on another group replaces m_items, even while the request is running.
  const ModifierItem item = m_items[std::size_t(index)];
  run([this, item] { return specialRequestItemOnClicked(item); }, "special request add");
}

// Sends the new total, not a step: with 3 on the line it asks for 4.
void SpecialRequestPageController::plus() {
  if (!hasChosen()) return;
  const std::int64_t n = quantity() + 1;
  run([this, n] { return modifySpecialRequestQty(n); }, "special request quantity");
}

// From 1 this asks for 0, which modifySpecialRequestQty carries out as a delete.
void SpecialRequestPageController::minus() {
  if (!hasChosen()) return;
  const std::int64_t n = quantity() - 1;
  run([this, n] { return modifySpecialRequestQty(n); }, "special request quantity");
}

void SpecialRequestPageController::tapPriceOverride() {
  if (!hasChosen()) return;
  run([this] { return overridePrice(); }, "special request price");
}

// Does nothing without a selected line. With no usable prefix an empty one is sent, and an item
// without a price counts as 0.
QCoro::Task<> SpecialRequestPageController::specialRequestItemOnClicked(ModifierItem item) {
  if (!m_shell || !m_shell->deps().optionServices || !firstLine()) co_return;
  std::string prefix = m_prefix >= 0 && m_prefix < int(m_prefixes.size()) ? m_prefixes[std::size_t(m_prefix)].type.value_or("") : "";
  co_await m_shell->deps().optionServices->specialRequests.setSpecialRequest(item.id, std::move(prefix),
                                                                             item.price.value_or(0));
}

QCoro::Task<> SpecialRequestPageController::modifySpecialRequestQty(std::int64_t quantity) {
  const QPointer<SpecialRequestPageController> self(this);
  // A copy of the record, so the service calls below don't depend on the line's list staying
  // unchanged.
  const auto chosen = chosenRecord();
  if (!chosen || !m_shell || !m_shell->deps().optionServices) co_return;
  SpecialRequestService& service = m_shell->deps().optionServices->specialRequests;
  // Below 1 the request is deleted and the choice dropped. Otherwise the choice stays, so further
  // taps on the quantity bar act on the same request.
  if (quantity < 1) {
    co_await service.deleteSpecialRequest(*chosen);
    if (self) resetSelectedItem();
    co_return;
  }
  co_await service.setSpecialRequestQuantity(*chosen, quantity);
}

// Choosing the request already chosen lets it go. One without an ID can't be found again later, so
// it always ends with nothing chosen.
void SpecialRequestPageController::selectSpecialRequest(const OrderSpecialRequest& request) {
  m_chosenId = m_chosenId && *m_chosenId == request.id ? std::nullopt : std::optional<std::string>(request.id);
  if (!request.id) m_chosenId.reset();
  Q_EMIT changed();
}

// Emits even when nothing was chosen; tapPrefix depends on that to show its new prefix.
void SpecialRequestPageController::resetSelectedItem() {
  m_chosenId.reset();
  Q_EMIT changed();
}

// None covers a closed dialog, an empty answer and text that isn't a number, so an entered 0
// remains a real price. Without a translator the title is the key itself.
QCoro::Task<std::optional<double>> SpecialRequestPageController::priceOverrideDialog() {
  const std::string title = m_shell && m_shell->deps().translator ? m_shell->deps().translator->tr("enterNewPrice")
                                                                  : std::string("enterNewPrice");
  const std::optional<QVariant> value = co_await m_asks->numberInput({title, "money", {}, false});
  if (!value || !value->isValid()) co_return std::nullopt;
  bool ok = false;
  const double price = value->toDouble(&ok);
  if (!ok) co_return std::nullopt;
  co_return price;
}

QCoro::Task<> SpecialRequestPageController::overridePrice() {
  const QPointer<SpecialRequestPageController> self(this);
  // Checked before asking, so the dialog doesn't open with no request to price.
  if (!chosenRecord()) co_return;
  const std::optional<double> price = co_await priceOverrideDialog();
  if (!self || !price || !m_shell) co_return;
  // The request as the line holds it now: a lower price needs the right.
  const auto chosen = chosenRecord();
  if (!chosen) co_return;
  // Only a reduction needs the permission: from 5.00 to 4.00 asks, while 5.00 or 6.00 goes
  // straight to the service. With no staff service a reduction is refused.
  if (chosen->price > *price) {
    StaffService* staff = m_shell->deps().staff;
    if (!staff) co_return;
    const Authorisation allowed = co_await staff->isAllow(StaffPermission::priceOverride);
    // The permission check suspends too, so the page and the shell are tested again before the
    // services are reached.
    if (!self || !allowed || !m_shell) co_return;
  }
  if (!m_shell->deps().optionServices) co_return;
  co_await m_shell->deps().optionServices->specialRequests.setSpecialRequestPrice(*chosen, *price);
}

}  // namespace kelth::handheld

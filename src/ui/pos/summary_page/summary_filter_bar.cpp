/*
 * Ties five multi-select lists to the filters of the sales report. Each box keeps its values
 * parallel to its list's labels, so a ticked index leads back to a value. Ticks of a list box go
 * to its filter holder, while ticked time slots stay in the bar and are handed to the report on
 * each filtering. The constructor fills the boxes before it connects their signals, so the first
 * filling doesn't filter the report.
 */
#include "ui/pos/summary_page/summary_filter_bar.h"

#include <algorithm>

#include "core/translations.h"
#include "payments/card_order/terminal_ids_provider.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "services/tables/summary_report.h"
#include "ui/controls/multi_select_list.h"

namespace kelth {

SummaryFilterBox::SummaryFilterBox(QString titleKey, SummaryListFilter* holder, QObject* parent)
    : QObject(parent), m_titleKey(std::move(titleKey)), m_holder(holder), m_list(std::make_unique<MultiSelectList>()) {}

// Defined here because unique_ptr needs the complete MultiSelectList to delete it.
SummaryFilterBox::~SummaryFilterBox() = default;

void SummaryFilterBox::setItems(const std::vector<std::pair<QString, std::string>>& items) {
  QStringList labels;
  std::vector<bool> ticked;
  m_values.clear();
  // The holder is only read here. A held value with no matching item shows no tick, and a box
  // without a holder starts with nothing ticked.
  const std::vector<std::string> held = m_holder ? m_holder->value() : std::vector<std::string>{};
  for (const auto& [label, value] : items) {
    labels << label;
    m_values.push_back(value);
    ticked.push_back(std::find(held.begin(), held.end(), value) != held.end());
  }
  // The values are already replaced at this point, so a handler run by this call finds indexes and
  // values in step.
  m_list->setItems(labels, ticked);
}

std::vector<std::string> SummaryFilterBox::tickedValues() const {
  std::vector<std::string> out;
  // The indexes fit m_values because setItems() fills both from the same items.
  for (int i : m_list->tickedIndexes()) out.push_back(m_values[std::size_t(i)]);
  return out;
}

std::string SummaryFilterBar::paymentTypeOf(std::int64_t typeId) {
  static const char* const kTypes[] = {"cash",          "voucher",    "credit",
                                       "certificate",   "gift card",  "coupon",
                                       "house comp",    "third party account",
                                       "membership",    "house account", "citcon", "ebt"};
  // Ids count from 1 and the table from 0: id 3 reads kTypes[2], "credit", and id 12 reads "ebt",
  // while 0 or 13 gives "cash". The bound 12 must follow the table's length.
  return typeId >= 1 && typeId <= 12 ? kTypes[typeId - 1] : "cash";
}

std::vector<std::pair<QString, std::string>> SummaryFilterBar::paymentItems(const Data* data) {
  // This entry is there even without data, so the constructor may call front() on the result.
  std::vector<std::pair<QString, std::string>> items{{QStringLiteral("Cash"), "cash"}};
  if (!data) return items;
  for (const auto& type : data->paymentTypesBranch) {
    if (!type || type->name == "Account") continue;
    // Values need not be unique: a type with an unknown id also carries "cash" and is ticked along
    // with the first item when the holder holds "cash".
    items.push_back({QString::fromStdString(type->name), paymentTypeOf(type->typeID)});
  }
  return items;
}

SummaryFilterBar::SummaryFilterBar(Deps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {
  SummaryFilters* f = m_deps.filters;
  m_employee = std::make_unique<SummaryFilterBox>("summaryPage.employee", f ? &f->server : nullptr);
  m_terminal = std::make_unique<SummaryFilterBox>("summaryPage.terminal", f ? &f->terminal : nullptr);
  m_timeSlot = std::make_unique<SummaryFilterBox>("summaryPage.timeSlot", nullptr);
  m_orderType = std::make_unique<SummaryFilterBox>("summaryPage.orderType", f ? &f->orderType : nullptr);
  m_payment = std::make_unique<SummaryFilterBox>("summaryPage.payment", f ? &f->payment : nullptr);

  const Data* data = m_deps.store ? m_deps.store->cachedData().get() : nullptr;
  std::vector<std::pair<QString, std::string>> staff;
  std::vector<std::pair<QString, std::string>> slotItems;
  if (data) {
    for (const Staff& member : data->staffs) staff.push_back({QString::fromStdString(member.nickName), member.nickName});
    for (const TimeRange& slot : data->shiftSlots) {
      // Slots are stored in item order because applySlots() finds them by index. Their item values
      // stay empty, since nothing looks them up.
      m_slots.push_back(slot);
      slotItems.push_back({QString::fromStdString(slot.name.value_or("")), std::string()});
    }
  }
  m_employee->setItems(staff);
  m_timeSlot->setItems(slotItems);
  const auto tr = [this](const char* key) {
    return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
  };
  m_orderType->setItems({{tr("pos.summaryPage.filter.orderType.stay"), "stay"},
                         {tr("pos.summaryPage.filter.orderType.togo"), "to go"},
                         {tr("pos.summaryPage.filter.orderType.pickup"), "pickup"},
                         {tr("pos.summaryPage.filter.orderType.delivery"), "delivery"},
                         {tr("pos.summaryPage.filter.orderType.bar"), "bar"}});
  auto payments = paymentItems(data);
  // Only the label is translated; the value remains "cash", which is what the filter compares.
  if (m_deps.translator) payments.front().first = tr("labels.cash");
  m_payment->setItems(std::move(payments));
  loadTerminals();
  if (m_deps.terminals) connect(m_deps.terminals, &Holder::changed, this, [this] { loadTerminals(); });

  // The time-slot box is left out, as its ticks go to applySlots() and not to a holder.
  for (SummaryFilterBox* box : {m_employee.get(), m_terminal.get(), m_orderType.get(), m_payment.get()}) {
    connect(box->list(), &MultiSelectList::ticksChanged, this, [this, box] { applyList(*box); });
    connect(box->list(), &MultiSelectList::closed, this, [this] { refilter(); });
  }
  connect(m_timeSlot->list(), &MultiSelectList::ticksChanged, this, [this] { applySlots(); });
  connect(m_timeSlot->list(), &MultiSelectList::closed, this, [this] { refilter(); });
}

SummaryFilterBar::~SummaryFilterBar() = default;

QList<QObject*> SummaryFilterBar::boxes() const {
  return {m_employee.get(), m_terminal.get(), m_timeSlot.get(), m_orderType.get(), m_payment.get()};
}

void SummaryFilterBar::loadTerminals() {
  std::vector<std::pair<QString, std::string>> items;
  if (m_deps.terminals) {
    // The first read starts the fetch; until it ends the list is empty.
    const Json& list = m_deps.terminals->terminals();
    if (list.is_array()) {
      for (const Json& entry : list) {
        // An entry without a text name still becomes an item, with an empty label and value.
        const Json name = entry.is_object() ? entry.value("terminalName", Json()) : Json();
        const std::string text = name.is_string() ? name.get<std::string>() : std::string();
        items.push_back({QString::fromStdString(text), text});
      }
    }
  }
  // An unchanged list is left alone, so a repeated signal doesn't rebuild the box. The sizes are
  // compared first because std::equal gets no end for the second range and would read past a
  // shorter one.
  if (items.size() == m_terminal->values().size() &&
      std::equal(items.begin(), items.end(), m_terminal->values().begin(),
                 [](const auto& item, const std::string& v) { return item.second == v; }))
    return;
  m_terminal->setItems(items);
}

void SummaryFilterBar::applyList(SummaryFilterBox& box) {
  // filterReport() is passed only the time slots, so the ticked values must be in the holder
  // before it runs.
  if (box.holder()) box.holder()->set(box.tickedValues());
  refilter();
}

void SummaryFilterBar::applySlots() {
  std::vector<TimeRange> ticked;
  for (int i : m_timeSlot->list()->tickedIndexes()) ticked.push_back(m_slots[std::size_t(i)]);
  // No ticked slot is stored as no choice, not as an empty list. The choice is kept because the
  // other boxes filter with it too.
  m_chosen = ticked.empty() ? std::nullopt : std::optional(std::move(ticked));
  refilter();
}

void SummaryFilterBar::refilter() {
  if (m_deps.report) m_deps.report->filterReport(m_chosen);
}

}  // namespace kelth

/*
 * Turns a menu item's variant and modifier groups into a row of option steps and reprices a
 * working copy of the order line as the guest chooses. The free functions hold the rules: they
 * leave the given copy alone and return a changed one, or nothing when a modifier choice has no
 * effect. The controller reads the copy from the shared `orderDetailRequest` holder, runs a tap
 * through a rule and stores the result with put(); the holder's signal then refreshes the page.
 * onNextPage() moves on only after fill() has loaded the selected line, and closePage() ends every
 * way out.
 */
#include "ui/tablet/options_page.h"

#include <algorithm>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/math_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/variant_group.h"
#include "records/order/order_detail.h"
#include "services/holders/holders.h"
#include "services/order/order_detail_service.h"
#include "services/order/order_service.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/money_text.h"
#include "ui/controls/navigator.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {
QString qtext(const std::string& s) { return QString::fromStdString(s); }

// A missing amount counts as 0 cents, so unpriced items and lines can go through the same sums as
// priced ones.
std::int64_t cents(std::optional<double> amount) { return MathUtils::toCents(amount.value_or(0)); }

// Every choice leaves the same frame: seat 0 and the lists the page never
// offers empty.
OrderDetailReqBody framed(OrderDetailReqBody body) {
  body.seat = 0;
  body.specialRequestList.clear();
  body.comboDetailsList.clear();
  body.discountList.clear();
  return body;
}

// The total is rebuilt from the base price and the whole list, not adjusted by the change: base
// 10.00 with modifier totals 1.50 and 0.50 gives 12.00. It has to be worked out before the list is
// moved into the copy.
OrderDetailReqBody withModifiers(const OrderDetailReqBody& copy, std::vector<OrderDetailReqBodyModifier> list) {
  OrderDetailReqBody next = framed(copy);
  next.total = MathUtils::fromCents(MathUtils::addCents(cents(copy.basePrice), MathUtils::toCents(calculateModifiers(list))));
  next.modifierList = std::move(list);
  return next;
}

// Drops every entry with this id, duplicates included. Callers compare the list size before and
// after to learn whether anything was removed.
void removeItem(std::vector<OrderDetailReqBodyModifier>& list, std::int64_t id) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& m) { return m.modifierId == id; }), list.end());
}

// The result points into the group's own list, so it must not outlive the group. A missing id, an
// unknown id and null list entries all end in null.
const VariantItem* variantIn(const VariantGroup& group, std::optional<std::int64_t> id) {
  if (!id) return nullptr;
  for (const auto& v : group.variantList)
    if (v && v->id == *id) return v.get();
  return nullptr;
}
}  // namespace

// ---- rules -----------------------------------------------------------------

std::vector<OptionPageData> optionPageDataList(const OptionsPageArgs& args) {
  std::vector<OptionPageData> out;
  // The steps only read the catalog records; they stay the store's.
  const MenuItemPtr item = std::const_pointer_cast<MenuItem>(
      args.item ? args.item : args.placed ? std::shared_ptr<const MenuItem>(args.placed->menuItem) : nullptr);
  // Without an item there is nothing to match groups against, so the page has no steps at all, not
  // even the variant one.
  if (!item) return out;
  if (args.variantGroup) {
    OptionPageData v;
    v.menuItem = item;
    v.isVariant = true;
    v.variantGroup = args.variantGroup;
    v.priceList = args.priceList;
    out.push_back(std::move(v));
  }
  std::vector<std::shared_ptr<const ModifierGroup>> linked;
  for (const auto& group : args.modificationGroups) {
    if (!group) continue;
    // A group becomes a step only if the item links to it by id; the passed list may hold groups
    // of other items.
    const bool named = std::any_of(item->modifierGroups.begin(), item->modifierGroups.end(),
                                   [&](const auto& link) { return link && link->modifierGroupID == group->id; });
    if (named) linked.push_back(group);
  }
  // A group without an orderIndex sorts as 0. The stable sort keeps groups with equal indexes in
  // the order they were passed.
  std::stable_sort(linked.begin(), linked.end(),
                   [](const auto& a, const auto& b) { return a->orderIndex.value_or(0) < b->orderIndex.value_or(0); });
  for (const auto& group : linked) {
    OptionPageData m;
    m.menuItem = item;
    m.modifierGroup = std::const_pointer_cast<ModifierGroup>(group);
    out.push_back(std::move(m));
  }
  return out;
}

// Worked cases for min and max: 1 and 3 give "1 - 3", 0 and 3 give "3", 1 and 1 give "1", 0 and 0
// give an empty text. Unset limits count as 0.
QString modifierCountText(const ModifierGroup& group) {
  if (group.type == ModifierGroup::kPlainOptions) return QStringLiteral("1");
  const std::int64_t min = group.minSelections.value_or(0);
  const std::int64_t max = group.maxSelections.value_or(0);
  const QString a = min > 0 ? QString::number(min) : QString();
  QString b;
  // The upper bound is dropped only when it is at most 1 and adds nothing to min. An equal pair
  // above 1 keeps both numbers, so 2 and 2 read "2 - 2".
  if (max <= min && max <= 1) b = QString();
  else if (min <= 0) b = QString::number(max);
  else b = QStringLiteral(" - ") + QString::number(max);
  return a + b;
}

namespace {
// Steps are counted from 0 in the code and from 1 on screen: index 1 becomes "2. ". No index means
// no number.
QString prefix(std::optional<int> index) { return index ? QString::number(*index + 1) + QStringLiteral(". ") : QString(); }
}  // namespace

QString modifierGroupName(const ModifierGroup& group, std::optional<int> index, std::int64_t language,
                          const OptionTexts& texts) {
  // No spaces are added around the count, so they must come from the translated texts. With index
  // 1, name "Ice", select "Choose ", item " items" and limits 1 and 3 this reads "2. Ice:Choose 1
  // - 3 items".
  return prefix(index) + qtext(ItemNameUtil::languageChange(group.nameList, language)) + QStringLiteral(":") +
         texts.select + modifierCountText(group) + texts.item;
}

QString pageTitle(const OptionPageData& step, std::optional<int> index, std::int64_t language, const OptionTexts& texts) {
  if (step.isVariant) {
    const QString name = step.variantGroup ? qtext(ItemNameUtil::languageChange(step.variantGroup->nameList, language, true))
                                           : QStringLiteral("Unknown Item");
    return prefix(index) + name;
  }
  if (!step.modifierGroup) return prefix(index) + QStringLiteral("Unknown Item");
  return modifierGroupName(*step.modifierGroup, index, language, texts);
}

// Gives at most three step indexes. The first three steps share the window 0 to 2; after that the
// window ends at the current step. With five steps, current 1 gives 0, 1, 2 and current 3 gives 1,
// 2, 3.
std::vector<int> stepWindow(int current, int count) {
  std::vector<int> out;
  if (count <= 0) return out;
  const int from = current < 3 ? 0 : current - 2;
  const int to = current < 3 ? std::min(count - 1, 2) : std::min(current, count - 1);
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// Takes 24 off the screen width for each of the `count` steps and splits the rest in three, the
// most stepWindow() shows. A width of 1224 with three steps gives (1224 - 72) / 3 = 384.
double stepperWidth(double screenWidth, int count) { return (screenWidth - 24.0 * count) / 3.0; }

bool inGroup(const ModifierGroup& group, std::int64_t modifierId) {
  return std::any_of(group.modifierItems.begin(), group.modifierItems.end(),
                     [&](const ModifierItem& m) { return m.id == modifierId; });
}

// Adds quantities, not entries: one item taken twice and another taken once count as 3 against the
// group's limits.
std::int64_t selectedModifierQty(const ModifierGroup& group, const std::vector<OrderDetailReqBodyModifier>& list) {
  std::int64_t sum = 0;
  for (const auto& m : list)
    if (inGroup(group, m.modifierId)) sum += m.quantity;
  return sum;
}

// An unset or zero max means no limit, so such a group never reports its maximum as reached.
bool reachMax(const ModifierGroup& group, std::int64_t count) {
  const std::int64_t max = group.maxSelections.value_or(0);
  return max > 0 && count == max;
}

// Each entry's total already covers its quantity, so it is not multiplied here. Summing whole
// cents keeps binary fractions from drifting into the total.
double calculateModifiers(const std::vector<OrderDetailReqBodyModifier>& list) {
  std::int64_t sum = 0;
  for (const auto& m : list) sum = MathUtils::addCents(sum, cents(m.total));
  return MathUtils::fromCents(sum);
}

std::vector<double> subtotalAmounts(const OrderDetailReqBody& copy, const std::vector<OptionPageData>& steps) {
  // The base price is always the first element, even when it is 0; subtotalRow() relies on that to
  // know which amount gets no plus sign.
  std::vector<double> out{copy.basePrice.value_or(0)};
  for (const OptionPageData& step : steps) {
    if (step.isVariant || !step.modifierGroup) continue;
    for (const auto& m : copy.modifierList) {
      // Free entries are left out of the row, and the quantity check also keeps the division below
      // away from zero.
      if (!inGroup(*step.modifierGroup, m.modifierId) || !m.total || *m.total <= 0 || m.quantity <= 0) continue;
      // The entry's total is split back into unit prices: 3.00 for quantity 2 is listed as 1.50
      // twice. Units are rounded to cents, so for totals that don't divide evenly the row may
      // differ slightly from the total.
      const double unit = MathUtils::fromCents(MathUtils::toCents(*m.total / double(m.quantity)));
      for (std::int64_t i = 0; i < m.quantity; ++i) out.push_back(unit);
    }
  }
  return out;
}

QStringList subtotalRow(const OrderDetailReqBody& copy, const std::vector<OptionPageData>& steps) {
  const std::vector<double> amounts = subtotalAmounts(copy, steps);
  QStringList out;
  // Counts down with the decrement inside the test because the index is unsigned and could not go
  // below 0. Amounts 10.00, 1.50, 0.50 come out as 0.50 + 1.50 + 10.00, base price last.
  for (std::size_t i = amounts.size(); i-- > 0;) out << optionsMoney(amounts[i]) + (i > 0 ? QStringLiteral(" + ") : QString());
  return out;
}

QString optionsMoney(double amount) { return currencyText(amount); }

std::optional<OrderDetailReqBody> toggleModifier(const OrderDetailReqBody& copy, const ModifierGroup& group,
                                                 const ModifierItem& item, bool allowSame, bool maxReached) {
  // Looks for any entry of the group, not just the tapped item.
  const bool held = std::any_of(copy.modifierList.begin(), copy.modifierList.end(),
                                [&](const auto& m) { return inGroup(group, m.modifierId); });
  // Where the same item may be taken several times, a tile tap only makes the group's first
  // choice; further changes go through the plus and minus buttons.
  if (held && allowSame) return std::nullopt;
  std::vector<OrderDetailReqBodyModifier> list = copy.modifierList;
  if (held) {
    removeItem(list, item.id);
    // An unchanged size means the tapped item was not in the list, so there is nothing to store.
    if (list.size() == copy.modifierList.size()) return std::nullopt;
  } else {
    // A choice in a group of at most one carries its price like any other,
    // so the totals show what the guest chose.
    if (maxReached) return std::nullopt;
    OrderDetailReqBodyModifier m;
    m.modifierId = item.id;
    m.quantity = 1;
    // For quantity 1 the entry's total is the item's price. An item without a price leaves it
    // unset, which the sums read as 0.
    m.total = item.price;
    list.push_back(m);
  }
  return withModifiers(copy, std::move(list));
}

std::optional<OrderDetailReqBody> setModifierQty(const OrderDetailReqBody& copy, const ModifierGroup& group,
                                                 const ModifierItem& item, bool add, bool maxReached) {
  // The limit holds back only the plus; a minus must still work when the group is full.
  if (add && maxReached) return std::nullopt;
  if (group.allowSameOption != true) return std::nullopt;
  std::int64_t a = 0;
  int found = 0;
  for (const auto& m : copy.modifierList)
    if (m.modifierId == item.id) {
      ++found;
      a = m.quantity;
    }
  // The quantity is trusted only when exactly one entry carries the id. Otherwise it counts as 0,
  // so a minus gives -1 and clears whatever entries of that id there are.
  if (found != 1) a = 0;
  const std::int64_t b = add ? a + 1 : a - 1;
  std::vector<OrderDetailReqBodyModifier> list = copy.modifierList;
  // A minus from 1 removes the entry instead of leaving it at quantity 0. On an item that isn't in
  // the list the size stays the same and no new copy is returned.
  if (b <= 0) {
    removeItem(list, item.id);
    if (list.size() == copy.modifierList.size()) return std::nullopt;
  } else if (a == 0) {
    OrderDetailReqBodyModifier m;
    m.modifierId = item.id;
    m.quantity = 1;
    m.total = item.price;
    list.push_back(m);
  } else {
    for (auto& m : list)
      if (m.modifierId == item.id) {
        m.quantity = b;
        // The total is taken afresh from the unit price, not added to the old total: at 0.50 each,
        // a plus from 2 to 3 gives 1.50.
        m.total = MathUtils::fromCents(cents(item.price) * b);
        break;
      }
  }
  return withModifiers(copy, std::move(list));
}

// Shifts the total by the difference in base price, so the modifiers' share stays as it is: total
// 12.50 with base 10.00 becomes 13.50 when the new price is 11.00. Without a price the old base is
// kept and the total doesn't move.
OrderDetailReqBody setVariant(const OrderDetailReqBody& copy, std::int64_t variantId, std::optional<double> price) {
  const std::int64_t p = price ? MathUtils::toCents(*price) : cents(copy.basePrice);
  OrderDetailReqBody next = framed(copy);
  next.variantId = variantId;
  next.basePrice = MathUtils::fromCents(p);
  next.total = MathUtils::fromCents(MathUtils::addCents(MathUtils::toCents(copy.total), p - cents(copy.basePrice)));
  return next;
}

bool hasQuantityButtons(const ModifierGroup& group) {
  // An unset maxSelections differs from 1 and so keeps the buttons. With a maximum of 1 there is
  // no quantity to adjust.
  return group.type != ModifierGroup::kPlainOptions && group.allowSameOption == true && group.maxSelections != 1;
}

// ---- the page object -------------------------------------------------------

TabletPage optionsPage(TabletShell& shell, OptionsPageArgs args) {
  TabletPage p;
  p.name = QString::fromLatin1(OptionsPageController::kName);
  p.page = tabletPage("OptionsPage");
  // The controller is built later, when the factory is called, and the shell may be gone by then;
  // hence the guarded pointer and the null result. The arguments are kept in the factory and
  // copied into each controller.
  p.controller = [shell = QPointer(&shell), args = std::move(args)]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<OptionsPageController>(*shell, args);
  };
  return p;
}

// ---- the page --------------------------------------------------------------

OptionsPageController::OptionsPageController(TabletShell& shell, OptionsPageArgs args, QObject* parent)
    : QObject(parent), m_shell(&shell), m_args(std::move(args)), m_steps(optionPageDataList(m_args)) {
  // The steps above are built from m_args, not from the moved-from parameter, so m_args must stay
  // declared before m_steps.
  const TabletShellDeps& d = shell.deps();
  // The cart's edit opened the overlay before the push.
  if (d.dialogs) d.dialogs->dismissBusy();
  // Passing these signals on is what refreshes the page after put(), which emits nothing itself.
  if (d.holders) {
    connect(&d.holders->orderDetailRequest, &Holder::changed, this, &OptionsPageController::changed);
    connect(&d.holders->selectedOrderDetails, &Holder::changed, this, &OptionsPageController::changed);
    connect(&d.holders->languageCode, &Holder::changed, this, &OptionsPageController::changed);
  }
  if (d.i18n) connect(d.i18n, &I18n::languageChanged, this, &OptionsPageController::changed);
  // The page can be destroyed before the timer fires, so the callback checks a guarded pointer
  // first.
  shell.timers().singleShot(kFillDelay, [self = QPointer(this)] {
    if (self) self->fill();
  });
}

// A debounced tap still waiting finds the page gone and does nothing.
OptionsPageController::~OptionsPageController() = default;

void OptionsPageController::fill() {
  if (!m_shell || !m_shell->deps().holders) return;
  Holders& h = *m_shell->deps().holders;
  const auto& selected = h.selectedOrderDetails.value();
  // Overwrites the shared working copy with the first selected line, so anything left there by an
  // earlier line is replaced.
  if (!selected.empty() && selected.front()) h.orderDetailRequest.setReqBodyWithOrderDetail(*selected.front());
  // Set even when no line is selected; ready() checks the selection itself and stays false then.
  // The signal is emitted here because this flag is not part of any holder.
  m_filled = true;
  Q_EMIT changed();
}

// Returned by value, so callers can work out a new version freely; the shared one changes only
// through put().
std::optional<OrderDetailReqBody> OptionsPageController::copy() const {
  if (!m_shell || !m_shell->deps().holders) return std::nullopt;
  return m_shell->deps().holders->orderDetailRequest.value();
}

bool OptionsPageController::ready() const {
  if (!m_filled || !m_shell || !m_shell->deps().holders) return false;
  const auto& selected = m_shell->deps().holders->selectedOrderDetails.value();
  return !selected.empty() && selected.front() && copy().has_value();
}

void OptionsPageController::put(const OrderDetailReqBody& next) {
  if (m_shell && m_shell->deps().holders) m_shell->deps().holders->orderDetailRequest.set(next);
}

QString OptionsPageController::text(const char* key) const {
  // Without translations the key itself is shown, so a label is never blank for that reason.
  return m_shell && m_shell->deps().i18n ? m_shell->deps().i18n->text(key) : QString::fromLatin1(key);
}

void OptionsPageController::toast(const char* key, const char* name, std::int64_t value) {
  if (!m_shell || !m_shell->deps().dialogs) return;
  // The explicit qint64 matters because std::int64_t can be a different type of the same size on
  // some platforms, and QVariant's constructors tell them apart.
  const QVariantMap values{{QString::fromLatin1(name), qint64(value)}};
  const QString message = m_shell->deps().i18n ? m_shell->deps().i18n->tr(QString::fromLatin1(key), values)
                                               : QString::fromLatin1(key);
  m_shell->deps().dialogs->showMessage(message, DialogService::Position::Center);
}

std::int64_t OptionsPageController::language() const {
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
}

QString OptionsPageController::lineName() const {
  if (!m_shell || !m_shell->deps().holders) return {};
  const auto& selected = m_shell->deps().holders->selectedOrderDetails.value();
  return !selected.empty() && selected.front() ? qtext(selected.front()->menuItemName.value_or("")) : QString();
}

QStringList OptionsPageController::subtotalRowTexts() const {
  const auto c = copy();
  return c ? subtotalRow(*c, m_steps) : QStringList();
}

QString OptionsPageController::totalText() const {
  const auto c = copy();
  return c ? optionsMoney(c->total) : QString();
}

// Serves only a page with exactly one step, where a number would be pointless; from two steps on
// stepper() supplies the titles.
QString OptionsPageController::singleTitle() const {
  if (m_steps.size() != 1) return {};
  return pageTitle(m_steps.front(), std::nullopt, language(), {text("kiosk.sugar.select"), text("kiosk.sugar.item")});
}

QVariantList OptionsPageController::stepper() const {
  QVariantList out;
  if (m_steps.size() < 2) return out;
  const OptionTexts texts{text("kiosk.sugar.select"), text("kiosk.sugar.item")};
  for (int i : stepWindow(m_current, stepCount()))
    out << QVariantMap{{"index", i},
                       {"title", pageTitle(m_steps[std::size_t(i)], i, language(), texts)},
                       {"current", i == m_current}};
  return out;
}

// Null stands for a variant step as well as an index out of range, so callers can take it as "no
// modifier limits here". The pointer stays valid as long as m_steps, which is not changed after
// construction.
const ModifierGroup* OptionsPageController::groupOf(int step) const {
  if (step < 0 || step >= stepCount()) return nullptr;
  const OptionPageData& s = m_steps[std::size_t(step)];
  return s.isVariant ? nullptr : s.modifierGroup.get();
}

const ModifierItem* OptionsPageController::modifierOf(int step, int row) const {
  const ModifierGroup* g = groupOf(step);
  if (!g || row < 0 || row >= int(g->modifierItems.size())) return nullptr;
  return &g->modifierItems[std::size_t(row)];
}

// A variant step also yields 0, so a 0 alone does not tell that nothing was chosen; rightLabel()
// checks for the variant step first.
std::int64_t OptionsPageController::countOf(int step) const {
  const ModifierGroup* g = groupOf(step);
  const auto c = copy();
  return g && c ? selectedModifierQty(*g, c->modifierList) : 0;
}

QVariantList OptionsPageController::pages() const {
  QVariantList out;
  const auto c = copy();
  const OptionTexts texts{text("kiosk.sugar.select"), text("kiosk.sugar.item")};
  for (int i = 0; i < stepCount(); ++i) {
    const OptionPageData& s = m_steps[std::size_t(i)];
    QVariantList tiles;
    QVariantMap page{{"variant", s.isVariant}, {"title", pageTitle(s, std::nullopt, language(), texts)}};
    if (s.isVariant && s.variantGroup) {
      // The conditional makes a temporary list in both cases, and the const reference keeps it
      // alive to the end of the block.
      const auto& prices = s.priceList ? *s.priceList : std::vector<MenuMenuItemPricePtr>();
      for (std::size_t r = 0; r < prices.size(); ++r) {
        const auto& entry = prices[r];
        // An entry whose flag is unset is hidden just like one set to false.
        if (!entry || entry->isActived != true) continue;
        const VariantItem* v = variantIn(*s.variantGroup, entry->variantId);
        if (!v) continue;
        const double price = entry->price.value_or(0);
        // The row is the index in the price list, not the tile's place on screen, because
        // tileTap() looks the entry up by it. If the middle one of three entries is skipped, the
        // tiles carry rows 0 and 2.
        tiles << QVariantMap{{"row", int(r)},
                             {"name", qtext(ItemNameUtil::languageChange(v->nameList, language()))},
                             {"image", QString()},
                             {"price", price > 0 ? optionsMoney(price) : QString()},
                             {"chosen", c && c->variantId == v->id},
                             {"quantity", c && c->variantId == v->id ? 1 : 0}};
      }
    } else if (s.modifierGroup) {
      const ModifierGroup& g = *s.modifierGroup;
      for (std::size_t r = 0; r < g.modifierItems.size(); ++r) {
        const ModifierItem& m = g.modifierItems[r];
        std::int64_t quantity = 0;
        bool chosen = false;
        if (c) {
          for (const auto& e : c->modifierList)
            if (e.modifierId == m.id) {
              // If the list holds duplicates of an item, the tile shows the quantity of the first
              // one.
              if (!chosen) quantity = e.quantity;
              chosen = true;
            }
        }
        const double price = m.price.value_or(0);
        tiles << QVariantMap{
            {"row", int(r)},
            {"name", qtext(ItemNameUtil::languageChange(m.nameList, language()))},
            {"image", m.image ? qtext(loadableImageUrl(m.image->imageUrl.value_or(""))) : QString()},
            {"price", price > 0 ? optionsMoney(price) : QString()},
            {"chosen", chosen},
            {"quantity", qint64(quantity)}};
      }
      // These two keys exist only on modifier pages; a variant page has neither.
      page["quantityButtons"] = hasQuantityButtons(g);
      page["plusDimmed"] = c && reachMax(g, selectedModifierQty(g, c->modifierList));
    }
    page["tiles"] = tiles;
    out << page;
  }
  return out;
}

// On the first step the left button deletes the line, which must not happen to a line that is only
// being edited, so it is hidden there. leftTap() checks this too.
bool OptionsPageController::leftVisible() const { return !(m_args.editMode && m_current == 0); }

QString OptionsPageController::leftLabel() const {
  return text(m_current > 0 ? "kiosk.sugar.previous" : "kiosk.sugar.cancel");
}

QString OptionsPageController::rightLabel() const {
  // Also true for an empty step list, where 0 >= -1, which keeps the lookup below within range.
  if (m_current >= stepCount() - 1) return text("kiosk.sugar.addToCart");
  const OptionPageData& s = m_steps[std::size_t(m_current)];
  if (s.isVariant || countOf(m_current) != 0) return text("kiosk.sugar.next");
  return text("kiosk.sugar.skip");
}

// A variant choice is stored at once, while a modifier choice waits for the debouncer. Tile, plus,
// minus and right taps all use one tag, so closePage() can drop a waiting one with a single
// cancel.
void OptionsPageController::tileTap(int step, int row) {
  if (!m_shell || m_leaving || step < 0 || step >= stepCount()) return;
  const OptionPageData& s = m_steps[std::size_t(step)];
  if (s.isVariant) {
    const auto c = copy();
    if (!c || !s.priceList || row < 0 || row >= int(s.priceList->size())) return;
    const auto& entry = (*s.priceList)[std::size_t(row)];
    if (!entry || !entry->variantId) return;
    put(setVariant(*c, *entry->variantId, entry->price));
    return;
  }
  if (!modifierOf(step, row)) return;
  m_shell->debouncer().debounce(QString::fromLatin1(kTag), kTileQuiet, [self = QPointer(this), step, row] {
    // Everything is looked up again when the callback runs: the page may be gone, and the copy may
    // have changed since the tap. The limit is therefore checked against the current list.
    if (!self) return;
    const ModifierGroup* g = self->groupOf(step);
    const ModifierItem* m = self->modifierOf(step, row);
    const auto c = self->copy();
    if (!g || !m || !c) return;
    const bool allowSame = g->type == ModifierGroup::kQuantityOptions && g->allowSameOption == true;
    if (const auto next = toggleModifier(*c, *g, *m, allowSame, reachMax(*g, selectedModifierQty(*g, c->modifierList))))
      self->put(*next);
  });
}

// Works like a modifier tile tap but changes the quantity; setModifierQty() refuses it if the
// group is full or doesn't allow the same option twice.
void OptionsPageController::plusTap(int step, int row) {
  if (!m_shell || m_leaving || !modifierOf(step, row)) return;
  m_shell->debouncer().debounce(QString::fromLatin1(kTag), kTileQuiet, [self = QPointer(this), step, row] {
    if (!self) return;
    const ModifierGroup* g = self->groupOf(step);
    const ModifierItem* m = self->modifierOf(step, row);
    const auto c = self->copy();
    if (!g || !m || !c) return;
    if (const auto next = setModifierQty(*c, *g, *m, true, reachMax(*g, selectedModifierQty(*g, c->modifierList))))
      self->put(*next);
  });
}

void OptionsPageController::minusTap(int step, int row) {
  if (!m_shell || m_leaving || !modifierOf(step, row)) return;
  m_shell->debouncer().debounce(QString::fromLatin1(kTag), kTileQuiet, [self = QPointer(this), step, row] {
    if (!self) return;
    const ModifierGroup* g = self->groupOf(step);
    const ModifierItem* m = self->modifierOf(step, row);
    const auto c = self->copy();
    if (!g || !m || !c) return;
    if (const auto next = setModifierQty(*c, *g, *m, false, reachMax(*g, selectedModifierQty(*g, c->modifierList))))
      self->put(*next);
  });
}

void OptionsPageController::rightTap() {
  if (!m_shell || m_leaving) return;
  m_shell->debouncer().debounce(QString::fromLatin1(kTag), kFooterQuiet, [self = QPointer(this)] {
    if (self) self->onNextPage();
  });
}

void OptionsPageController::onNextPage() {
  if (!m_shell || m_leaving || !ready()) return;
  // A variant step has no group and passes without any check. For a group with min 1 and max 3, a
  // count of 0 stops at the min message and a count of 4 at the max message.
  if (const ModifierGroup* g = groupOf(m_current)) {
    const std::int64_t max = g->maxSelections.value_or(0);
    const std::int64_t min = g->minSelections.value_or(0);
    const std::int64_t count = countOf(m_current);
    if (max > 0 && count > max) {
      toast("kiosk.sugar.maxItem", "max", max);
      return;
    }
    if (count < min) {
      toast("kiosk.sugar.minItem", "min", min);
      return;
    }
  }
  // An empty step list finishes at once: its one button is Add to cart.
  if (m_current >= stepCount() - 1) {
    finish();
    return;
  }
  ++m_current;
  Q_EMIT changed();
}

void OptionsPageController::leftTap() {
  if (!m_shell || m_leaving || !leftVisible()) return;
  // Going back doesn't check the limits; they are checked again when the guest moves forward from
  // that step.
  if (m_current > 0) {
    --m_current;
    Q_EMIT changed();
    return;
  }
  // The deletion is started first, while the page and its shell pointer are certainly still there.
  deleteLine();
  closePage();
}

void OptionsPageController::closeTap() {
  if (!m_shell || m_leaving || m_args.editMode) return;
  // The line to delete is read now: the page goes first.
  QPointer<TabletShell> shell = m_shell;
  // Closing may destroy this controller, so from here on only the local shell pointer is used, not
  // m_shell.
  closePage();
  if (shell && shell->deps().orderService)
    startDetached(shell->deps().orderService->deleteItem(kDeleteReason), "tablet options close");
}

void OptionsPageController::deleteLine() {
  if (m_shell && m_shell->deps().orderService)
    startDetached(m_shell->deps().orderService->deleteItem(kDeleteReason), "tablet options cancel");
}

// Relies on onNextPage() having passed ready(), which checked the shell and the holders used here
// without a test. The request runs detached: the page closes without waiting for its outcome, and
// also closes when there was nothing to send.
void OptionsPageController::finish() {
  const auto c = copy();
  const TabletShellDeps& d = m_shell->deps();
  const auto& selected = d.holders->selectedOrderDetails.value();
  if (c && d.orderDetails && !selected.empty() && selected.front())
    startDetached(d.orderDetails->replaceOrderDetail(selected.front()->id.value_or(""), *c), "tablet options finish");
  closePage();
}

void OptionsPageController::closePage() {
  if (!m_shell) return;
  // Set before the navigator is called, so taps that arrive while the page is closing are ignored,
  // and because this object may not survive the close.
  m_leaving = true;
  // Without this a tap still waiting could change the shared copy after the page has been left.
  m_shell->debouncer().cancel(QString::fromLatin1(kTag));
  m_shell->navigator().closeWithResult(parent(), QVariant());
}

}  // namespace kelth::tablet

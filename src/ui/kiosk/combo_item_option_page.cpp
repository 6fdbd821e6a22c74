/*
 * Shows the sizes and modifier groups of one combo part as sections of tiles and passes each tap
 * to the combo service. A tap does not mark tiles itself: rebuild fills them from the current part
 * whenever the selection holders or the language change. Sections are addressed by index, with the
 * size section, if there is one, at 0 and the groups after it. Confirming tests the groups'
 * minimums against the current part, then either closes the page or names a group that is short.
 */
#include "ui/kiosk/combo_item_option_page.h"

#include <unordered_set>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/menu_tables.h"
#include "records/catalog/modifier_group.h"
#include "records/order/order_detail.h"
#include "services/holders/holders.h"
#include "services/order/combo_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_option_rules.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

// m_hasSizes reads m_choice because the parameter has been moved from by then, which relies on
// m_choice being declared before it. It is not changed later, so the offset between sections and
// groups stays the same for the page's life. The 1080 by 1920 cell ratio stands until setScreen
// replaces it.
ComboItemOptionPageController::ComboItemOptionPageController(KioskShell* shell, KioskComboChoice choice, QObject* parent)
    : QObject(parent),
      m_shell(shell),
      m_choice(std::move(choice)),
      m_hasSizes(m_choice.item && m_choice.item->prices && !m_choice.item->prices->empty()),
      m_cellRatio(optionCellRatio(1080, 1920, 400)) {
  if (shell && shell->deps().holders) {
    Holders& h = *shell->deps().holders;
    connect(&h.selectedOrderDetails, &Holder::changed, this, &ComboItemOptionPageController::rebuild);
    connect(&h.selectedComboDetails, &Holder::changed, this, &ComboItemOptionPageController::rebuild);
    connect(&h.languageCode, &Holder::changed, this, &ComboItemOptionPageController::rebuild);
  }
  if (shell && shell->deps().i18n)
    connect(shell->deps().i18n, &I18n::languageChanged, this, &ComboItemOptionPageController::rebuild);
  // The connections react only to later changes, so the first fill is done directly.
  rebuild();
}

void ComboItemOptionPageController::setScreen(double width, double height) {
  // Only the first size reported counts; later calls change nothing.
  if (m_screenSet) return;
  m_screenSet = true;
  m_cellRatio = optionCellRatio(width, height, 400);
  Q_EMIT cellRatioChanged();
}

std::vector<std::shared_ptr<const ModifierGroup>> ComboItemOptionPageController::pageGroups() const {
  std::vector<std::shared_ptr<const ModifierGroup>> out;
  // The raw pointer relies on the store keeping its data during this call. The groups returned are
  // shared and can outlast that data.
  const Data* data = m_shell && m_shell->deps().store ? m_shell->deps().store->cachedData().get() : nullptr;
  if (!data || !m_choice.menuItem) return out;
  // Collecting ids first means a group linked twice is still listed once, and a link to a group
  // the store does not have adds nothing.
  std::unordered_set<std::int64_t> linked;
  for (const auto& link : m_choice.menuItem->modifierGroups)
    if (link && link->modifierGroupID) linked.insert(*link->modifierGroupID);
  for (const auto& group : data->modificationGroups)
    if (group && linked.count(group->id)) out.push_back(group);
  return byOrderIndex(std::move(out));
}

std::optional<OrderComboDetail> ComboItemOptionPageController::part() const {
  if (!m_shell || !m_shell->deps().holders) return std::nullopt;
  const Holders& h = *m_shell->deps().holders;
  const auto& parts = h.selectedComboDetails.value();
  if (parts.empty()) return std::nullopt;
  const auto& lines = h.selectedOrderDetails.value();
  // The copy on the selected line is preferred, as it may be newer than the one in the part
  // holder. If the part has no id, or the line has no part with that id, the held part is returned
  // as it is. Only the first selected part and the first selected line are looked at.
  if (parts.front().id && !lines.empty() && lines.front())
    for (const auto& p : lines.front()->comboDetailsList)
      if (p.id == parts.front().id) return p;
  return parts.front();
}

// Works in two steps: section objects are made anew only when the list of groups differs, then
// headers and tiles are refilled on each run. A changed quantity therefore updates the tiles
// without replacing the sections.
void ComboItemOptionPageController::rebuild() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  // Language 1 is the fallback when there are no holders.
  const std::int64_t language = d && d->holders ? d->holders->languageCode.value() : 1;
  const std::optional<OrderComboDetail> current = part();
  static const std::vector<OrderModifierDetail> kNone;
  const auto& held = current ? current->modifierList : kNone;
  // Without translations the key itself is shown.
  auto text = [&](const char* key) { return d && d->i18n ? d->i18n->text(key).toStdString() : std::string(key); };
  const OptionHeaderTexts texts{text("kiosk.option.select"), text("kiosk.option.upTo")};

  auto groups = pageGroups();
  bool same = groups.size() == m_groups.size();
  // Ids are compared position by position, so groups 4, 7 turning into 7, 4 also count as
  // different.
  for (std::size_t i = 0; same && i < groups.size(); ++i) same = groups[i]->id == m_groups[i]->id;
  // On the first run an item without groups would compare as the same, empty against empty, and
  // its size section would never be made; m_built forces that first build.
  if (!same || !m_built) {
    m_built = true;
    // Deletion is deferred because the view may still hold the old sections until sectionsChanged
    // has been handled.
    for (QObject* o : m_sectionObjects) o->deleteLater();
    m_sectionObjects.clear();
    m_groups = groups;
    if (m_hasSizes) m_sectionObjects.push_back(new KioskOptionGroup(KioskOptionGroup::Size, 0, false, this));
    for (const auto& g : m_groups)
      m_sectionObjects.push_back(new KioskOptionGroup(KioskOptionGroup::Option, g->id, g->allowSameOption.value_or(false), this));
    Q_EMIT sectionsChanged();
  }

  // Walks the section objects in the order they were made above: size first, then m_groups. The
  // static casts and the pairing of group and section depend on both places keeping that order.
  int at = 0;
  if (m_hasSizes) {
    auto* size = static_cast<KioskOptionGroup*>(m_sectionObjects[at++]);
    size->setHeader(QString::fromStdString(texts.select + "Size "), QStringLiteral("kiosk.option.required"));
    std::vector<OptionTile> tiles;
    for (const ComboItemPrice& p : *m_choice.item->prices) {
      // A price whose enabled flag is absent is treated as disabled and gets no tile.
      if (!p.enabled.value_or(false)) continue;
      OptionTile t;
      t.id = p.variantId.value_or(0);
      t.name = QString::fromStdString(p.variantName.value_or(""));
      t.price = QString::fromStdString(MathUtils::currencyFormat(p.price.value_or(0)));
      // A price without a variant id is never marked as chosen.
      t.chosen = current && p.variantId && current->variantID == p.variantId;
      tiles.push_back(std::move(t));
    }
    size->tiles()->setTiles(std::move(tiles));
  }
  for (const auto& g : m_groups) {
    auto* view = static_cast<KioskOptionGroup*>(m_sectionObjects[at++]);
    // Names come from the menu tables by group id; without tables, from the group's own name list.
    const std::string name = tables ? ItemNameUtil::getModifierGroupName(*tables, g->id, language)
                                    : ItemNameUtil::languageChange(g->nameList, language);
    view->setHeader(QString::fromStdString(optionGroupHeader(*g, name, texts)),
                    QString::fromLatin1(optionRequirementKey(g->minSelections)));
    view->tiles()->setTiles(modifierTiles(*g, held, tables, language, false));
  }
}

KioskOptionGroup* ComboItemOptionPageController::section(int index) const {
  return index >= 0 && index < m_sectionObjects.size() ? static_cast<KioskOptionGroup*>(m_sectionObjects[index]) : nullptr;
}

const ModifierGroup* ComboItemOptionPageController::groupOf(int index) const {
  // With a size section, index 1 is group 0, and index 0 gives -1 and so no group. Without one,
  // the index is the group's own.
  const int group = index - (m_hasSizes ? 1 : 0);
  return group >= 0 && group < int(m_groups.size()) ? m_groups[std::size_t(group)].get() : nullptr;
}

std::int64_t ComboItemOptionPageController::modifierAt(int index, int row) const {
  const KioskOptionGroup* view = section(index);
  // Refusing sections without a group keeps a size tile's variant id from being taken for a
  // modifier id. The result 0 stands for no modifier, and the callers stop on it.
  if (!groupOf(index) || !view) return 0;
  const OptionTile* t = const_cast<KioskOptionGroup*>(view)->tiles()->at(row);
  return t ? t->id : 0;
}

void ComboItemOptionPageController::selectFreshPart() {
  const auto fresh = part();
  if (!fresh || !m_shell || !m_shell->deps().holders) return;
  auto& holder = m_shell->deps().holders->selectedComboDetails;
  // Set only when it differs from the held part, which spares a needless rebuild through the
  // holder's changed signal.
  if (holder.value().empty() || !(holder.value().front() == *fresh)) holder.set({*fresh});
}

void ComboItemOptionPageController::sizeTap(int row) {
  // When m_hasSizes is true the choice has an item, so the dereference below needs no check of its
  // own.
  KioskOptionGroup* size = m_hasSizes ? section(0) : nullptr;
  const OptionTile* t = size ? size->tiles()->at(row) : nullptr;
  if (!t || !m_shell || !m_shell->deps().combos) return;
  startDetached(m_shell->deps().combos->setComboItemVariant(t->id, *m_choice.item), "kiosk combo size");
}

void ComboItemOptionPageController::modifierTap(int index, int row) {
  // The id is read before selectFreshPart, because setting the holder can run rebuild and replace
  // the tiles that the row refers to.
  const std::int64_t id = modifierAt(index, row);
  if (!id || !m_shell || !m_shell->deps().combos) return;
  selectFreshPart();
  startDetached(m_shell->deps().combos->updateComboItemModifier(id), "kiosk combo modifier");
}

void ComboItemOptionPageController::modifierAdd(int index, int row) {
  const std::int64_t id = modifierAt(index, row);
  if (!id || !m_shell || !m_shell->deps().combos) return;
  selectFreshPart();
  startDetached(m_shell->deps().combos->setComboItemModifierQty(id, "add"), "kiosk combo modifier plus");
}

void ComboItemOptionPageController::modifierRemove(int index, int row) {
  const std::int64_t id = modifierAt(index, row);
  const auto current = part();
  // Nothing is sent for a modifier the part does not hold, so a minus tap at quantity 0 has no
  // effect.
  if (!id || !current || modifierQuantity(current->modifierList, id) < 1 || !m_shell || !m_shell->deps().combos) return;
  selectFreshPart();
  startDetached(m_shell->deps().combos->setComboItemModifierQty(id, "minus"), "kiosk combo modifier minus");
}

bool ComboItemOptionPageController::isComboMeetRequirements() {
  // Held here, so the unmet ones stay valid when the store data is replaced.
  m_testedGroups = pageGroups();
  std::vector<const ModifierGroup*> groups;
  for (const auto& g : m_testedGroups) groups.push_back(g.get());
  const auto current = part();
  // With no current part the groups are tested against an empty list, as if nothing had been
  // picked.
  static const std::vector<OrderModifierDetail> kNone;
  // The kelth:: prefix is needed: inside the class the plain name finds the member getter, which
  // hides the free function.
  m_unmet = kelth::unmetGroups(groups, current ? current->modifierList : kNone);
  return m_unmet.empty();
}

void ComboItemOptionPageController::cancelClick() { close(QStringLiteral("cancel")); }

void ComboItemOptionPageController::confirmClick() {
  if (isComboMeetRequirements()) {
    close(std::nullopt);
    return;
  }
  // There is a first entry because the test fails only when m_unmet is not empty. Only this group
  // is named, so with two groups short the guest learns of one per attempt.
  const ModifierGroup& first = *m_unmet.front();
  if (!m_shell || !m_shell->deps().dialogs || !m_shell->deps().i18n) return;
  const KioskShellDeps& d = m_shell->deps();
  const MenuTables* tables = d.store ? d.store->menuTables().get() : nullptr;
  const std::int64_t language = d.holders ? d.holders->languageCode.value() : 1;
  const std::string name = tables ? ItemNameUtil::getModifierGroupName(*tables, first.id, language)
                                  : ItemNameUtil::languageChange(first.nameList, language);
  d.dialogs->showMessage(d.i18n->tr(QStringLiteral("kiosk.option.atLeast"),
                                    {{"min", qint64(first.minSelections.value_or(0))}, {"name", QString::fromStdString(name)}}),
                         DialogService::Position::Center);
}

void ComboItemOptionPageController::close(const std::optional<QVariant>& result) {
  if (!m_shell) return;
  // Only while the page is on top, so a second confirm closes nothing more.
  Navigator& nav = m_shell->navigator();
  // The navigator may know the page by an object above this controller, so the walk goes up the
  // parents until one is the top controller. If none is, nothing is closed.
  for (QObject* o = parent(); o; o = o->parent()) {
    if (nav.topController() != o) continue;
    // An empty result pops the page without an answer; this is the confirm path, while cancel
    // passes its text.
    if (result)
      nav.closeWithResult(o, *result);
    else
      nav.pop();
    return;
  }
}

KioskScreen comboOptionScreen(KioskShell& shell, const KioskComboChoice& choice) {
  KioskScreen s;
  s.name = QStringLiteral("ComboItemOptionPage");
  s.page = kioskPage("ComboItemOptionPage");
  // The lambda keeps its own copy of the choice and only a guarded pointer to the shell, which
  // turns null if the shell goes first; the controller accepts that. The controller is made
  // without a parent, and close finds nothing to close until it has been placed under the page's
  // object.
  s.controller = [shell = QPointer(&shell), choice]() -> std::unique_ptr<QObject> {
    return std::make_unique<ComboItemOptionPageController>(shell.data(), choice);
  };
  return s;
}

}  // namespace kelth

/*
 * Shows one group of a combo as tiles and turns taps on them into add and delete requests.
 * rebuild() reads the section, the menu tables, the language and the selected order line, then
 * fills the title and the tile model. A tap carries a row that indexes both the sorted section
 * items and the tiles, so the two must keep the same order. Taps share one guard, while the
 * group's maximum is checked in add() itself.
 */
#include "ui/kiosk/combo_section.h"

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order_detail.h"
#include "services/holders/holders.h"
#include "services/order/combo_service.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/kiosk/combo_item_option_page.h"
#include "ui/kiosk/kiosk_option_rules.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {

// The first selected detail is taken as the combo line, null when none is selected. The pointer
// belongs to the holder's list, so fetch it again after a co_await instead of keeping it.
const OrderDetail* comboLine(const KioskShell* shell) {
  if (!shell || !shell->deps().holders) return nullptr;
  const auto& lines = shell->deps().holders->selectedOrderDetails.value();
  return lines.empty() ? nullptr : lines.front().get();
}

KioskComboSection choicesByOrderIndex(KioskComboSection section) {
  std::stable_sort(section.items.begin(), section.items.end(), [](const KioskComboChoice& a, const KioskComboChoice& b) {
    return (a.item ? a.item->orderIndex.value_or(0) : 0) < (b.item ? b.item->orderIndex.value_or(0) : 0);
  });
  std::erase_if(section.items, [](const KioskComboChoice& c) { return !c.item; });
  return section;
}

}  // namespace

bool needsComboOptionPage(const KioskComboChoice& choice) {
  if (choice.item && choice.item->prices && !choice.item->prices->empty()) return true;
  return choice.menuItem && !choice.menuItem->modifierGroups.empty();
}

KioskComboSectionController::KioskComboSectionController(KioskShell* shell, const KioskComboSection& section, QObject* parent)
    : QObject(parent),
      m_shell(shell),
      m_section(choicesByOrderIndex(section)),
      m_choices(this),
      m_guard(std::make_unique<FutureAction>()) {
  rebuild();
}

QString KioskComboSectionController::requirementKey() const {
  return QString::fromLatin1(optionRequirementKey(m_section.section ? m_section.section->minSelections : std::nullopt));
}

// Derived from the key, so the label and the flag cannot disagree.
bool KioskComboSectionController::required() const { return requirementKey() == QLatin1String("kiosk.option.required"); }

void KioskComboSectionController::rebuild() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  const std::int64_t language = d && d->holders ? d->holders->languageCode.value() : 1;
  const OrderDetail* line = comboLine(m_shell);
  if (m_section.section) {
    auto text = [&](const char* key) { return d && d->i18n ? d->i18n->text(key).toStdString() : std::string(key); };
    const QString title =
        QString::fromStdString(comboSectionTitle(*m_section.section, {text("kiosk.option.select"), text("kiosk.option.upTo")}));
    if (title != m_title) {
      m_title = title;
      Q_EMIT changed();
    }
  }
  std::vector<OptionTile> tiles;
  for (const KioskComboChoice& c : m_section.items) {
    OptionTile t;
    // Without a menu item id the tile gets id 0 and no name.
    t.id = c.item->menuItemId.value_or(0);
    if (tables && c.item->menuItemId)
      t.name = QString::fromStdString(ItemNameUtil::getItemName(*tables, *c.item->menuItemId, language));
    t.price = QString::fromStdString(MathUtils::currencyFormat(c.item->price.value_or(0)));
    if (c.menuItem && c.menuItem->image)
      t.image = QString::fromStdString(loadableImageUrl(c.menuItem->image->imageUrl.value_or("")));
    t.quantity = comboChoiceQuantity(line, *c.item);
    t.chosen = t.quantity >= 1;
    tiles.push_back(std::move(t));
  }
  m_choices.setTiles(std::move(tiles));
}

void KioskComboSectionController::tileTap(int row) {
  m_guard->trigger([this, row] { return itemClick(row); }, "kiosk combo tile");
}

void KioskComboSectionController::addTap(int row) {
  m_guard->trigger([this, row] { return addComboItem(row); }, "kiosk combo plus");
}

// The checks come before the guard, so a tap with nothing to take off does not occupy it. The
// quantity is the tile's, as of the last rebuild().
void KioskComboSectionController::removeTap(int row) {
  if (row < 0 || row >= int(m_section.items.size()) || !m_shell || !m_shell->deps().combos) return;
  const OptionTile* tile = m_choices.at(row);
  if (!tile || tile->quantity < 1) return;
  ComboService* combos = m_shell->deps().combos;
  const ComboItem item = *m_section.items[std::size_t(row)].item;
  m_guard->trigger([combos, item] { return combos->deleteComboItem(item); }, "kiosk combo minus");
}

QCoro::Task<> KioskComboSectionController::itemClick(int row) { return add(row, true); }

QCoro::Task<> KioskComboSectionController::addComboItem(int row) { return add(row, false); }

QCoro::Task<> KioskComboSectionController::add(int row, bool undoOnCancel) {
  if (row < 0 || row >= int(m_section.items.size()) || !m_shell || !m_shell->deps().combos) co_return;
  // The group's maximum holds as its minimum does: a full group takes no more.
  const std::int64_t max = m_section.section ? m_section.section->maxSelections.value_or(0) : 0;
  // A missing or zero maximum means no limit. With a maximum of 3 and 2 chosen an add passes; with
  // one more add still unanswered, 2 + 1 reaches 3 and it stops.
  if (max > 0) {
    const OrderDetail* line = comboLine(m_shell);
    std::int64_t chosen = 0;
    for (const KioskComboChoice& c : m_section.items) chosen += comboChoiceQuantity(line, *c.item);
    if (chosen + m_adding >= max) co_return;
  }
  // Copied before the first co_await, since m_section goes away with the controller if that is
  // destroyed meanwhile.
  const KioskComboChoice choice = m_section.items[std::size_t(row)];
  const ComboItem item = *choice.item;
  QPointer<KioskShell> shell = m_shell;
  QPointer<KioskComboSectionController> self(this);
  ComboService* combos = m_shell->deps().combos;
  ++m_adding;
  try {
    co_await combos->addComboItem(item);
  } catch (...) {
    // A failed add must be counted off too, or the group would stay one place short.
    if (self) --m_adding;
    throw;
  }
  if (self) --m_adding;
  // From here only the shell and local copies are used, so the controller may be gone.
  if (!shell || !needsComboOptionPage(choice)) co_return;
  const std::optional<QVariant> result =
      co_await shell->navigator().pushForResult("/combo-option", QVariant::fromValue(comboOptionScreen(*shell, choice)));
  // Any other result, or none, keeps the added part.
  if (undoOnCancel && shell && result && result->toString() == QLatin1String("cancel"))
    co_await combos->deleteComboItem(item);
}

}  // namespace kelth

/*
 * Drives the handheld's menu browser, a view of three pages: 0 for choosing a menu and category, 1
 * for the items, 2 for the options of the selected order line. Choosing a menu or category refills
 * the lists below it, and tapping an item adds it to the order, after which the combo sheet or the
 * options may open. A flag, lent by the caller or owned here, governs the options page: its change
 * signal turns the page and rebuilds the options controller. Adding an item runs in coroutines
 * that test the browser and the shell again after waiting.
 */
#include "ui/handheld/menu_detail_view.h"

#include <QVariantMap>

#include <algorithm>

#include "core/detached_task.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/qstring_of.h"
#include "ui/controls/options/combo_section_controller.h"
#include "ui/controls/options/service_option_actions.h"
#include "ui/handheld/order_dialogs.h"

namespace kelth::handheld {

namespace {

constexpr int kPageTurnMs = 100;
constexpr int kOptionsTurnMs = 500;

// A coroutine of its own, so the tap outlives the option page that made it.
QCoro::Task<> optionTap(std::shared_ptr<OptionActions> actions, std::int64_t id, bool variant) {
  // Null when the shell has no option services; the tap then does nothing.
  if (!actions) co_return;
  if (variant)
    co_await actions->setVariant(id);
  else
    co_await actions->setModifier(id);
}

// The combo sheet's controller and its dialogs live as long as the sheet.
class ComboSheet : public QObject {
 public:
  ComboSheet(HandheldShell& shell, std::vector<std::shared_ptr<const ComboSection>> sections)
      : m_dialogs(shell.deps().dialogPort, shell.deps().bodyDialogs, shell.deps().translator, this) {
    OptionsContext context = handheldOptionsContext(shell.deps());
    // An aliasing shared_ptr without an owner: it points at the member but never deletes it, so it
    // is good only as long as this sheet.
    context.dialogs = std::shared_ptr<TakingOrderDialogs>(std::shared_ptr<void>(), &m_dialogs);
    // The close callback reads m_handle when it runs, not now, because the handle arrives through
    // setHandle after the dialog has opened.
    m_controller = new ComboSectionController(
        context, std::move(sections), shell.deps().orders, [] { return std::optional<std::string>("NONE"); },
        [this] { m_handle.close(); }, this);
    m_controller->openSelectedOptions();
  }
  ComboSectionController* controller() const { return m_controller; }
  void setHandle(DialogHandle handle) { m_handle = std::move(handle); }

 private:
  HandheldOrderDialogs m_dialogs;
  ComboSectionController* m_controller = nullptr;
  DialogHandle m_handle;
};

}  // namespace

// Keeps the menus that are active and locally visible, in their given order; an unset flag counts
// as false. A menu that uses schedules also needs one active at now, so one with an empty schedule
// list is left out.
std::vector<std::shared_ptr<const Menu>> browserMenus(const std::vector<std::shared_ptr<const Menu>>& menus,
                                                      const DateTime& now) {
  std::vector<std::shared_ptr<const Menu>> out;
  for (const auto& menu : menus) {
    if (!menu || !menu->active.value_or(false) || !menu->localVisible.value_or(false)) continue;
    if (menu->isUsingSchedule.value_or(false) &&
        std::none_of(menu->schedules.begin(), menu->schedules.end(), [&](const MenuSchedule& s) { return s.isActive(now); }))
      continue;
    out.push_back(menu);
  }
  return out;
}

// Both flags must be set to true here as well. Each entry returned has a menuCategory, which
// categories() and browserItems' callers rely on without testing.
std::vector<std::shared_ptr<const MenuMenuCategory>> browserCategories(const Menu& menu) {
  std::vector<std::shared_ptr<const MenuMenuCategory>> out;
  for (const auto& placed : menu.menuCategories) {
    if (!placed || !placed->menuCategory) continue;
    if (!placed->menuCategory->active.value_or(false) || !placed->menuCategory->localVisible.value_or(false)) continue;
    out.push_back(placed);
  }
  return out;
}

// Items are judged by active alone. Each entry returned has a menuItem, which items() reads
// without testing.
std::vector<std::shared_ptr<const MenuMenuItem>> browserItems(const MenuMenuCategory& category) {
  std::vector<std::shared_ptr<const MenuMenuItem>> out;
  for (const auto& placed : category.items)
    if (placed && placed->menuItem && placed->menuItem->active.value_or(false)) out.push_back(placed);
  return out;
}

// The dialogs are left unset, and a user that needs them fills them in, as ComboSheet does.
// Without option services the actions stay null, which optionTap accepts.
OptionsContext handheldOptionsContext(const HandheldShellDeps& deps) {
  OptionsContext c;
  c.holders = deps.holders;
  c.currentOrder = deps.currentOrder;
  c.store = deps.store;
  c.storage = deps.storage;
  if (deps.optionServices) c.actions = std::make_shared<ServiceOptionActions>(*deps.optionServices);
  c.lookup = deps.lookup;
  c.translator = deps.translator;
  return c;
}

void showComboSections(HandheldShell& shell, BodyDialogs& dialogs,
                       std::vector<std::shared_ptr<const ComboSection>> sections) {
  // The sheet has no parent; the detached coroutine below deletes it once the dialog has ended.
  auto* sheet = new ComboSheet(shell, std::move(sections));
  BodyDialog dialog;
  dialog.body = QStringLiteral("Handheld/ComboSectionSheet.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(sheet->controller())}};
  dialog.barrierDismissible = false;
  OpenedDialog opened = dialogs.open(std::move(dialog));
  // Taken before opened is moved into the coroutine.
  sheet->setHandle(opened.handle);
  startDetached(
      [](OpenedDialog opened, QPointer<QObject> sheet) -> QCoro::Task<> {
        co_await opened;
        // Deferred, because the close may come from a call still running inside the sheet's own
        // controller.
        if (sheet) sheet->deleteLater();
      }(std::move(opened), QPointer<QObject>(sheet)),
      "combo sections sheet");
}

MenuDetailViewController::MenuDetailViewController(HandheldShell& shell, FlagHolder* showOptions, QObject* parent)
    : QObject(parent), m_shell(&shell), m_flag(showOptions), m_dialogs(shell.deps().bodyDialogs) {
  // With no flag from the caller the browser owns one, so the rest of the code can use m_flag
  // without asking whose it is.
  if (!m_flag) {
    m_ownFlag = std::make_unique<FlagHolder>();
    m_flag = m_ownFlag.get();
  }
  initMenu();
  connect(m_flag, &Holder::changed, this, &MenuDetailViewController::handleShowModifierListener);
  if (Holders* h = shell.deps().holders) {
    connect(&h->selectedOrderDetails, &Holder::changed, this, &MenuDetailViewController::rebuildOptions);
    connect(&h->selectedMenuItem, &Holder::changed, this, &MenuDetailViewController::rebuildOptions);
    connect(&h->languageCode, &Holder::changed, this, &MenuDetailViewController::bookChanged);
  }
  // A flag that was raised beforehand sends no change signal, so its effect is applied by hand.
  if (m_flag->value()) handleShowModifierListener();
}

MenuDetailViewController::~MenuDetailViewController() {
  // The page's flag outlives the browser; nothing here may react to it any more.
  m_closing = true;
  if (m_flag) m_flag->disconnect(this);
  // Closing the dialogs can resume a coroutine that waits on one. It then finds m_closing set and
  // stops, so the flag has to be set before this call.
  m_dialogs.closeAll();
}

// Fills the three lists from the top: the menus, the first menu's categories and the first
// category's items. Without store tables all three stay empty. Schedules are judged once, at this
// moment, so a menu whose time begins later is not added to a browser already open.
void MenuDetailViewController::initMenu() {
  const HandheldShellDeps& d = m_shell->deps();
  const auto tables = d.store ? d.store->menuTables() : nullptr;
  const DateTime now = d.clock ? DateTime::fromQDateTime(d.clock()) : DateTime::nowLocal();
  if (tables && tables->menus()) m_menus = browserMenus(*tables->menus(), now);
  if (!m_menus.empty()) m_categories = browserCategories(*m_menus.front());
  if (!m_categories.empty()) m_items = browserItems(*m_categories.front());
}

// Built anew on each call, with names in the holders' language number, or 1 without holders. That
// is why a language change raises bookChanged just as a new selection does.
QVariantList MenuDetailViewController::menus() const {
  QVariantList out;
  const std::int64_t lang = m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
  for (size_t i = 0; i < m_menus.size(); ++i)
    out.push_back(QVariantMap{{"name", qs(ItemNameUtil::languageChange(m_menus[i]->nameList, lang))},
                              {"chosen", int(i) == m_selectedMenu}});
  return out;
}

QVariantList MenuDetailViewController::categories() const {
  QVariantList out;
  const std::int64_t lang = m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
  for (size_t i = 0; i < m_categories.size(); ++i)
    out.push_back(
        QVariantMap{{"name", qs(ItemNameUtil::languageChange(m_categories[i]->menuCategory->nameList, lang))},
                    {"chosen", int(i) == m_selectedCategory}});
  return out;
}

QVariantList MenuDetailViewController::items() const {
  QVariantList out;
  const std::int64_t lang = m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
  for (const auto& placed : m_items)
    out.push_back(QVariantMap{{"name", qs(ItemNameUtil::languageChange(placed->menuItem->nameList, lang))}});
  return out;
}

void MenuDetailViewController::menusOnSelected(int index) {
  if (index < 0 || index >= int(m_menus.size())) return;
  m_selectedMenu = index;
  m_categories = browserCategories(*m_menus[size_t(index)]);
  // Its first category with its items, staying on the menus.
  m_selectedCategory = 0;
  // The empty case is split off because front() on an empty vector is undefined.
  m_items = m_categories.empty() ? decltype(m_items){} : browserItems(*m_categories.front());
  Q_EMIT bookChanged();
}

void MenuDetailViewController::categoryOnSelected(int index) {
  if (index < 0 || index >= int(m_categories.size())) return;
  m_selectedCategory = index;
  m_items = browserItems(*m_categories[size_t(index)]);
  // Announced before the page turns, so that page 1 already has the new category's items.
  Q_EMIT bookChanged();
  turnTo(1, kPageTurnMs);
}

void MenuDetailViewController::previous() { turnTo(0, kPageTurnMs); }

// The duration counts as part of the state: on page 1 with 100 ms, turnTo(1, 500) still stores 500
// and signals, while the same call repeated does nothing.
void MenuDetailViewController::turnTo(int page, int duration) {
  if (page == m_page && duration == m_pageDuration) return;
  m_page = page;
  m_pageDuration = duration;
  Q_EMIT pageChanged();
}

void MenuDetailViewController::tapItem(int index) {
  if (m_busy || index < 0 || index >= int(m_items.size())) return;
  // The index becomes a shared_ptr here, so a selection that refills m_items during the wait does
  // not change which item is added.
  startDetached(itemOnSelected(m_items[size_t(index)]), "menu item of the handheld");
}

// Asks for the name and price of an open item and adds it with them. The result is false when the
// dialog gives no answer or the browser or shell has gone; a failure of addItem passes on to
// itemOnSelected as an exception.
QCoro::Task<bool> MenuDetailViewController::openFoodDialog(std::shared_ptr<const MenuMenuItem> placed,
                                                           std::string name) {
  const QPointer<MenuDetailViewController> self(this);
  const QPointer<HandheldShell> shell = m_shell;
  HandheldOrderDialogs dialogs(shell->deps().dialogPort, &m_dialogs, shell->deps().translator);
  CustomItemRequest request;
  request.title = std::move(name);
  request.label = "customItem.enterItemName";
  // No preset price, but the amount field shows.
  request.amount = 0.0;
  const std::optional<CustomItemResult> answer = co_await dialogs.customItem(request);
  if (!self || m_closing || !shell || !answer || !shell->deps().orders) co_return false;
  AddItemOptions options;
  options.openFoodPrice = answer->amount;
  options.name = answer->name;
  co_await shell->deps().orders->addItem(placed, options);
  co_return true;
}

// Adds one item and returns whether it was added with the browser still there; a call while
// another runs gives false. A combo then opens its section sheet, and an item with variant or
// modifier groups raises the options flag, so a combo with such groups does both.
QCoro::Task<bool> MenuDetailViewController::itemOnSelected(std::shared_ptr<const MenuMenuItem> placed) {
  if (m_busy || !placed || !placed->menuItem || !m_shell || !m_shell->deps().orders) co_return false;
  const QPointer<MenuDetailViewController> self(this);
  const QPointer<HandheldShell> shell = m_shell;
  const std::shared_ptr<const MenuItem> item = placed->menuItem;
  m_busy = true;
  Q_EMIT busyChanged();
  // Clears the busy flag on each way out of the coroutine, early returns and exceptions included,
  // unless the browser has gone or is closing.
  struct Release {
    QPointer<MenuDetailViewController> self;
    ~Release() {
      if (!self || self->m_closing) return;
      self->m_busy = false;
      Q_EMIT self->busyChanged();
    }
  } release{self};
  bool added = false;
  try {
    if (item->isOpenItem) {
      const std::int64_t lang = shell->deps().holders ? shell->deps().holders->languageCode.value() : 1;
      const std::string name =
          shell->deps().lookup ? shell->deps().lookup->getItemName(placed->menuItemId.value_or(0), lang) : "";
      added = co_await openFoodDialog(placed, name);
    } else {
      co_await shell->deps().orders->addItem(placed);
      added = true;
    }
  } catch (const std::exception& e) {
    // The client showed the failure; the order stays as it was.
    qInfo("handheld menu item not added: %s", e.what());
    co_return false;
  }
  // The order of the tests matters: m_closing is a member and may be read only once self is known
  // to exist.
  if (!added || !self || m_closing || !shell) co_return false;
  if (item->type == MenuItem::kComboType)
    showComboSections(*shell, m_dialogs, {item->comboSections.begin(), item->comboSections.end()});
  // The flag's change signal leads to handleShowModifierListener, which turns to page 2.
  if (!item->variantGroups.empty() || !item->modifierGroups.empty()) m_flag->set(true);
  co_return true;
}

// A raised flag turns to page 2. A lowered one goes back one page but not below 0, so 2 becomes 1
// and 0 stays 0; with no items to show it goes to page 0.
void MenuDetailViewController::handleShowModifierListener() {
  if (m_flag->value())
    turnTo(2, kOptionsTurnMs);
  else if (!m_items.empty())
    turnTo(std::max(0, m_page - 1), kOptionsTurnMs);
  else
    turnTo(0, kOptionsTurnMs);
  rebuildOptions();
  Q_EMIT optionsChanged();
}

// Drops the present options controller and, while the flag is up and an item is selected, makes a
// new one. It runs on changes of the flag, of the selected order lines and of the selected item.
void MenuDetailViewController::rebuildOptions() {
  Holders* h = m_shell ? m_shell->deps().holders : nullptr;
  const bool shown = m_flag->value();
  if (m_options) {
    // Deferred, because the controller's own close callback lowers the flag and so can lead here
    // while that controller is still running.
    m_options->deleteLater();
    m_options = nullptr;
  }
  if (shown && h && h->selectedOrderDetails.value().empty()) {
    // Nothing to show options of: the page closes itself.
    m_flag->set(false);
    // No signal here: lowering the flag leads back through handleShowModifierListener, which
    // announces the options itself. m_options is already null by then, so that pass has nothing to
    // delete.
    return;
  }
  const auto placed = h ? h->selectedMenuItem.value() : nullptr;
  if (shown && placed && placed->menuItem) {
    const OptionsContext context = handheldOptionsContext(m_shell->deps());
    auto actions = context.actions;
    // Reads the first selected line each time it is called, so the options show its current
    // variant and modifiers; with no line selected it returns an empty choice.
    auto line = [h] {
      FullScreenModifierController::LineChoice choice;
      const auto& selected = h->selectedOrderDetails.value();
      if (!selected.empty() && selected.front()) {
        choice.variantId = selected.front()->variantID;
        choice.modifiers = selected.front()->modifierList;
      }
      return choice;
    };
    auto setVariant = [actions](std::int64_t id) { return optionTap(actions, id, true); };
    auto setModifier = [actions](std::int64_t id) { return optionTap(actions, id, false); };
    FlagHolder* flag = m_flag;
    const QPointer<MenuDetailViewController> self(this);
    // The placed item's own prices, so that its variants show.
    m_options = new FullScreenModifierController(
        context, placed->menuItem, placed->prices, line, setVariant, setModifier,
        [self, flag] {
          // self is tested first because the flag may be the browser's own and would then be gone
          // with it.
          if (self) flag->set(false);
        },
        this);
  }
  Q_EMIT optionsChanged();
}

}  // namespace kelth::handheld

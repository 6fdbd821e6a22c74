#pragma once

// The menu side of the order-taking page: the menu book (menus, categories,
// the tiles of MenuItemModel), the item road of a tap (order check, sold
// out, quantity, weight, open price, add, options, combo) and the panels
// over the menu book that the screen-state holders choose: the inline
// options, the full-screen modifiers, the combo sections and the special
// requests. The lists are computed when the side opens and on each menu or
// category tap, with the injected clock deciding scheduled menus.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "ui/controls/options/menu_item_model.h"
#include "ui/controls/options/combo_section_controller.h"
#include "ui/controls/options/option_controllers.h"

namespace kelth {

class OrderService;
struct Menu;
struct MenuMenuCategory;
struct PosTerminalSetting;

struct MenuDetailDeps {
  OptionsContext context;
  OrderService* orders = nullptr;
  std::function<DateTime()> clock;  // local time; the system's when none
  // The stored terminal settings; none when nothing is stored.
  std::function<std::optional<PosTerminalSetting>()> terminalSetting;
};

class MenuDetailController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the order-taking page")
  Q_PROPERTY(QVariantList menus READ menus NOTIFY bookChanged)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY bookChanged)
  Q_PROPERTY(MenuItemModel* items READ items CONSTANT)
  Q_PROPERTY(int chosenMenu READ chosenMenu NOTIFY bookChanged)
  Q_PROPERTY(int chosenCategory READ chosenCategory NOTIFY bookChanged)
  Q_PROPERTY(bool showCategoryIcons READ showCategoryIcons NOTIFY bookChanged)
  Q_PROPERTY(QString view READ view NOTIFY panelsChanged)
  Q_PROPERTY(MiniModifierController* miniModifier READ miniModifier NOTIFY panelsChanged)
  Q_PROPERTY(FullScreenModifierController* fullModifier READ fullModifier NOTIFY panelsChanged)
  Q_PROPERTY(ComboSectionController* comboSections READ comboSections NOTIFY panelsChanged)
  Q_PROPERTY(SpecialRequestController* specialRequest READ specialRequest NOTIFY panelsChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QString soldOutText READ soldOutText NOTIFY textsChanged)

 public:
  explicit MenuDetailController(MenuDetailDeps deps, QObject* parent = nullptr);
  ~MenuDetailController() override;

  // {name, chosen}
  QVariantList menus() const;
  // {name, color, glyph, chosen}
  QVariantList categories() const;
  MenuItemModel* items() { return &m_items; }
  int chosenMenu() const { return m_chosenMenu; }
  int chosenCategory() const { return m_chosenCategory; }
  bool showCategoryIcons() const;
  QString view() const;
  MiniModifierController* miniModifier() const { return m_mini; }
  FullScreenModifierController* fullModifier() const { return m_full; }
  ComboSectionController* comboSections() const { return m_combo; }
  SpecialRequestController* specialRequest() const { return m_special; }
  bool busy() const { return m_busy; }
  QString soldOutText() const;

  Q_INVOKABLE void chooseMenu(int index);
  Q_INVOKABLE void chooseCategory(int index);
  // A tap on tile `row`; a second tap while a road runs starts nothing.
  Q_INVOKABLE void tapItem(int row);
  Q_INVOKABLE void longPressItem(int row);

  // The item road of one placed item, awaitable; false when it ended
  // before the add or the add failed.
  QCoro::Task<bool> itemRoad(std::shared_ptr<const MenuMenuItem> placed);
  QCoro::Task<void> backOfficeRoad(std::shared_ptr<const MenuMenuItem> placed);
  // The full-screen page's done: the line's options check.
  void optionsDone();

  const std::vector<std::shared_ptr<const Menu>>& visibleMenuList() const { return m_menus; }

 Q_SIGNALS:
  void bookChanged();
  void panelsChanged();
  void busyChanged();
  void textsChanged();

 private:
  void rebuildPanels();
  TileSettings tileSettings() const;
  std::optional<std::string> weightScaleSetting() const;

  MenuDetailDeps m_deps;
  MenuItemModel m_items;
  std::vector<std::shared_ptr<const Menu>> m_menus;
  std::vector<std::shared_ptr<const MenuMenuCategory>> m_categories;
  int m_chosenMenu = 0;
  int m_chosenCategory = -1;
  bool m_busy = false;
  std::shared_ptr<void> m_viewWatch;
  QPointer<MiniModifierController> m_mini;
  QPointer<FullScreenModifierController> m_full;
  QPointer<ComboSectionController> m_combo;
  QPointer<SpecialRequestController> m_special;
  std::shared_ptr<const MenuItem> m_panelItem;  // the item of the inline or full-screen panel
  std::shared_ptr<const MenuItem> m_comboItem;
};

}  // namespace kelth

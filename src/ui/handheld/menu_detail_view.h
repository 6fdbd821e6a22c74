#pragma once

// The handheld's menu browser inside the order-taking sheet: three pages
// that only the program turns. Page 1 the menus and the chosen menu's
// categories, page 2 the chosen category's items behind a "Previous" cell,
// page 3 the option page of the selected line (the shared full-screen
// modifier page, built only while shown). A tap on an item adds it at once
// (an open item asks for its name and amount first); a combo item then
// opens the combo sections as a sheet, an item with options turns to page
// 3. The lists are computed once, when the browser is made, on the clock
// the shell was given.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <vector>

#include "core/date_time.h"
#include "services/holders/holder.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/options/option_controllers.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
struct ComboSection;
struct Menu;
struct MenuMenuCategory;
struct MenuMenuItem;
}  // namespace kelth

namespace kelth::handheld {

// The browser's filters: active, locally visible and (when scheduled) on
// schedule at `now`; active and locally visible categories; active items.
std::vector<std::shared_ptr<const Menu>> browserMenus(const std::vector<std::shared_ptr<const Menu>>& menus,
                                                      const DateTime& now);
std::vector<std::shared_ptr<const MenuMenuCategory>> browserCategories(const Menu& menu);
std::vector<std::shared_ptr<const MenuMenuItem>> browserItems(const MenuMenuCategory& category);

// The options context of the handheld's order views over the shell's deps.
OptionsContext handheldOptionsContext(const HandheldShellDeps& deps);

// The combo sections of a line as a sheet over the window, not awaited; it
// closes itself when its done step lets it go.
void showComboSections(HandheldShell& shell, BodyDialogs& dialogs,
                       std::vector<std::shared_ptr<const ComboSection>> sections);

class MenuDetailViewController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldMenuDetailController)
  QML_UNCREATABLE("made by the order-taking page")
  Q_PROPERTY(QVariantList menus READ menus NOTIFY bookChanged)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY bookChanged)
  Q_PROPERTY(QVariantList items READ items NOTIFY bookChanged)
  Q_PROPERTY(bool showDivider READ showDivider NOTIFY bookChanged)
  Q_PROPERTY(int page READ page NOTIFY pageChanged)
  Q_PROPERTY(int pageDuration READ pageDuration NOTIFY pageChanged)
  Q_PROPERTY(FullScreenModifierController* options READ options NOTIFY optionsChanged)
  Q_PROPERTY(bool showOptions READ showOptions NOTIFY optionsChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  // `showOptions`: the page's show-options flag; none: the browser's own.
  explicit MenuDetailViewController(HandheldShell& shell, FlagHolder* showOptions = nullptr,
                                    QObject* parent = nullptr);
  ~MenuDetailViewController() override;

  // {name, chosen}
  QVariantList menus() const;
  QVariantList categories() const;
  // {name}
  QVariantList items() const;
  bool showDivider() const { return m_menus.size() > 1; }
  // The page the browser turns to (0 menus, 1 items, 2 options) and over how many ms.
  int page() const { return m_page; }
  int pageDuration() const { return m_pageDuration; }
  FullScreenModifierController* options() const { return m_options; }
  bool showOptions() const { return m_flag->value(); }
  bool busy() const { return m_busy; }
  FlagHolder& showOptionsFlag() { return *m_flag; }
  int selectedMenu() const { return m_selectedMenu; }
  int selectedCategory() const { return m_selectedCategory; }

  Q_INVOKABLE void menusOnSelected(int index);
  Q_INVOKABLE void categoryOnSelected(int index);
  Q_INVOKABLE void previous();
  // A tap on item cell `index` (the "Previous" cell not counted); refused while an add runs.
  Q_INVOKABLE void tapItem(int index);

  // The road of one item, awaitable; false when nothing was added.
  QCoro::Task<bool> itemOnSelected(std::shared_ptr<const MenuMenuItem> placed);

 Q_SIGNALS:
  void bookChanged();
  void pageChanged();
  void optionsChanged();
  void busyChanged();

 private:
  void initMenu();
  void turnTo(int page, int duration);
  void handleShowModifierListener();
  void rebuildOptions();
  QCoro::Task<bool> openFoodDialog(std::shared_ptr<const MenuMenuItem> placed, std::string name);

  QPointer<HandheldShell> m_shell;
  std::unique_ptr<FlagHolder> m_ownFlag;
  FlagHolder* m_flag;
  std::vector<std::shared_ptr<const Menu>> m_menus;
  std::vector<std::shared_ptr<const MenuMenuCategory>> m_categories;
  std::vector<std::shared_ptr<const MenuMenuItem>> m_items;
  int m_selectedMenu = 0;
  int m_selectedCategory = 0;
  int m_page = 0;
  int m_pageDuration = 0;
  bool m_busy = false;
  bool m_closing = false;
  QPointer<FullScreenModifierController> m_options;
  BodyDialogScope m_dialogs;
};

}  // namespace kelth::handheld

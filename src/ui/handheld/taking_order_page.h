#pragma once

// The handheld's order-taking page: its header (back, hold, pay, the
// multi-select toggle, send) at once, then, once the order is there, the
// order panel (the line list over the shared action panel) under the menu
// sheet. The page keeps only layout: the sheet's extent, the panel's height
// that follows it, and the show-options flag the line list and the action
// panel set and the menu browser turns on. The order is the given one, or
// one created per opening; a refused create leaves a message in place of the
// spinner, and back still leaves.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/holders/holder.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/order/action_panel_controller.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/menu_detail_view.h"
#include "ui/handheld/order_detail_view.h"

namespace kelth {
class FutureAction;
struct ComboSection;
struct Order;
}  // namespace kelth

namespace kelth::handheld {

class HandheldOrderDialogs;

// What the page is opened with: a new order's type, table and guests, or an
// existing order (then the other three are not used).
struct TakingOrderArgs {
  std::string orderType = "stay";
  std::string tableName;
  int guestNumber = 1;
  std::shared_ptr<const Order> order;
};

// The page object for "/takingOrder".
HandheldPage takingOrderPage(HandheldShell& shell, TakingOrderArgs args);

// The menu sheet's extent (a fraction of the body's height): dragged, or
// animated on the shell's timers.
class SheetController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSheetController)
  QML_UNCREATABLE("made by the order-taking page")
  Q_PROPERTY(double extent READ extent NOTIFY extentChanged)
  Q_PROPERTY(double minExtent READ minExtent CONSTANT)
  Q_PROPERTY(double maxExtent READ maxExtent CONSTANT)

 public:
  static constexpr double kInitial = 0.495;
  static constexpr double kMin = 0.11;
  static constexpr double kMax = 0.7;

  explicit SheetController(TimerSource& timers, QObject* parent = nullptr);
  double extent() const { return m_extent; }
  double minExtent() const { return kMin; }
  double maxExtent() const { return kMax; }
  // A drag: kept within the bounds; a running animation stops.
  Q_INVOKABLE void dragTo(double extent);
  // Linear over `ms`; the last step lands exactly on `extent`.
  void animateTo(double extent, int ms);

 Q_SIGNALS:
  void extentChanged();

 private:
  void set(double extent);
  TimerSource& m_timers;
  double m_extent = kInitial;
  int m_run = 0;  // a newer drag or animation ends the older animation
};

class TakingOrderPageHeaderController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldTakingOrderHeaderController)
  QML_UNCREATABLE("made by the order-taking page")
  Q_PROPERTY(QString multiSelectLabel READ multiSelectLabel NOTIFY multiSelectChanged)
  Q_PROPERTY(bool multiSelect READ multiSelect NOTIFY multiSelectChanged)
  Q_PROPERTY(int fontSize READ getFontSize NOTIFY languageChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  static constexpr int kDefaultFontSize = 24;
  static constexpr int kSentNoticeMs = 1000;

  TakingOrderPageHeaderController(HandheldShell& shell, SheetController& sheet, BodyDialogs& dialogs,
                                  std::function<QString()> previousRoute, std::function<QObject*()> page,
                                  QObject* parent = nullptr);
  ~TakingOrderPageHeaderController() override;

  QString multiSelectLabel() const;
  bool multiSelect() const;
  // 20 while the language shown is "es-MX", else the default.
  int getFontSize() const;
  bool busy() const;

  // Taps; a second one while an action runs starts nothing.
  Q_INVOKABLE void back();
  Q_INVOKABLE void tap(const QString& action);

  QCoro::Task<> actionButtonOnClicked(QString action);
  void setMultiSelectMode(bool on);
  QCoro::Task<> showSentDialog();
  QCoro::Task<> goBack();

 Q_SIGNALS:
  void multiSelectChanged();
  void languageChanged();
  void busyChanged();

 private:
  QCoro::Task<> send();
  QCoro::Task<> hold();
  QCoro::Task<> pay();
  // Replaces the page by the table map, when it is still on top.
  void toTables();
  bool onTop() const;

  QPointer<HandheldShell> m_shell;
  SheetController& m_sheet;
  BodyDialogs& m_dialogs;
  std::function<QString()> m_previousRoute;
  std::function<QObject*()> m_page;
  std::shared_ptr<FutureAction> m_guard;
};

class TakingOrderPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldTakingOrderController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(QString failure READ failure NOTIFY stateChanged)
  Q_PROPERTY(double orderPanelHeight READ orderPanelHeight NOTIFY orderPanelHeightChanged)
  Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY orderPanelHeightChanged)
  Q_PROPERTY(bool showOptions READ showOptions NOTIFY showOptionsChanged)
  Q_PROPERTY(kelth::handheld::SheetController* sheet READ sheet CONSTANT)
  Q_PROPERTY(kelth::handheld::TakingOrderPageHeaderController* header READ header CONSTANT)
  Q_PROPERTY(kelth::handheld::OrderDetailViewController* lines READ lines NOTIFY stateChanged)
  Q_PROPERTY(kelth::handheld::MenuDetailViewController* menu READ menu NOTIFY stateChanged)
  Q_PROPERTY(kelth::ActionPanelController* actionPanel READ actionPanel NOTIFY stateChanged)

 public:
  TakingOrderPageController(HandheldShell& shell, TakingOrderArgs args, QObject* parent = nullptr);
  ~TakingOrderPageController() override;

  const TakingOrderArgs& args() const { return m_args; }

  bool loading() const { return !m_order && m_failure.isEmpty(); }
  QString failure() const { return m_failure; }
  double orderPanelHeight() const;
  double screenHeight() const { return m_screenHeight; }
  void setScreenHeight(double height);
  bool showOptions() const { return m_showOptions.value(); }
  SheetController* sheet() const { return m_sheet.get(); }
  TakingOrderPageHeaderController* header() const { return m_header.get(); }
  OrderDetailViewController* lines() const { return m_lines.get(); }
  MenuDetailViewController* menu() const { return m_menu.get(); }
  ActionPanelController* actionPanel() const { return m_panel.get(); }
  FlagHolder& showOptionsFlag() { return m_showOptions; }
  // The route below the page, as it was when the page opened ("" for none).
  QString previousRoute() const { return m_previousRoute; }
  std::shared_ptr<const Order> order() const { return m_order; }

  // The given order, or a new one made current; runs once per opening.
  QCoro::Task<std::shared_ptr<const Order>> initOrder();
  // The combo sections as a sheet; an empty list opens nothing.
  void showComboSections(std::vector<std::shared_ptr<const ComboSection>> sections);

 Q_SIGNALS:
  void stateChanged();
  void orderPanelHeightChanged();
  void showOptionsChanged();

 private:
  QCoro::Task<> open();
  void build(std::shared_ptr<const Order> order);
  ActionPanelDeps panelDeps();

  QPointer<HandheldShell> m_shell;
  TakingOrderArgs m_args;
  BodyDialogScope m_dialogs;
  std::unique_ptr<HandheldOrderDialogs> m_asks;
  FlagHolder m_showOptions;
  std::unique_ptr<SheetController> m_sheet;
  std::unique_ptr<TakingOrderPageHeaderController> m_header;
  std::unique_ptr<OrderDetailViewController> m_lines;
  std::unique_ptr<MenuDetailViewController> m_menu;
  std::unique_ptr<ActionPanelController> m_panel;
  std::shared_ptr<const Order> m_order;
  QString m_failure;
  QString m_previousRoute;
  double m_screenHeight = 1280;
};

// The special request page as a sheet over the window, until it closes.
QCoro::Task<> openSpecialRequestPage(QPointer<HandheldShell> shell, BodyDialogs* dialogs);

}  // namespace kelth::handheld

#pragma once

// The orders overview "/dtw": the window's `AllOrderProvider` as a grid of
// order cards with its type, status, search, sort and range controls, and
// the preview of one order with what it closes with (load, void, reopen,
// print, pay, tip), each under its rights. The page keeps no copy of the
// list; it reloads one row on every order saved elsewhere while it lives.

#include <QAbstractListModel>
#include <QColor>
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

#include "records/org/staff.h"
#include "records/org/staff_permission.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/dine_in/dine_in_page_controller.h"
#include "ui/pos/orders_overview/orders_overview_rules.h"

namespace kelth {

class AllOrderProvider;
class CustomerFacingDisplayRelay;
class FutureAction;
class SecondaryScreenService;
class UdpEventManager;

struct OrdersOverviewDeps {
  // The preview's roads share the dine-in page's services (the void
  // workflow, the check print, the tip dialog).
  DineInServices services;
  AllOrderProvider* orders = nullptr;
  UdpEventManager* events = nullptr;      // none: no row reloads
  OrderCardFormats* formats = nullptr;    // the window's; none: a map of the page's own
  SecondaryScreenService* secondary = nullptr;
  CustomerFacingDisplayRelay* relay = nullptr;
  BodyDialogs* bodyDialogs = nullptr;
  // The staff passcode dialog (the signed-in member first when asked); the
  // authorising member, none when refused.
  std::function<QCoro::Task<std::optional<Staff>>(std::vector<StaffPermission>, bool checkCurrentStaff)> askStaff;
  std::function<void(const std::string& route, const QVariant& argument)> push;
};

class OrdersOverviewCardList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the orders overview")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { OrderIdRole = Qt::UserRole + 1, ColorRole, TypeLabelRole, TableRole, CarRole, PlatformGlyphRole, LinesRole };
  struct Card {
    std::string orderId;
    std::uint32_t color = 0;
    OverviewCardHeader header;
    std::vector<OverviewCardLine> lines;
  };

  using QAbstractListModel::QAbstractListModel;
  void setCards(std::vector<Card> cards);
  const std::vector<Card>& cards() const { return m_cards; }
  int count() const { return int(m_cards.size()); }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<Card> m_cards;
};

class OrdersOverviewPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  Q_PROPERTY(OrdersOverviewCardList* cards READ cards CONSTANT)
  Q_PROPERTY(double cardHeight READ cardHeight NOTIFY changed)
  Q_PROPERTY(double fontSize READ fontSize NOTIFY changed)
  Q_PROPERTY(int maxLines READ maxLines NOTIFY changed)
  // Each {value, label, selected}; the statuses also {color, ownColor}.
  Q_PROPERTY(QVariantList typeChoices READ typeChoices NOTIFY changed)
  Q_PROPERTY(QVariantList statusChoices READ statusChoices NOTIFY changed)
  Q_PROPERTY(QVariantList rangeChoices READ rangeChoices NOTIFY changed)
  Q_PROPERTY(bool descending READ descending NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
  Q_PROPERTY(QString rangeLabel READ rangeLabel NOTIFY changed)
  Q_PROPERTY(bool searchShown READ searchShown NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  using Action = OrderPreviewController::OrderPreviewActionButton;
  static constexpr int kPreviewWidth = 450;
  static constexpr int kPreviewHeight = 650;

  explicit OrdersOverviewPageController(QObject* parent = nullptr);
  ~OrdersOverviewPageController() override;

  // Resets the holder's filters and range (the sort stays) and loads; joins
  // the list of orders-saved-elsewhere handlers until the page goes.
  void open(OrdersOverviewDeps deps);

  OrdersOverviewCardList* cards() const { return m_cards; }
  double cardHeight() const;
  double fontSize() const;
  int maxLines() const;
  QVariantList typeChoices() const;
  QVariantList statusChoices() const;
  QVariantList rangeChoices() const;
  bool descending() const;
  QString searchText() const;
  QString rangeLabel() const;
  bool searchShown() const { return m_searchShown; }
  FutureAction* guard() const { return m_guard; }
  Q_INVOKABLE double cardGap(double aspectRatio) const { return overviewCardGap(aspectRatio); }

  Q_INVOKABLE void tapCard(const QString& orderId);
  Q_INVOKABLE void setTypeFilter(const QString& value);
  Q_INVOKABLE void setStatusFilter(const QString& value);
  Q_INVOKABLE void toggleSort();
  Q_INVOKABLE void showSearch();
  Q_INVOKABLE void hideSearch();
  Q_INVOKABLE void openSearchDialog();
  // A pop-over choice: "custom" opens the date dialog, any other loads.
  Q_INVOKABLE void chooseRange(const QString& name);
  Q_INVOKABLE void openOnlineOrders();

  // The roads, each awaited to its end.
  QCoro::Task<> showPreviewDialog(std::string orderId);
  QCoro::Task<> handleAction(Action action, std::shared_ptr<const Order> order);
  QCoro::Task<bool> checkPermission(std::vector<StaffPermission> permissions);
  QCoro::Task<> printCheck(std::shared_ptr<const Order> order);
  QCoro::Task<> searchDialog();
  QCoro::Task<> customRange();

  static std::optional<Action> actionOf(const QString& name);

 Q_SIGNALS:
  void changed();

 private:
  void rebuild();
  void onOrderSaved(const std::string& orderId);
  void restDisplays();
  QCoro::Task<std::optional<Staff>> askMember(std::vector<StaffPermission> permissions);
  QCoro::Task<> voidOrReopen(Action action, std::shared_ptr<const Order> order);
  QCoro::Task<> tip(std::shared_ptr<const Order> order);
  std::string textOf(const std::string& key) const;
  std::string languageTag() const;
  const PosDisplaySetting* displaySetting() const;

  OrdersOverviewDeps m_deps;
  BodyDialogScope m_scope;
  FutureAction* m_guard;
  OrdersOverviewCardList* m_cards;
  OrderCardFormats m_ownFormats;
  std::string m_customLabel;  // the range control's own, lost with the search panel
  bool m_searchShown = false;
  bool m_open = false;
};

}  // namespace kelth

#pragma once

// The online-order page: the queue of the window's `OnlineOrderHolder` in
// ten status groups, the filter bar, the list sections of the chosen group
// with their cards, the preview of one order and the actions that move an
// order along its road on the local server (lock, change, release, reload).
// The page reloads on the event channel's online-order events while it is
// open, on side-bar taps and after every action the server took; it runs no
// timer.

#include <QAbstractListModel>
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
#include "core/http/http_environment.h"
#include "records/org/staff.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/online_order/online_order_rules.h"

namespace kelth {

class Dialogs;
class FutureAction;
class OnlineOrderHolder;
class OrderDetailPreview;
class OrderLookup;
class StoreData;
class Translator;
class UdpEventManager;
struct Order;

struct OnlineOrderPageDeps {
  HttpEnvironmentPtr env;
  OnlineOrderHolder* holder = nullptr;  // the window's queue
  std::shared_ptr<const StoreData> store;
  // The signed-in member; none: nobody.
  std::function<std::optional<Staff>()> signedIn;
  UdpEventManager* events = nullptr;  // none: no event reloads
  std::shared_ptr<Dialogs> dialogs;   // the busy overlay
  BodyDialogs* bodyDialogs = nullptr;
  // Starts an order's print, not awaited; none: nothing prints.
  std::function<void(std::shared_ptr<const Order>)> print;
  std::shared_ptr<const Translator> translator;
  const OrderLookup* lookup = nullptr;  // none: no line rows in the preview
  std::function<DateTime()> clock;      // none: the local clock
  // Makes the locked order the current one and opens the payment page.
  std::function<void(std::shared_ptr<Order>)> openPayment;
};

// The cards of one section: plain, or under one heading per due date.
class OnlineOrderCardList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the online-order page")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    KindRole = Qt::UserRole + 1,  // "heading" or "card"
    HeadingRole,
    OrderIdRole,
    GlyphRole,
    NameRole,
    NumberRole,
    TypeRole,
    DueRole,
    TotalRole,
    PaymentStateRole,
    QuickActionRole,
  };
  struct Row {
    bool heading = false;
    std::string headingText;
    std::string orderId;
    OnlineCardText text;
  };

  using QAbstractListModel::QAbstractListModel;
  void setRows(std::vector<Row> rows);
  const std::vector<Row>& rows() const { return m_rows; }
  int count() const { return int(m_rows.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<Row> m_rows;
};

class OnlineOrderPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  Q_MOC_INCLUDE("ui/controls/order/order_rows.h")
  // Each {group, label, count, red, marked}.
  Q_PROPERTY(QVariantList sidebarRows READ sidebarRows NOTIFY listsChanged)
  Q_PROPERTY(int statusGroup READ statusGroup NOTIFY listsChanged)
  // Each {section, title, quickMark, cards}, in page order.
  Q_PROPERTY(QVariantList sections READ sections NOTIFY listsChanged)
  // The filter bar's fixed choices, each {label, value}.
  Q_PROPERTY(QVariantList orderTypeChoices READ orderTypeChoiceList CONSTANT)
  Q_PROPERTY(QVariantList platformChoices READ platformChoiceList CONSTANT)
  Q_PROPERTY(QString keyword READ keyword NOTIFY listsChanged)
  // The preview.
  Q_PROPERTY(bool previewOpen READ previewOpen NOTIFY previewChanged)
  Q_PROPERTY(int previewGlyph READ previewGlyph NOTIFY previewChanged)
  Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY previewChanged)
  Q_PROPERTY(QString previewStatus READ previewStatus NOTIFY previewChanged)
  // Each {label, value}.
  Q_PROPERTY(QVariantList previewDetails READ previewDetails NOTIFY previewChanged)
  // Each {kind, text, filled}.
  Q_PROPERTY(QVariantList previewButtons READ previewButtonList NOTIFY previewChanged)
  // Each {label, amount, total}.
  Q_PROPERTY(QVariantList previewTotals READ previewTotalList NOTIFY previewChanged)
  Q_PROPERTY(OrderDetailPreview* previewRows READ previewRows NOTIFY previewChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit OnlineOrderPageController(QObject* parent = nullptr);
  ~OnlineOrderPageController() override;

  // Starts the first load and joins the event channel's online-order list;
  // `orderId`: the order whose preview opens after the first load.
  void open(OnlineOrderPageDeps deps, std::optional<std::string> orderId = std::nullopt);

  QVariantList sidebarRows() const;
  int statusGroup() const { return m_group; }
  QVariantList sections() const;
  static QVariantList orderTypeChoiceList();
  static QVariantList platformChoiceList();
  QString keyword() const { return QString::fromStdString(m_filters.keyword); }
  bool previewOpen() const { return m_previewed != nullptr; }
  int previewGlyph() const;
  QString previewTitle() const;
  QString previewStatus() const;
  QVariantList previewDetails() const;
  QVariantList previewButtonList() const;
  QVariantList previewTotalList() const;
  OrderDetailPreview* previewRows() const { return m_rows; }
  FutureAction* guard() const { return m_guard; }
  const std::shared_ptr<Order>& previewed() const { return m_previewed; }
  const OnlineOrderFilters& filters() const { return m_filters; }
  // The cards a section shows now (for the tests and the QML alike).
  OnlineOrderCardList* cardsOf(OnlineSection section) const { return m_cards[std::size_t(section)]; }

  // The side bar: marks the group and reloads.
  Q_INVOKABLE void selectGroup(int group);
  // The filter bar: redraws without reloading.
  Q_INVOKABLE void setOrderTypeFilter(const QString& value);
  Q_INVOKABLE void setPlatformFilter(const QString& value);
  Q_INVOKABLE void setKeyword(const QString& text);
  // A card's two touch areas in a section.
  Q_INVOKABLE void tapCard(int section, const QString& orderId);
  Q_INVOKABLE void tapQuickAction(int section, const QString& orderId);
  Q_INVOKABLE void startQuickMark();
  // The preview's buttons: an action (the accept flag matters for new
  // orders only) or the print.
  Q_INVOKABLE void previewAction(bool accept);
  Q_INVOKABLE void printPreviewed();
  // The transparent area beside the panel.
  Q_INVOKABLE void closePreview();

  QCoro::Task<void> loadOrders();
  QCoro::Task<void> orderSelected(std::string orderId);
  // `shownFor`: the status key of the order as its button was shown; an order
  // the server has moved on since is refused.
  QCoro::Task<void> handleAction(std::string orderId, bool accept, std::optional<std::string> shownFor = std::nullopt);
  // The online status an action follows ("ready" split by payment).
  static std::string actionStatusOf(const Order& order);
  QCoro::Task<void> showQuickMarkDialog();

 Q_SIGNALS:
  void listsChanged();
  void previewChanged();

 private:
  void onOnlineOrderEvent();
  void rebuild();
  void setPreviewed(std::shared_ptr<Order> order);
  QCoro::Task<bool> acceptOrder(std::string staff, std::shared_ptr<Order> order);
  QCoro::Task<bool> rejectOrder(std::string staff, std::shared_ptr<Order> order);
  QCoro::Task<bool> rescheduleOrder(std::shared_ptr<Order> order);
  QString textOf(const char* key) const;
  DateTime now() const;
  std::string staffName() const;
  const Data* storeData() const;

  OnlineOrderPageDeps m_deps;
  BodyDialogScope m_scope;  // the dialogs close with the page
  FutureAction* m_guard;
  OrderDetailPreview* m_rows = nullptr;
  std::vector<OnlineOrderCardList*> m_cards;
  std::optional<std::string> m_pendingId;
  OnlineOrderFilters m_filters;
  int m_group = 0;
  std::shared_ptr<Order> m_previewed;
  bool m_open = false;
};

}  // namespace kelth

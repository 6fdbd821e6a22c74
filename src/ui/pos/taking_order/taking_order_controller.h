#pragma once

// The order-taking page: opening creates the new order (with its due time
// and note) or locks the order it was given, while the body shows a
// spinner; then every part reads the current order. An order event "open"
// reloads the terminal's current order, any other text is ignored; the
// return-home event sends the page home. A create or lock that fails has been
// reported already: the page then leaves for its opener without an unlock
// instead of showing whatever order the holder still keeps.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "ui/controls/order/order_rows.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

class CurrentOrder;
class WebPageHost;
class Dialogs;
class MenuDetailController;
class OptionActions;
class PagePopups;
class BodyDialogs;
class ScaleLink;
class StoreData;
class I18n;
class LocalStorage;
class OrderLookup;
class OrderService;
class Translator;
class UdpEventManager;
struct Customer;
struct Holders;
struct Order;

struct TakingOrderDeps {
  // The order and its holders.
  OrderService* orders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;
  HttpEnvironmentPtr env;  // the lock of an existing order goes through a service of its own
  UdpEventManager* events = nullptr;  // none: no event handlers
  std::shared_ptr<LocalStorage> storage;
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const Translator> translator;
  I18n* i18n = nullptr;
  // The menu side; without holders and store data the page has none.
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<OptionActions> actions;
  std::shared_ptr<Dialogs> windowDialogs;
  BodyDialogs* bodyDialogs = nullptr;  // the window's host of the page's popups
  std::function<DateTime()> clock;  // local time
  std::function<std::unique_ptr<ScaleLink>()> scaleLink;
  WebPageHost* web = nullptr;  // the back-office popup's pages
  std::string backOfficeHost;  // a host (https) or an origin
};

class TakingOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's opener")
  Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
  Q_PROPERTY(bool seatPanelVisible READ seatPanelVisible NOTIFY orderChanged)
  Q_PROPERTY(QString note READ note NOTIFY orderChanged)
  Q_PROPERTY(PaymentInfoView* paymentInfo READ paymentInfo CONSTANT)
  Q_PROPERTY(QObject* menu READ menu NOTIFY menuChanged)
  Q_PROPERTY(QObject* column READ column NOTIFY columnChanged)
  Q_PROPERTY(int menuGeneration READ menuGeneration NOTIFY menuGenerationChanged)
  Q_PROPERTY(bool lineRemoved READ lineRemoved WRITE setLineRemoved NOTIFY flagsChanged)
  Q_PROPERTY(bool deleteSecond READ deleteSecond WRITE setDeleteSecond NOTIFY flagsChanged)
  Q_PROPERTY(bool deleteFirst READ deleteFirst WRITE setDeleteFirst NOTIFY flagsChanged)

 public:
  TakingOrderController(TakingOrderDeps deps, TakingOrderParams params, QObject* parent = nullptr);
  ~TakingOrderController() override;

  // Runs once; later calls answer the first one's outcome at once. True when
  // the page has its order; false after a failed create or lock (then
  // `leave` has been signalled).
  QCoro::Task<bool> start();
  // The page was built: start, nobody waiting.
  Q_INVOKABLE void open();
  bool starting() const { return m_starting; }
  bool started() const { return m_started; }

  bool seatPanelVisible() const;
  QString note() const;
  PaymentInfoView* paymentInfo() const { return m_paymentInfo; }
  // The menu side's controller, set by whoever builds it.
  QObject* menu() const { return m_menu; }
  void setMenu(QObject* menu);
  MenuDetailController* menuDetail() const;
  // The order column's parts, set by whoever builds them (the page adopts it).
  QObject* column() const { return m_column; }
  void setColumn(QObject* column);
  // The page's own popups; none without holders.
  PagePopups* pageDialogs() const { return m_dialogs; }
  int menuGeneration() const { return m_menuGeneration; }

  bool lineRemoved() const { return m_lineRemoved; }
  void setLineRemoved(bool value);
  bool deleteSecond() const { return m_deleteSecond; }
  void setDeleteSecond(bool value);
  bool deleteFirst() const { return m_deleteFirst; }
  void setDeleteFirst(bool value);

  // The event channel's handlers.
  void onUpdateOrder(const std::string& text);
  void onReturnHome();

 Q_SIGNALS:
  void startingChanged();
  void orderChanged();
  void menuChanged();
  void columnChanged();
  void menuGenerationChanged();
  void flagsChanged();
  // Back to the opener: the order could not be created or locked.
  void leave();
  // To "/main", every other route removed; the order stays locked.
  void returnHome();

 private:
  QCoro::Task<bool> run();
  std::string posMode() const;

  TakingOrderDeps m_deps;
  TakingOrderParams m_params;
  PaymentInfoView* m_paymentInfo = nullptr;
  PagePopups* m_dialogs = nullptr;
  QPointer<QObject> m_menu;
  QPointer<QObject> m_column;
  bool m_starting = false;
  bool m_started = false;
  std::optional<bool> m_outcome;
  int m_menuGeneration = 0;
  bool m_lineRemoved = false;
  bool m_deleteSecond = false;
  bool m_deleteFirst = false;
};

// The new-order request of the opener's fields (guests as decimal text, the
// customer's full name and first street, no terminal).
struct CreateOrderRequest;
CreateOrderRequest createOrderRequestFor(const TakingOrderParams& params);

}  // namespace kelth

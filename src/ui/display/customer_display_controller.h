#pragma once

// The customer-display window's page: it keeps the last message the staff POS
// sent it and shows what that message asks for. What is shown is a pure
// function of that message and of the advertising list (getPage, getBody);
// "update_settings" only stores the record it carries.
//   CustomerDisplayController c(deps);
//   c.pageStarted();                      // listens on the window's bus
//   c.onEventFromWindow("order", 0, orderJsonText);

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>

#include "records/order/order.h"
#include "records/wire/message_item.h"
#include "ui/controls/order/order_rows.h"
#include "ui/display/customer_card_flow.h"

namespace kelth {
class DialogService;
class LocalStorage;
class OrderLookup;
class TimerSource;
class StoreData;
class Translator;
class WindowMessageBus;
struct Data;
}  // namespace kelth

namespace kelth::display {

class CustomerCardPayments;

// Which page the last message shows.
enum class CustomerDisplayPage { Main, SwipeCard, CardPayment };

// The main page's body: advertising (or a blank body without pictures), or
// the order view with the pictures beside it (or an empty area).
struct CustomerDisplayBody {
  bool header = false;      // the clock header (an "order" only)
  bool orderView = false;   // preview and footer above, else advertising only
  bool adImages = false;    // the carousel stands (the list is not empty)
  std::shared_ptr<const Order> order;  // the order the message carried, if it read as one
  bool complete = false;    // a paid order: the complete view lies over the body
};

// The order a message carries: "order" and "credit_card_payment" only, and
// only when the argument is a JSON text of an order.
std::shared_ptr<const Order> messageOrder(const MessageItem& message);
CustomerDisplayPage getPage(const MessageItem& message);
CustomerDisplayBody getBody(const MessageItem& message, const QStringList& adImages);

// Text sizes of the order preview by the store's customer display type.
struct CustomerDisplaySizes {
  double heading = 14;
  double summary = 14;
  double total = 20;
  double line = 14;
};
CustomerDisplaySizes customerDisplaySizes(const Data* data);

// One row of the preview's summary box, in display order.
struct SummaryRow {
  std::string kind;  // "subtotal", "promotion", "discount", "surcharge", "serviceCharge", "tax",
                     // "deliveryFee", "gratuity", "tips", "total", "payment"
  std::string label;
  std::string amount;
};
std::vector<SummaryRow> customerDisplaySummary(const Order& order, const Translator& translator);

// The order-complete view's texts.
struct CompleteView {
  std::string title;
  std::string total;
  std::string paid;
  std::string paymentType;
  std::string change;
};
CompleteView completeView(const Order& order, const Translator& translator);

struct CustomerDisplayDeps {
  // The window's own endpoint; messages from the staff POS arrive on it.
  QPointer<WindowMessageBus> bus;
  // The settings store the staff POS shares with this window.
  std::shared_ptr<LocalStorage> storage;
  std::shared_ptr<StoreData> store;
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const Translator> translator;
  // The window's text form, which names its id.
  QString windowText;
  // Loads this window's store data; not awaited.
  std::function<QCoro::Task<bool>()> loadStoreData;
  // One developer-log line; qInfo when not given.
  std::function<void(const std::string&)> developerLog;
  // The card flow's charges and records, the window's dialog host and the
  // timers its alerts close on; none: a card payment fails with the
  // terminal layer's message.
  CustomerCardPayments* cardPayments = nullptr;
  DialogService* dialogs = nullptr;
  TimerSource* timers = nullptr;
};

class CustomerDisplayController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList adImages READ adImages WRITE setAdImages NOTIFY adImagesChanged)
  Q_PROPERTY(QString page READ pageName NOTIFY shownChanged)
  Q_PROPERTY(QString method READ method NOTIFY shownChanged)
  Q_PROPERTY(bool header READ header NOTIFY shownChanged)
  Q_PROPERTY(bool orderView READ orderView NOTIFY shownChanged)
  Q_PROPERTY(bool showAds READ showAds NOTIFY shownChanged)
  Q_PROPERTY(bool complete READ complete NOTIFY shownChanged)
  Q_PROPERTY(QString completeTitle READ completeTitle NOTIFY shownChanged)
  Q_PROPERTY(QString completeTotal READ completeTotal NOTIFY shownChanged)
  Q_PROPERTY(QString completePaid READ completePaid NOTIFY shownChanged)
  Q_PROPERTY(QString completePaymentType READ completePaymentType NOTIFY shownChanged)
  Q_PROPERTY(QString completeChange READ completeChange NOTIFY shownChanged)
  Q_PROPERTY(QVariantList summaryRows READ summaryRows NOTIFY shownChanged)
  Q_PROPERTY(kelth::OrderDetailPreview* preview READ preview NOTIFY sizesChanged)
  Q_PROPERTY(qreal headingSize READ headingSize NOTIFY sizesChanged)
  Q_PROPERTY(qreal summarySize READ summarySize NOTIFY sizesChanged)
  Q_PROPERTY(qreal totalSize READ totalSize NOTIFY sizesChanged)
  Q_PROPERTY(qreal lineSize READ lineSize NOTIFY sizesChanged)
  Q_PROPERTY(kelth::display::CustomerFacingDisplaySecondaryController* cardFlow READ cardFlow NOTIFY cardFlowChanged)

 public:
  static constexpr const char* kAnswerPrefix = "Hello from ";

  // A page loaded alone (no deps) shows advertising and hears nothing.
  explicit CustomerDisplayController(QObject* parent = nullptr);
  explicit CustomerDisplayController(CustomerDisplayDeps deps, QObject* parent = nullptr);
  ~CustomerDisplayController() override;

  // The page's start and end: the listener on the bus comes and goes with them.
  Q_INVOKABLE void pageStarted();
  Q_INVOKABLE void pageEnded();
  bool listening() const { return bool(m_listener); }
  // After the page's first frame: this window's store data, not awaited.
  void firstFrameShown();

  // "cancel" to the staff POS window; nothing comes back.
  Q_INVOKABLE void sendMessageToPOS();

  // One message; the answer every message gets.
  QString onEventFromWindow(const QString& method, int fromWindowId, const std::optional<QString>& argument);

  const MessageItem& lastMessage() const { return m_last; }
  QStringList adImages() const { return m_adImages; }
  void setAdImages(const QStringList& urls);

  QString pageName() const;
  QString method() const { return QString::fromStdString(m_last.method); }
  bool header() const { return m_body.header; }
  bool orderView() const { return m_body.orderView; }
  bool showAds() const { return m_body.adImages; }
  bool complete() const { return m_body.complete; }
  QString completeTitle() const { return QString::fromStdString(m_complete.title); }
  QString completeTotal() const { return QString::fromStdString(m_complete.total); }
  QString completePaid() const { return QString::fromStdString(m_complete.paid); }
  QString completePaymentType() const { return QString::fromStdString(m_complete.paymentType); }
  QString completeChange() const { return QString::fromStdString(m_complete.change); }
  QVariantList summaryRows() const;
  OrderDetailPreview* preview() const { return m_preview; }
  const CustomerDisplaySizes& sizes() const { return m_sizes; }
  qreal headingSize() const { return m_sizes.heading; }
  qreal summarySize() const { return m_sizes.summary; }
  qreal totalSize() const { return m_sizes.total; }
  qreal lineSize() const { return m_sizes.line; }
  // The card flow page's controller while "credit_card_payment" is shown.
  CustomerFacingDisplaySecondaryController* cardFlow() const { return m_cardFlow; }

 Q_SIGNALS:
  void adImagesChanged();
  void shownChanged();
  void sizesChanged();
  void cardFlowChanged();

 private:
  void redraw();
  void readSizes();
  void log(const std::string& line) const;
  void followCardFlow();

  CustomerDisplayDeps m_deps;
  QMetaObject::Connection m_listener;
  bool m_loadStarted = false;
  MessageItem m_last;
  QStringList m_adImages;
  CustomerDisplayBody m_body;
  CompleteView m_complete;
  std::vector<SummaryRow> m_summary;
  CustomerDisplaySizes m_sizes;
  OrderDetailPreview* m_preview = nullptr;
  QPointer<CustomerFacingDisplaySecondaryController> m_cardFlow;
};

}  // namespace kelth::display

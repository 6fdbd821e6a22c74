#pragma once

// The customer panel of a pickup or delivery order ("/customer-info"): the
// keyword and phone searches with their result tiles, the field column with
// its fills, the street input's suggestions and geocoding, the address map,
// the time due and the fee, and the order action. QML binds to it and hands
// it the user's edits; every rule is here.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/customer_info_entree.h"
#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "services/map/map_service.h"
#include "ui/pos/customer_panel/address_map_controller.h"

namespace kelth {

class BodyDialogs;
class BodyDialogScope;
class CloudService;
class CurrentOrder;
class Debouncer;
class DatePickerController;
class Dialogs;
class FutureAction;
class LocalStorage;
class OrderService;
class StoreData;
class TimePickerController;
class TimerSource;
class Translator;
class WebPage;
class WebPageHost;
struct Branch;
struct Customer;
struct Holders;
struct TakingOrderParams;

struct CustomerInfoDeps {
  HttpEnvironmentPtr env;
  std::string cloudHost;  // the back-office cloud; "": the build flavour's
  MapHosts map;
  std::string placeSuggestionKey;  // "": no suggestions are asked
  std::shared_ptr<LocalStorage> storage;
  std::shared_ptr<const StoreData> store;
  Holders* holders = nullptr;
  OrderService* orders = nullptr;
  const CurrentOrder* currentOrder = nullptr;
  std::shared_ptr<Dialogs> alerts;
  std::shared_ptr<const Translator> translator;  // the alerts' texts; none: their keys
  BodyDialogs* dialogs = nullptr;  // the scan popup's host; none: it opens nothing
  TimerSource* timers = nullptr;   // the Qt event loop when none
  std::function<QDateTime()> clock;
  WebPageHost* web = nullptr;  // none: the map shows its link as text
  // Where the panel goes: a new order, back to its opener with the
  // customer, the customer's order history.
  std::function<void(const TakingOrderParams&)> openTakingOrder;
  std::function<void(std::shared_ptr<Customer>)> close;
  std::function<void(std::shared_ptr<Customer>)> openOrderHistory;
};

class CustomerInfoController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool createNewOrder READ createNewOrder CONSTANT)
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  Q_PROPERTY(QVariantMap fields READ fields NOTIFY fieldsChanged)
  Q_PROPERTY(bool delivery READ delivery NOTIFY fieldsChanged)
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
  Q_PROPERTY(QString keyword READ keyword NOTIFY keywordChanged)
  Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
  Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY suggestionsChanged)
  Q_PROPERTY(bool suggestionsShown READ suggestionsShown NOTIFY suggestionsChanged)
  Q_PROPERTY(bool mapOpen READ mapOpen NOTIFY mapChanged)
  Q_PROPERTY(bool mapLoading READ mapLoading NOTIFY mapChanged)
  Q_PROPERTY(bool mapHasPosition READ mapHasPosition NOTIFY mapChanged)
  Q_PROPERTY(QString mapUrl READ mapUrl NOTIFY mapChanged)
  Q_PROPERTY(QString travelMode READ travelMode NOTIFY mapChanged)
  Q_PROPERTY(QObject* mapPage READ mapPage NOTIFY mapChanged)
  Q_PROPERTY(QUrl mapView READ mapView NOTIFY mapChanged)
  Q_PROPERTY(AddressMapController* map READ map CONSTANT)
  Q_PROPERTY(bool timeDueReady READ timeDueReady NOTIFY timeDueChanged)
  Q_PROPERTY(QString dueDateText READ dueDateText NOTIFY timeDueChanged)
  Q_PROPERTY(bool timeOfDaySet READ timeOfDaySet NOTIFY timeDueChanged)
  Q_PROPERTY(QString prepText READ prepText NOTIFY timeDueChanged)
  Q_PROPERTY(QObject* datePicker READ datePickerObject CONSTANT)
  Q_PROPERTY(QObject* timePicker READ timePickerObject CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  CustomerInfoController(CustomerInfoDeps deps, CustomerInfoEntree entree, bool createNewOrder,
                         std::shared_ptr<const Customer> initial, QObject* parent = nullptr);
  // An inert panel (what QML makes without a route).
  explicit CustomerInfoController(QObject* parent = nullptr);
  ~CustomerInfoController() override;

  static constexpr int kPhoneSearchMs = 1000;
  static constexpr int kKeywordSearchMs = 300;
  static constexpr int kSuggestionMs = 300;
  static constexpr int kTapOutsideMs = 300;
  static constexpr int kAddressCheckMs = 500;

  // The panel's start: the selection, the map reset, the phone-holder
  // search, the fields and the time due. Runs once.
  QCoro::Task<void> init();

  bool createNewOrder() const { return m_createNewOrder; }
  CustomerInfoEntree entree() const { return m_entree; }
  bool ready() const { return m_ready; }
  QVariantMap fields() const;
  QString field(const QString& name) const;
  bool delivery() const { return m_delivery; }
  bool hasSelection() const { return m_selected != nullptr; }
  const std::shared_ptr<Customer>& selected() const { return m_selected; }
  void select(std::shared_ptr<Customer> customer);
  QString keyword() const { return m_keyword; }
  QVariantList results() const;
  const std::vector<std::shared_ptr<Customer>>& resultList() const { return m_results; }
  QVariantList suggestions() const;
  bool suggestionsShown() const { return m_suggestionsShown && !m_suggestions.empty(); }
  double latitude() const { return m_lat; }
  double longitude() const { return m_lng; }
  const std::optional<DateTime>& dueTime() const { return m_dueTime; }
  const std::optional<std::int64_t>& prepMinutes() const { return m_prepMinutes; }

  bool mapOpen() const;
  bool mapLoading() const;
  bool mapHasPosition() const;
  QString mapUrl() const;
  QString travelMode() const;
  QObject* mapPage() const;
  QUrl mapView() const;
  AddressMapController* map() const { return m_map; }

  bool timeDueReady() const { return m_timeDueReady; }
  QString dueDateText() const;
  bool timeOfDaySet() const { return m_timeOfDay.has_value(); }
  QString prepText() const { return m_prepText; }
  QObject* datePickerObject() const;
  QObject* timePickerObject() const;
  FutureAction* guard() const { return m_guard; }

  // A user's edit of a field, through that field's input rules; answers the
  // text the field shows then.
  Q_INVOKABLE QString editField(const QString& name, const QString& text);
  Q_INVOKABLE void editKeyword(const QString& text);
  Q_INVOKABLE void clearKeyword();
  Q_INVOKABLE void selectResult(int index);
  Q_INVOKABLE void newCustomer();
  Q_INVOKABLE void setDelivery(bool on);
  Q_INVOKABLE void chooseSuggestion(int index);
  Q_INVOKABLE void tapOutside();
  Q_INVOKABLE void openMap();
  Q_INVOKABLE void setTravelMode(const QString& mode);
  Q_INVOKABLE void cancelMap();
  Q_INVOKABLE void pickDay(const QDate& day);
  Q_INVOKABLE void pickTime(int hour, int minute);
  Q_INVOKABLE void editPrepMinutes(const QString& text);
  Q_INVOKABLE void order();
  Q_INVOKABLE void orderHistory();
  Q_INVOKABLE void openScan();

  // How the panel hands its customer back (the route's result); replaces
  // the deps' `close`.
  void setCloser(std::function<void(std::shared_ptr<Customer>)> close) { m_deps.close = std::move(close); }

  // The operations behind them, awaitable by tests.
  QCoro::Task<void> searchCustomers(QString text);
  QCoro::Task<void> searchPhoneHolder();
  QCoro::Task<void> fetchSuggestions(QString text);
  QCoro::Task<std::optional<std::vector<GeocodingResult>>> getGeocodingResult();
  QCoro::Task<void> updatePosition();
  QCoro::Task<void> onOpenMap();
  QCoro::Task<void> orderOnClicked();
  QCoro::Task<void> scanCard();
  void onTimeChanged(int hour, int minute);
  void onPrepMinutesChanged(const QString& text);
  // The map link of the holder's value.
  std::string googleMapUrl() const;
  // The fee field as the order takes it: a plain number.
  std::string feeForOrder() const;

 Q_SIGNALS:
  void readyChanged();
  void fieldsChanged();
  void selectionChanged();
  void keywordChanged();
  void resultsChanged();
  void suggestionsChanged();
  void mapChanged();
  void timeDueChanged();

 private:
  std::string& text(const QString& name);
  const std::string& text(const QString& name) const;
  void setText(const QString& name, std::string value);
  void fill();
  std::string defaultFee() const;
  std::optional<Branch> branch() const;
  CloudService cloud() const;
  MapService maps() const;
  void checkAddress();
  QCoro::Task<void> initTimeDue();

  CustomerInfoDeps m_deps;
  CustomerInfoEntree m_entree;
  bool m_createNewOrder;
  std::shared_ptr<const Customer> m_initial;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<Debouncer> m_debouncer;
  std::unique_ptr<BodyDialogScope> m_dialogs;
  FutureAction* m_guard = nullptr;
  bool m_started = false;
  bool m_ready = false;

  std::shared_ptr<Customer> m_selected;
  std::map<QString, std::string> m_texts;
  bool m_delivery = false;
  long long m_feeCents = 0;
  double m_lat = 0.0;
  double m_lng = 0.0;
  QString m_keyword;
  std::vector<std::shared_ptr<Customer>> m_results;
  quint64 m_searchSerial = 0;
  std::vector<PlaceSuggestion> m_suggestions;
  bool m_suggestionsShown = false;
  std::string m_lastChecked;
  bool m_checkedOnce = false;

  AddressMapController* m_map = nullptr;

  bool m_timeDueReady = false;
  std::optional<DateTime> m_dueTime;
  std::optional<std::int64_t> m_prepMinutes;
  QDateTime m_chosenDate;
  std::optional<std::pair<int, int>> m_timeOfDay;
  QString m_prepText;
  DatePickerController* m_datePicker = nullptr;
  TimePickerController* m_timePicker = nullptr;
};

}  // namespace kelth

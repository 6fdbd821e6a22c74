#pragma once

// The house-account card order ("/card-order-house-account"): the account
// found by its number (the number dialog asks again until an account is
// found or it is left), its details and the payoff, which makes a house-
// account card order on the local server and opens the card-order payment
// page; and the account's transactions of the last 90 days or of one day.

#include <QDateTime>
#include <QObject>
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
#include "records/customer/house_account.h"

namespace kelth {

class CardOrderService;
class CloudService;
class DatePickerController;
class DialogService;
class FutureAction;
class TimerSource;
class Translator;
struct CardOrder;

// The page's dialogs; tests script them.
class HouseAccountOrderDialogs {
 public:
  virtual ~HouseAccountOrderDialogs() = default;
  // The number dialog (a tap beside it does not close it): the text
  // confirmed, none for "Cancel".
  virtual QCoro::Task<std::optional<QString>> askAccount(QString title, QString message) = 0;
  // The amount keypad: the amount confirmed, none when closed.
  virtual QCoro::Task<std::optional<double>> askAmount(QString title) = 0;
  // Says the look-up found no account; ends when staff close it.
  virtual QCoro::Task<void> notFound(QString text) = 0;
  // The busy overlay over a black mask.
  virtual void showBusy() = 0;
  virtual void hideBusy() = 0;
};

// On the window's dialog host; what it opened closes with it.
std::shared_ptr<HouseAccountOrderDialogs> windowHouseAccountOrderDialogs(DialogService* window);

struct HouseAccountOrderDeps {
  HttpEnvironmentPtr env;
  std::string cloudHost;  // "": the build flavour's
  CardOrderService* cards = nullptr;
  std::string staffName;  // the signed-in member's nick name
  std::shared_ptr<HouseAccountOrderDialogs> dialogs;
  std::shared_ptr<const Translator> translator;  // none: the keys
  TimerSource* timers = nullptr;                 // the Qt event loop when none
  std::function<DateTime()> clock;               // local time; the system's when none
  // Closes the page (back to where it came from).
  std::function<void()> leave;
  // "/card-order-payment" with the card order; the page leaves the route log.
  std::function<void(std::shared_ptr<CardOrder>)> openPayment;

  CloudService cloud() const;
  std::string tr(const std::string& key) const;
  DateTime now() const;
};

class CardOrderHouseAccountDetailsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the house-account page")
  Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY accountChanged)
  // Each {label, value}; the values "" without an account.
  Q_PROPERTY(QString accountNumber READ accountNumber NOTIFY accountChanged)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY accountChanged)

 public:
  CardOrderHouseAccountDetailsController(const HouseAccountOrderDeps& deps, std::optional<HouseAccountDTO> account,
                                         std::function<void(const HouseAccountDTO&)> chosen, QObject* parent = nullptr);

  bool hasAccount() const { return m_account.has_value(); }
  const std::optional<HouseAccountDTO>& account() const { return m_account; }
  QString accountNumber() const;
  QVariantList rows() const;

  // After the first frame: asks for an account when there is none.
  void initState();
  Q_INVOKABLE void onChangeAccount();
  Q_INVOKABLE void onPayoff();
  QCoro::Task<void> changeHouseAccount();
  void setHouseAccount(HouseAccountDTO account);
  QCoro::Task<void> payoff_Click();

 Q_SIGNALS:
  void accountChanged();

 private:
  const HouseAccountOrderDeps& m_deps;
  std::optional<HouseAccountDTO> m_account;
  std::function<void(const HouseAccountDTO&)> m_chosen;
  FutureAction* m_guard = nullptr;
};

class CardOrderHouseAccountHistoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the house-account page")
  Q_MOC_INCLUDE("ui/controls/picker_controllers.h")
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(DatePickerController* picker READ picker CONSTANT)

 public:
  static constexpr int kDaysBack = 90;
  CardOrderHouseAccountHistoryController(const HouseAccountOrderDeps& deps, std::string customerId,
                                         QObject* parent = nullptr);

  QVariantList rows() const;
  const std::vector<std::vector<QString>>& table() const { return m_rows; }
  DatePickerController* picker() const { return m_picker; }
  const std::optional<QDate>& day() const { return m_day; }

  static QString typeLabel(std::int64_t transactionType);
  static std::vector<QString> generateHistoryDataRow(const HouseAccountHistory& h);
  // Newest first; those without a time last.
  static void sortNewestFirst(std::vector<HouseAccountHistory>& list);

  void initState();
  QCoro::Task<void> loadHistory();
  void dateChanged(const QDateTime& day);

 Q_SIGNALS:
  void rowsChanged();

 private:
  const HouseAccountOrderDeps& m_deps;
  std::string m_customerId;
  DatePickerController* m_picker = nullptr;
  std::optional<QDate> m_day;
  std::vector<std::vector<QString>> m_rows;
  quint64 m_serial = 0;
};

class CardOrderPageHouseAccountController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(int tab READ tab NOTIFY bodyChanged)
  Q_PROPERTY(bool showHistory READ showHistory NOTIFY bodyChanged)
  Q_PROPERTY(CardOrderHouseAccountDetailsController* details READ details NOTIFY bodyChanged)
  Q_PROPERTY(CardOrderHouseAccountHistoryController* history READ history NOTIFY bodyChanged)

 public:
  explicit CardOrderPageHouseAccountController(HouseAccountOrderDeps deps, QObject* parent = nullptr);
  ~CardOrderPageHouseAccountController() override;

  // The details panel; it asks for an account after the first frame.
  void open();

  int tab() const { return m_historyFlag ? 1 : 0; }
  bool showHistory() const { return m_history != nullptr; }
  CardOrderHouseAccountDetailsController* details() const { return m_details; }
  CardOrderHouseAccountHistoryController* history() const { return m_history; }
  const std::optional<HouseAccountDTO>& account() const { return m_account; }
  const HouseAccountOrderDeps& deps() const { return m_deps; }

  // 0 the account summary, 1 the history.
  Q_INVOKABLE void chooseTab(int tab);

 Q_SIGNALS:
  void bodyChanged();

 private:
  void buildDetails();

  HouseAccountOrderDeps m_deps;
  std::optional<HouseAccountDTO> m_account;
  bool m_historyFlag = false;
  CardOrderHouseAccountDetailsController* m_details = nullptr;
  CardOrderHouseAccountHistoryController* m_history = nullptr;
};

}  // namespace kelth

#pragma once

// What the customer page's controllers share: the window's services, the
// page's dialogs (a port the tests script) and the edits waiting for their
// debounce, which Save applies first and another customer drops.

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "services/map/map_service.h"

namespace kelth {

class CloudService;
class CustomerBlockDialogs;
class CustomerScanPopupController;
class Debouncer;
class Dialogs;
class DialogService;
class LocalStorage;
class StoreData;
class TimerSource;
class Translator;
class WebPageHost;
struct Customer;
struct Holders;

// The page's dialogs: the window's alerts, the number popup and the card
// scan popup on a host of the page's own.
class CustomerPageDialogs {
 public:
  virtual ~CustomerPageDialogs() = default;
  virtual void infoAlert(const std::string& text) = 0;
  // `closed` runs once staff closed it.
  virtual void successAlert(const std::string& text, std::function<void()> closed) = 0;
  // The entry of the number popup (a tap beside it does not close it); none
  // when it went without one.
  virtual QCoro::Task<std::optional<QVariant>> numberInput(QString title, QString type, QString initial) = 0;
  // The scan popup until it closes (a tap beside it closes it).
  virtual QCoro::Task<void> scan(CustomerScanPopupController& popup) = 0;
  // A yes-or-no question; none when it went unanswered.
  virtual QCoro::Task<std::optional<bool>> confirm(std::string text) = 0;
};

// Over the window's dialog host; what it opened closes with it.
std::shared_ptr<CustomerPageDialogs> windowCustomerPageDialogs(DialogService* window);

struct CustomerPageDeps {
  HttpEnvironmentPtr env;
  std::string cloudHost;  // the back-office cloud; "": the build flavour's
  MapHosts map;
  std::shared_ptr<LocalStorage> storage;
  std::shared_ptr<const StoreData> store;
  Holders* holders = nullptr;
  std::shared_ptr<CustomerPageDialogs> dialogs;
  std::shared_ptr<const Translator> translator;  // none: the keys
  TimerSource* timers = nullptr;                 // the Qt event loop when none
  std::function<std::int64_t()> nowMicros;       // the system clock when none
  WebPageHost* web = nullptr;                    // none: the map shows its link as text
  // The membership and house-account blocks' questions and gate; none: their
  // actions stop before any dialog.
  std::shared_ptr<CustomerBlockDialogs> blockDialogs;
  // "/card-order-membership" with the customer's id; none: nowhere.
  std::function<void(std::string customerId)> openMembership;

  CloudService cloud() const;
  std::string tr(const std::string& key) const;
};

// Edits waiting for their debounce, by key: each runs once quiet, or at
// once by `flush`, or never after `drop`.
class PendingEdits {
 public:
  explicit PendingEdits(Debouncer& debouncer) : m_debouncer(debouncer) {}
  void schedule(const QString& key, std::chrono::milliseconds quiet, std::function<void()> edit);
  bool isPending(const QString& key) const { return m_edits.count(key) != 0; }
  // Runs the pending edits now, in key order; edits they schedule wait.
  void flush();
  void drop();

 private:
  void run(const QString& key);
  Debouncer& m_debouncer;
  std::map<QString, std::function<void()>> m_edits;
};

}  // namespace kelth

#pragma once

// The house-account block of the customer form: whether the form's customer
// has an account (fetched again whenever the pair customer id and account
// switch changes; only the newest fetch's answer is kept), opening one (saved
// at once; the switch goes on only when the cloud accepted the save), and the
// credit limit, billing day and account number edited on the form, each
// behind its own right through the passcode gate.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "records/org/staff_permission.h"
#include "ui/pos/customer_page/customer_page_deps.h"

namespace kelth {

class CustomerFormController;
class FutureAction;

class CustomerHouseAccountBlock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the customer form")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
  Q_PROPERTY(bool switchOn READ switchOn NOTIFY changed)
  Q_PROPERTY(QString balance READ balance NOTIFY changed)
  Q_PROPERTY(QString creditLimit READ creditLimit NOTIFY changed)
  Q_PROPERTY(QString accountNumber READ accountNumber NOTIFY changed)
  // The index into billingDays of the day shown, -1 for none.
  Q_PROPERTY(int billingIndex READ billingIndex NOTIFY changed)
  Q_PROPERTY(QStringList billingDays READ billingDays CONSTANT)

 public:
  static constexpr int kLastBillingDay = 21;

  CustomerHouseAccountBlock(const CustomerPageDeps& deps, CustomerFormController& form, QObject* parent = nullptr);
  ~CustomerHouseAccountBlock() override;

  bool loading() const { return m_loading; }
  bool hasAccount() const { return !m_loading && m_hasAccount; }
  bool switchOn() const { return m_switch; }
  QString balance() const;
  QString creditLimit() const;
  double shownCreditLimit() const { return m_shownCreditLimit; }
  QString accountNumber() const;
  int billingIndex() const;
  QStringList billingDays() const;

  // The label of day n (1 to 21); "" otherwise.
  static std::string dayLabel(std::int64_t day);
  // The day the drop-down shows for a stored day: 0 shows the 1st, none and
  // days past the 21st show none.
  static std::optional<std::int64_t> shownDay(std::optional<std::int64_t> stored);

  // The form's customer changed: a new fetch when the pair changed.
  void refresh();

  Q_INVOKABLE void onToggle();
  Q_INVOKABLE void onEditCreditLimit();
  Q_INVOKABLE void onBillingDateChange(int day);
  Q_INVOKABLE void onEditAccountNumber();

  QCoro::Task<void> openAccount();
  QCoro::Task<void> editCreditLimit();
  QCoro::Task<void> changeBillingDate(int day);
  QCoro::Task<void> editAccountNumber();

 Q_SIGNALS:
  void changed();

 private:
  QCoro::Task<void> fetch(std::string customerId, quint64 serial);
  // The guard: whether a member holding the right let the action go on.
  QCoro::Task<bool> checkPermission(StaffPermission permission);
  void setSwitch(bool on);
  std::string customerId() const;

  const CustomerPageDeps& m_deps;
  CustomerFormController& m_form;
  FutureAction* m_guard = nullptr;
  std::optional<std::pair<std::string, bool>> m_key;
  std::optional<std::string> m_creditLimitFor;  // the customer id the shown limit belongs to
  double m_shownCreditLimit = 0.0;
  bool m_hasAccount = false;
  bool m_switch = false;
  bool m_loading = false;
  quint64 m_serial = 0;
};

}  // namespace kelth

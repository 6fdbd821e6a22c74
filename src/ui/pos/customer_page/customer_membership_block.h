#pragma once

// The membership block of the customer form: the member record of the form's
// customer (fetched again whenever the pair customer id and enrolment switch
// changes; only the newest fetch's answer is kept), enrolment after a
// question, the member rows, the member-card dialog that sets the number on
// the form only, and the road to the membership card order, which needs the
// signed-in member's reload right.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>
#include <utility>

#include "records/wire/reward_customer_info.h"
#include "ui/pos/customer_page/customer_page_deps.h"

namespace kelth {

class CustomerFormController;
class FutureAction;

// The member-card dialog: one line that starts empty; Confirm hands the text
// on as typed, 300 ms after the last press.
class UpdateMemberCardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the membership block")
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  static constexpr int kConfirmMs = 300;
  explicit UpdateMemberCardController(Debouncer& debouncer, QObject* parent = nullptr);
  ~UpdateMemberCardController() override;

  QString text() const { return m_text; }
  void setText(const QString& text);
  Q_INVOKABLE void clear() { setText({}); }
  Q_INVOKABLE void onUpdateCardNumber();

 Q_SIGNALS:
  void textChanged();
  void finished(const QString& number);

 private:
  Debouncer& m_debouncer;
  QString m_text;
};

class CustomerMembershipBlock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the customer form")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool member READ member NOTIFY changed)
  Q_PROPERTY(bool switchOn READ switchOn NOTIFY changed)
  Q_PROPERTY(QString level READ level NOTIFY changed)
  Q_PROPERTY(QString balance READ balance NOTIFY changed)
  Q_PROPERTY(QString points READ points NOTIFY changed)
  Q_PROPERTY(QString card READ card NOTIFY changed)

 public:
  static constexpr int kTapMs = 200;
  static constexpr const char* kSaved = "Save";

  CustomerMembershipBlock(const CustomerPageDeps& deps, Debouncer& debouncer, CustomerFormController& form,
                          QObject* parent = nullptr);
  ~CustomerMembershipBlock() override;

  bool loading() const { return m_loading; }
  bool member() const { return !m_loading && m_info.has_value(); }
  bool switchOn() const { return m_switch; }
  QString level() const;
  QString balance() const;
  QString points() const;
  QString card() const;
  const std::optional<RewardCustomerInfo>& info() const { return m_info; }

  // "****" and the last four characters; the whole number when shorter; ""
  // for none.
  static std::string maskCard(const std::optional<std::string>& number);

  // The form's customer changed: a new fetch when the pair changed.
  void refresh();

  Q_INVOKABLE void onToggle();
  Q_INVOKABLE void onReload();
  Q_INVOKABLE void onEditMemberCard();

  QCoro::Task<void> enrol();
  QCoro::Task<void> reload();
  QCoro::Task<void> editMemberCard();

 Q_SIGNALS:
  void changed();

 private:
  QCoro::Task<void> fetch(std::string customerId, quint64 serial);
  void setSwitch(bool on);
  std::string customerId() const;

  const CustomerPageDeps& m_deps;
  Debouncer& m_debouncer;
  CustomerFormController& m_form;
  FutureAction* m_guard = nullptr;
  std::optional<std::pair<std::string, bool>> m_key;
  std::optional<RewardCustomerInfo> m_info;
  bool m_switch = false;
  bool m_loading = false;
  quint64 m_serial = 0;
};

}  // namespace kelth

#pragma once

// The table-side member page (`MemberJoinCreate`), a page object pushed with
// an order type before the menu: the guest joins the rewards, signs in by
// phone number or skips, and the order of that type is created (with the
// member as its customer when there is one) before "/menu". The form is
// checked only on the main button; the phone is checked against the cloud
// as it is typed, so that a join with a member's phone is refused.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "services/order/self_order_start.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/tablet/tablet_routes.h"

namespace kelth::tablet {

class TabletShell;

class MemberJoinCreateController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletMemberJoinController)
  QML_UNCREATABLE("made by its pusher")
  Q_PROPERTY(QString orderType READ orderType CONSTANT)
  Q_PROPERTY(bool signIn READ signInMode NOTIFY changed)
  Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY changed)
  Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY changed)
  Q_PROPERTY(QString phone READ phone NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  Q_PROPERTY(QString firstNameError READ firstNameError NOTIFY changed)
  Q_PROPERTY(QString lastNameError READ lastNameError NOTIFY changed)
  Q_PROPERTY(QString phoneError READ phoneError NOTIFY changed)
  Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
  Q_PROPERTY(QString subtitleKey READ subtitleKey NOTIFY changed)
  Q_PROPERTY(QString actionKey READ actionKey NOTIFY changed)
  Q_PROPERTY(QString modeKey READ modeKey NOTIFY changed)
  Q_PROPERTY(kelth::FutureAction* guard READ guard CONSTANT)

 public:
  enum Field { FirstName, LastName, Phone, Email };
  static constexpr std::chrono::milliseconds kPhoneVerify{500};
  static constexpr const char* kNotFound = "Phone number not found";

  MemberJoinCreateController(TabletShell& shell, QString orderType, QObject* parent = nullptr);
  ~MemberJoinCreateController() override;

  // The page object of "/member-join" (or pushed without a name).
  static TabletPage page(TabletShell& shell, const QString& orderType);

  QString orderType() const { return m_orderType; }
  bool signInMode() const { return m_signIn; }
  QString firstName() const { return m_first; }
  QString lastName() const { return m_last; }
  QString phone() const { return m_phone; }
  QString email() const { return m_email; }
  void setFirstName(const QString& v);
  void setLastName(const QString& v);
  void setEmail(const QString& v);
  // The field's text as typed: laid into the mask, then checked live.
  Q_INVOKABLE void typePhone(const QString& typed);
  QString firstNameError() const { return m_errors[FirstName]; }
  QString lastNameError() const { return m_errors[LastName]; }
  QString phoneError() const { return m_errors[Phone]; }
  QString emailError() const { return m_errors[Email]; }
  QString titleKey() const;
  QString subtitleKey() const;
  QString actionKey() const;
  QString modeKey() const;
  FutureAction* guard() { return &m_guard; }
  // The live check's answer: none until one came back.
  std::optional<bool> phoneExists() const { return m_phoneExists; }

  // Join or sign in, by the mode; refused while an action runs.
  Q_INVOKABLE bool mainTap();
  Q_INVOKABLE void modeTap();
  Q_INVOKABLE bool skipTap();
  Q_INVOKABLE void homeTap();
  // The system back: refused (false, nothing done).
  Q_INVOKABLE bool back() { return false; }

  QCoro::Task<> join();
  QCoro::Task<> signIn();
  QCoro::Task<> skip();

 Q_SIGNALS:
  void changed();

 private:
  bool validate();
  void verifyPhone();
  QCoro::Task<> checkPhone(std::string digits);
  // Creates the order and opens "/menu"; false when the order was not made.
  QCoro::Task<bool> createOrderAndGo(SelfOrderGuest guest);
  void toast(const QString& text);
  void log(std::string line);
  std::string host() const;
  std::string digits() const;

  QPointer<TabletShell> m_shell;
  QString m_orderType;
  bool m_signIn = false;
  QString m_first, m_last, m_phone, m_email;
  QString m_errors[4];
  std::optional<bool> m_phoneExists;
  std::unique_ptr<Debouncer> m_debouncer;
  FutureAction m_guard;
};

}  // namespace kelth::tablet

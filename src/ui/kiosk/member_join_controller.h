#pragma once

// The kiosk's member screen ("/member-join"): a guest signs up, signs in by
// phone number or skips, and a new order of the page's type is created (with
// the customer when one signed in or up) before the menu. The sign-in lookup
// and the sign-up go to the cloud on a client of their own, without the
// failure interceptor: their failures close the busy overlay and show one
// notice here.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "services/order/self_order_start.h"
#include "ui/controls/future_action.h"

namespace kelth {

class Debouncer;
class KioskShell;

class MemberJoinController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the screen's pusher")
  Q_PROPERTY(QString orderType READ orderType CONSTANT)
  Q_PROPERTY(bool signUpMode READ signUpMode NOTIFY changed)
  Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY changed)
  Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY changed)
  Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  Q_PROPERTY(int activeField READ activeField NOTIFY changed)
  Q_PROPERTY(bool inputOpen READ inputOpen NOTIFY changed)
  Q_PROPERTY(bool phoneActive READ phoneActive NOTIFY changed)
  Q_PROPERTY(bool showNumberPad READ showNumberPad NOTIFY changed)
  Q_PROPERTY(bool showKeyboard READ showKeyboard NOTIFY changed)
  Q_PROPERTY(QString firstNameError READ firstNameError NOTIFY changed)
  Q_PROPERTY(QString lastNameError READ lastNameError NOTIFY changed)
  Q_PROPERTY(QString phoneError READ phoneError NOTIFY changed)
  Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
  Q_PROPERTY(QString subtitleKey READ subtitleKey NOTIFY changed)
  Q_PROPERTY(QString toggleKey READ toggleKey NOTIFY changed)
  Q_PROPERTY(QString actionKey READ actionKey NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  enum Field { FirstName, LastName, Phone, Email };
  Q_ENUM(Field)

  static constexpr int kConfirmQuietMs = 200;
  static constexpr const char* kNotFound = "Phone number not found";
  static constexpr const char* kUnreachableKey = "kiosk.memberJoinCreate.serviceUnreachable";
  static constexpr const char* kRequiredKey = "kiosk.memberJoinCreate.reuiredField";
  static constexpr const char* kExistedKey = "kiosk.memberJoinCreate.phoneNumberExisted";
  static constexpr const char* kEmailKey = "kiosk.textEmail.validateYourEmail";

  // `cloudHost`: the cloud of both requests (empty: the build flavour's).
  MemberJoinController(KioskShell& shell, QString orderType, std::string cloudHost = {}, QObject* parent = nullptr);
  ~MemberJoinController() override;

  QString orderType() const { return m_orderType; }
  bool signUpMode() const { return m_signUp; }
  QString firstName() const { return m_first; }
  QString lastName() const { return m_last; }
  QString phone() const { return m_phone; }
  QString email() const { return m_email; }
  void setFirstName(const QString& v);
  void setLastName(const QString& v);
  // As it stands: the number pad and the formatter hand over finished text.
  void setPhone(const QString& v);
  void setEmail(const QString& v);
  int activeField() const { return m_active; }
  bool inputOpen() const { return m_inputOpen; }
  bool phoneActive() const { return m_phoneActive; }
  bool showNumberPad() const { return m_inputOpen && (!m_signUp || m_phoneActive); }
  bool showKeyboard() const { return m_inputOpen && m_signUp && !m_phoneActive; }
  QString firstNameError() const { return m_errors[FirstName]; }
  QString lastNameError() const { return m_errors[LastName]; }
  QString phoneError() const { return m_errors[Phone]; }
  QString emailError() const { return m_errors[Email]; }
  QString titleKey() const;
  QString subtitleKey() const;
  QString toggleKey() const;
  QString actionKey() const;
  FutureAction* guard() { return &m_guard; }
  std::optional<bool> phoneExists() const { return m_phoneExists; }

  // Text typed on a physical keyboard into the phone field: digits, "-" and
  // "," pass the filter, then the "xxx-xxx-xxxx" mask shapes it.
  static QString formatTypedPhone(const QString& typed);
  Q_INVOKABLE void typePhone(const QString& typed) { setPhone(formatTypedPhone(typed)); }
  // The whole text matches the e-mail pattern (an empty text is not checked here).
  static bool emailMatches(const QString& email);
  // The number pad's key: a digit appends, backspace removes the last character.
  Q_INVOKABLE void numberClick(const QVariantMap& key);

  Q_INVOKABLE void inputOnTap(int field);
  Q_INVOKABLE void alreadyMemberClick();
  // The action of the mode at the moment it runs, once the taps are quiet
  // for 200 ms; refused while the last one still runs.
  Q_INVOKABLE void actionClick();
  Q_INVOKABLE bool skipClick();
  Q_INVOKABLE void backClick();

  QCoro::Task<> signIn();
  QCoro::Task<> signUp();
  QCoro::Task<> skip();

 Q_SIGNALS:
  void changed();

 private:
  bool validate();
  void showToast(const QString& text);
  void showNotice();
  void log(std::string line);
  // Creates the order and opens "/menu"; false when the creation failed.
  QCoro::Task<bool> createOrderAndGo(SelfOrderGuest guest);
  std::string host() const;
  std::string strippedPhone() const;

  QPointer<KioskShell> m_shell;
  QString m_orderType;
  std::string m_cloudHost;
  bool m_signUp = true;
  QString m_first, m_last, m_phone, m_email;
  int m_active = FirstName;
  bool m_inputOpen = false;
  bool m_phoneActive = false;
  std::optional<bool> m_phoneExists;
  QString m_errors[4];
  std::unique_ptr<Debouncer> m_debouncer;
  FutureAction m_guard;
};

}  // namespace kelth

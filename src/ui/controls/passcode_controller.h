#pragma once

// The passcode control (PasscodeWidget) and the table-side passcode page.
// The typed PIN lives only in the field: it is never logged and QML sees it
// only as dots.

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

#include "ui/controls/number_keys.h"

namespace kelth {

class Dialogs;
class StaffService;
class Translator;

// Obscured form of an entry: one dot per character.
QString passcodeDots(const NumberEntryField& field);

// PasscodeWidget: digits without a length limit, backspace, and Enter. With
// popOnEnter Enter hands the text to the dialog that holds the control
// (entered); without it Enter signs the member in: signedIn on success (the
// owner replaces the route stack with "/main"), else the translated
// "noPermission" toast and a cleared field. An empty entry signs nobody in.
class PasscodeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool popOnEnter READ popOnEnter WRITE setPopOnEnter NOTIFY popOnEnterChanged)
  Q_PROPERTY(QString dots READ dots NOTIFY entryChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)

 public:
  explicit PasscodeController(QObject* parent = nullptr);

  // The sign-in of the handheld's page; without it Enter signs nobody in.
  void bindSignIn(StaffService* staff, std::shared_ptr<Dialogs> dialogs, std::shared_ptr<const Translator> translator);

  bool popOnEnter() const { return m_popOnEnter; }
  void setPopOnEnter(bool pop);
  QString dots() const { return passcodeDots(m_field); }
  bool busy() const { return m_busy; }
  QVariantList rows() const;
  int length() const { return static_cast<int>(m_field.entry().digitText().size()); }

  Q_INVOKABLE void press(const QVariantMap& key);
  Q_INVOKABLE void enter();
  // The same, awaitable; ends when the sign-in has answered.
  QCoro::Task<void> enterAndWait();

 Q_SIGNALS:
  void popOnEnterChanged();
  void entryChanged();
  void busyChanged();
  // popOnEnter: close the enclosing dialog with this text (maybe empty).
  void entered(const QString& text);
  void signedIn();

 private:
  void setBusy(bool busy);
  NumberEntryField m_field{NumberEntry::digits()};
  bool m_popOnEnter = false;
  bool m_busy = false;
  QPointer<StaffService> m_staff;
  std::shared_ptr<Dialogs> m_dialogs;
  std::shared_ptr<const Translator> m_translator;
};

// PasscodePage: at most four digits; the enter key hands the field to the
// opener (onEnter), which reads it and may clear it; the back symbol closes
// the page without a result. The page never closes itself.
class PasscodePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString dots READ dots NOTIFY entryChanged)
  Q_PROPERTY(NumberEntryField* field READ field CONSTANT)
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)

 public:
  static constexpr int kMaxDigits = 4;
  explicit PasscodePageController(QObject* parent = nullptr);

  // The title when none is set: the translation of "passcode".
  void setDefaultTitle(QString title);
  QString title() const { return m_title.isEmpty() ? m_defaultTitle : m_title; }
  void setTitle(const QString& title);
  QString dots() const { return passcodeDots(m_field); }
  NumberEntryField* field() { return &m_field; }
  QVariantList rows() const;
  void setOnEnter(std::function<void(NumberEntryField&)> onEnter) { m_onEnter = std::move(onEnter); }

  Q_INVOKABLE void press(const QVariantMap& key);
  Q_INVOKABLE void back() { Q_EMIT closed(); }

 Q_SIGNALS:
  void titleChanged();
  void entryChanged();
  void entered(NumberEntryField* field);
  void closed();

 private:
  NumberEntryField m_field{NumberEntry::mask("0000")};
  QString m_title;
  QString m_defaultTitle = QStringLiteral("passcode");
  std::function<void(NumberEntryField&)> m_onEnter;
};

}  // namespace kelth

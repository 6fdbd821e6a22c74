#pragma once

// The kiosk's start screen ("/start-order") and its footer: the store load
// with the self-order staff sign-in, the pictures or the logo, the start
// roads and the way to the settings behind the access code.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

#include "records/org/staff.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"

namespace kelth {

struct Data;
class KioskShell;

// The footer: the language tabs and the start area. The selected tab follows
// the menu-name language (1 English, 2 the second language).
class StartOrderFooterController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the start screen")
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
  Q_PROPERTY(QString secondLabel READ secondLabel NOTIFY changed)
  Q_PROPERTY(int promptSize READ promptSize NOTIFY changed)

 public:
  static constexpr int kPromptSize = 77;
  static constexpr int kSpanishPromptSize = 45;
  static constexpr const char* kDefaultSecondLanguage = "zh-Hant";

  explicit StartOrderFooterController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  int selectedTab() const;
  QString secondLabel() const;
  int promptSize() const;
  // The store data's second language, kDefaultSecondLanguage without one.
  QString secondLanguage() const;

  Q_INVOKABLE void chooseEnglish();
  Q_INVOKABLE void chooseSecond();
  // The store data changed (a load ended).
  void refresh() { Q_EMIT changed(); }

 Q_SIGNALS:
  void changed();

 private:
  QPointer<KioskShell> m_shell;
};

class StartOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QStringList pictures READ pictures NOTIFY displayChanged)
  Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY displayChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)
  Q_PROPERTY(StartOrderFooterController* footer READ footer CONSTANT)

 public:
  static constexpr const char* kSelfOrderStaff = "Self order";
  static constexpr const char* kSetLocalServer = "Please set local server first.";
  static constexpr const char* kCheckNetwork = "Please check your network.";
  static constexpr const char* kAccessGate = "kiosk";

  explicit StartOrderController(QObject* parent = nullptr);
  ~StartOrderController() override;
  // Starts the load; the screen shows its body when it ends.
  void open(KioskShell& shell);

  bool loading() const { return m_loading; }
  QStringList pictures() const;
  QString logoUrl() const;
  FutureAction* guard() { return &m_guard; }
  StartOrderFooterController* footer() { return &m_footer; }

  // True unless the store data could not be fetched.
  QCoro::Task<bool> load();
  // The start action (the display area's and the footer's tap).
  Q_INVOKABLE bool startClick();
  QCoro::Task<> start();
  // The gear: the access code (or, with none installed, a member's
  // terminal-settings right), then the settings dialog until it closes.
  Q_INVOKABLE bool settingOnClicked();
  QCoro::Task<> openSettings();

  // The first member named exactly "Self order".
  static std::optional<Staff> selfOrderStaff(const Data* data);
  // The company logo's address with forward slashes ("" without one).
  static QString logoAddress(const Data* data);

 Q_SIGNALS:
  void loadingChanged();
  void displayChanged();

 private:
  QCoro::Task<bool> accessAllowed();
  QCoro::Task<> showSettings();
  void remoteLog(std::string line) const;

  QPointer<KioskShell> m_shell;
  bool m_loading = false;
  FutureAction m_guard;
  StartOrderFooterController m_footer;
  BodyDialogScope m_dialogs;
};

}  // namespace kelth

#pragma once

// The tablet's settings screen: its sections ("General", "Device", "About")
// with the unsaved flag that guards a section switch, the exit confirmation,
// and the two sections that edit a working copy of their settings and store
// it only on "Save". Each section reports, 100 ms after every change of its
// copy, whether the copy differs from what is stored.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/settings/device_setting.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/settings/tablet_order_setting.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/multi_select_list.h"

namespace kelth {

class Debouncer;

namespace tablet {

class TabletShell;
struct TabletPage;

// Whether `text` may become the host of a request: a dotted IPv4 address or a
// host name (letters, digits and inner hyphens in dot-separated labels).
bool isPlainHost(const std::string& text);

class SettingsPageGeneralController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletSettingsGeneralController)
  QML_UNCREATABLE("made by the settings screen")
  Q_PROPERTY(QStringList modeLabels READ modeLabels CONSTANT)
  Q_PROPERTY(int modeIndex READ modeIndex NOTIFY changed)
  Q_PROPERTY(QString mode READ modeText NOTIFY changed)
  Q_PROPERTY(bool acceptCreditCardPayment READ acceptCreditCardPayment NOTIFY changed)
  Q_PROPERTY(bool lockTable READ lockTable NOTIFY changed)
  Q_PROPERTY(bool directSendKitchen READ directSendKitchen NOTIFY changed)
  Q_PROPERTY(QString lockedTableName READ lockedTableName NOTIFY changed)
  Q_PROPERTY(QString userLockedTableName READ userLockedTableName NOTIFY changed)
  Q_PROPERTY(bool staffReady READ staffReady NOTIFY changed)
  Q_PROPERTY(QStringList staffLabels READ staffLabels NOTIFY changed)
  Q_PROPERTY(int staffIndex READ staffIndex NOTIFY changed)
  Q_PROPERTY(bool terminalsReady READ terminalsReady NOTIFY changed)
  Q_PROPERTY(MultiSelectList* terminals READ terminalList CONSTANT)
  Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr int kReportMs = 100;
  static constexpr int kPreselectMs = 100;

  struct Mode {
    const char* label;
    const char* value;
  };
  // In the order shown.
  static const std::vector<Mode>& modes();

  // `report` is the screen's setHasUnsaved.
  SettingsPageGeneralController(TabletShell& shell, std::function<void(bool)> report, QObject* parent = nullptr);
  ~SettingsPageGeneralController() override;

  const TabletOrderSetting& copy() const { return m_copy; }
  TabletOrderSetting stored() const;

  QStringList modeLabels() const;
  int modeIndex() const;
  QString modeText() const { return QString::fromStdString(m_copy.mode); }
  bool acceptCreditCardPayment() const { return m_copy.acceptCreditCardPayment; }
  bool lockTable() const { return m_copy.lockTable; }
  bool directSendKitchen() const { return m_copy.directSendKitchen; }
  QString lockedTableName() const;
  QString userLockedTableName() const;
  bool staffReady() const;
  QStringList staffLabels() const;
  // -1 unless exactly one member has the copy's staffId.
  int staffIndex() const;
  bool terminalsReady() const { return m_terminalsReady; }
  MultiSelectList* terminalList() { return &m_terminals; }
  // The terminals as listed: {terminalName, computerName}.
  const std::vector<std::pair<std::string, std::string>>& terminalOptions() const { return m_options; }
  bool saveEnabled() const;
  FutureAction* guard() { return &m_guard; }

  // The copy afresh from the stored setting, in `mode`.
  Q_INVOKABLE void selectMode(int index);
  void selectModeValue(const std::string& mode);
  Q_INVOKABLE void setAcceptCreditCardPayment(bool on);
  Q_INVOKABLE void setLockTable(bool on);
  Q_INVOKABLE void setDirectSendKitchen(bool on);
  Q_INVOKABLE void chooseStaff(int index);
  // The pen buttons: the table chooser for the field, its table preselected.
  Q_INVOKABLE bool pickLockedTable();
  Q_INVOKABLE bool pickUserLockedTable();
  QCoro::Task<> pickTable(bool userLocked);
  Q_INVOKABLE void save();

  // The list of the store's terminals, asked once per showing of the
  // table-side panel.
  QCoro::Task<> loadTerminals(quint64 showing);

 Q_SIGNALS:
  void changed();

 private:
  void setCopy(TabletOrderSetting copy);
  void scheduleReport();
  void ticksChanged();
  void preselect(quint64 showing);

  QPointer<TabletShell> m_shell;
  std::function<void(bool)> m_report;
  TabletOrderSetting m_copy;
  MultiSelectList m_terminals;
  std::vector<std::pair<std::string, std::string>> m_options;
  bool m_terminalsReady = false;
  quint64 m_showing = 0;  // a list answers only the showing that asked for it
  FutureAction m_guard;
  BodyDialogScope m_dialogs;
};

class SettingsPageDeviceController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletSettingsDeviceController)
  QML_UNCREATABLE("made by the settings screen")
  Q_PROPERTY(QString localServerText READ localServerText CONSTANT)
  Q_PROPERTY(QString terminalIpText READ terminalIpText CONSTANT)
  Q_PROPERTY(bool isTesting READ isTesting NOTIFY changed)
  Q_PROPERTY(bool enableLocalServer READ enableLocalServer NOTIFY changed)
  Q_PROPERTY(bool printersReady READ printersReady NOTIFY changed)
  Q_PROPERTY(QStringList printerLabels READ printerLabels NOTIFY changed)
  Q_PROPERTY(int printerIndex READ printerIndex NOTIFY changed)
  Q_PROPERTY(bool typesReady READ typesReady NOTIFY changed)
  Q_PROPERTY(QStringList typeLabels READ typeLabels NOTIFY changed)
  Q_PROPERTY(int typeIndex READ typeIndex NOTIFY changed)
  Q_PROPERTY(bool showIp READ showIp NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr int kReportMs = 100;
  static constexpr int kTextQuietMs = 300;

  // `report` is the screen's setHasUnsaved; `askRight` answers whether the
  // card test mode may be changed (asking for a PIN when it must).
  SettingsPageDeviceController(TabletShell& shell, std::function<void(bool)> report,
                               std::function<QCoro::Task<bool>()> askRight, QObject* parent = nullptr);
  ~SettingsPageDeviceController() override;

  const DeviceSetting& deviceCopy() const { return m_device; }
  const PosTerminalPaymentSetting& paymentCopy() const { return m_payment; }
  QString localServerText() const { return m_localServerText; }
  QString terminalIpText() const { return m_terminalIpText; }
  bool isTesting() const { return m_device.isTesting; }
  bool enableLocalServer() const { return m_device.enableLocalServer; }
  bool printersReady() const { return m_printersReady; }
  QStringList printerLabels() const;
  int printerIndex() const;
  bool typesReady() const { return m_typesReady; }
  QStringList typeLabels() const;
  // -1 when the copy's type is none of the offered ones.
  int typeIndex() const;
  bool showIp() const;
  FutureAction* guard() { return &m_guard; }

  // The card-reader check; the type list shows once it answered.
  QCoro::Task<> load();

  Q_INVOKABLE void editLocalServer(const QString& text);
  Q_INVOKABLE void editTerminalIp(const QString& text);
  // Refused (false) while a change of it runs.
  Q_INVOKABLE bool setTesting(bool on);
  QCoro::Task<> changeTesting(bool on);
  Q_INVOKABLE void setEnableLocalServer(bool on);
  Q_INVOKABLE void choosePrinter(int index);
  Q_INVOKABLE void chooseType(int index);
  // False when an address was refused; nothing is stored then.
  Q_INVOKABLE bool save();

 Q_SIGNALS:
  void changed();

 private:
  struct Type {
    std::string value;
    QString label;
  };
  void applyTexts();
  void scheduleReport();
  bool differs() const;

  QPointer<TabletShell> m_shell;
  std::function<void(bool)> m_report;
  std::function<QCoro::Task<bool>()> m_askRight;
  std::unique_ptr<Debouncer> m_debouncer;
  DeviceSetting m_device;
  PosTerminalPaymentSetting m_payment;
  QString m_localServerText;
  QString m_terminalIpText;
  bool m_printersReady = false;
  std::vector<std::pair<std::string, std::string>> m_printers;  // {id, name}
  bool m_typesReady = false;
  std::vector<Type> m_types;
  FutureAction m_guard;
};

class SettingsPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletSettingsController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList labels READ labels CONSTANT)
  Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY sectionChanged)
  Q_PROPERTY(bool hasUnsaved READ hasUnsaved NOTIFY hasUnsavedChanged)
  Q_PROPERTY(SettingsPageGeneralController* general READ general NOTIFY sectionChanged)
  Q_PROPERTY(SettingsPageDeviceController* device READ device NOTIFY sectionChanged)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  // `memberRight`: opened with the PIN of a member holding the
  // terminal-settings right, which then covers the card test mode.
  explicit SettingsPageController(TabletShell& shell, bool memberRight = false, QObject* parent = nullptr);
  ~SettingsPageController() override;

  // The screen as a page object over the passcode page.
  static TabletPage page(TabletShell& shell, bool memberRight);

  QString title() const { return m_title; }
  QStringList labels() const;
  QString selectedLabel() const { return m_selected; }
  bool hasUnsaved() const { return m_hasUnsaved; }
  SettingsPageGeneralController* general() const { return m_general.get(); }
  SettingsPageDeviceController* device() const { return m_device.get(); }
  // "Version " (translated) + the application's version, unchanged.
  QString versionText() const;
  // A picture of assets/images drawn in `colour` (its strokes and fills).
  Q_INVOKABLE QString tintedIcon(const QString& file, const QColor& colour) const;
  FutureAction* guard() { return &m_guard; }
  bool testModeRight() const { return m_testModeRight; }

  Q_INVOKABLE void setHasUnsaved(bool unsaved);
  // A tap on a section label; refused (false) while the unsaved alert is up.
  Q_INVOKABLE bool onLabelChange(const QString& label);
  QCoro::Task<> labelChange(QString label);
  // The title bar's back: "/" alone.
  Q_INVOKABLE void back();
  // The exit entry: the exit confirmation, then the exit seam with 0.
  Q_INVOKABLE bool exitClick();
  QCoro::Task<> exit();

  // Whether the card test mode may change: the opening member's right, a
  // right granted earlier on this screen, else a staff PIN that holds it.
  QCoro::Task<bool> askTestModeRight();

 Q_SIGNALS:
  void sectionChanged();
  void hasUnsavedChanged();

 private:
  void select(const QString& label);

  QPointer<TabletShell> m_shell;
  QString m_title;
  QString m_selected;
  bool m_hasUnsaved = false;
  bool m_testModeRight = false;
  std::unique_ptr<SettingsPageGeneralController> m_general;
  std::unique_ptr<SettingsPageDeviceController> m_device;
  FutureAction m_guard;
  BodyDialogScope m_dialogs;
};

}  // namespace tablet
}  // namespace kelth

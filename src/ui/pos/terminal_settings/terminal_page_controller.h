#pragma once

// The terminal settings page "/terminal": five tabs over the window's
// PosTerminalSettings holder, which every control edits in place through
// the holder's section setters; only Save (and the branch-name fill on
// opening) stores. The page keeps no copy of the record: what QML shows is
// read from the holder at each change.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/receipt/printer.h"
#include "records/settings/pos_terminal_setting.h"

namespace kelth {

class DataService;
class Debouncer;
class FailureReporter;
class FutureAction;
class LocalStorage;
class PosTerminalSettings;
class PosThemeService;
class StaffService;
class StoreData;
class TerminalPageDialogs;
class TimerSource;
class Translator;

struct TerminalPageDeps {
  PosTerminalSettings* settings = nullptr;
  std::shared_ptr<LocalStorage> storage;  // the stored branch, the card-terminal pins
  std::shared_ptr<const StoreData> store;  // the printer lists
  DataService* dataService = nullptr;
  PosThemeService* posTheme = nullptr;
  StaffService* staff = nullptr;
  TimerSource* timers = nullptr;
  std::shared_ptr<const Translator> translator;
  std::shared_ptr<TerminalPageDialogs> dialogs;
  std::shared_ptr<FailureReporter> reporter;  // an escaped failure of Save or Reload POS
  // "/main" with nothing below it.
  std::function<void()> goMain;
  // Back to the page below, while this page is on top.
  std::function<void()> leave;
};

class TerminalPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  // The holder's reload has run: the tab content shows.
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
  Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
  // Every field of the record by its JSON key: texts ("" for none), flags,
  // the play count.
  Q_PROPERTY(QVariantMap values READ values NOTIFY settingsChanged)
  // Each dropdown by name: {items: [texts], index (-1: none selected), hint}.
  Q_PROPERTY(QVariantMap dropdowns READ dropdowns NOTIFY settingsChanged)
  // The controls of the chosen card terminal's section, top to bottom:
  // {kind: "input" | "switch", field, label (a key or a text), hint}.
  Q_PROPERTY(QVariantList paymentControls READ paymentControls NOTIFY paymentSectionChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  static constexpr int kTypingQuietMs = 1000;
  static constexpr int kBranchFillDelayMs = 100;
  static constexpr const char* kMissingTerminalName = "pos.terminalSettingPage.generalSetting.missingTerminalName";
  static constexpr const char* kMissingIp = "The IP Address can not be empty for this payment terminal.";
  static constexpr const char* kMissingSerial = "The Hardware Serial Number can not be empty for this payment terminal.";
  static constexpr const char* kMissingLocalServer = "The Local Server can not be empty.";
  static constexpr const char* kSaved = "Settings Saved";

  explicit TerminalPageController(TerminalPageDeps deps, QObject* parent = nullptr);
  ~TerminalPageController() override;

  // Resets the holder from the store in the next turn, then shows the tabs;
  // 100 ms later the branch-name fill.
  void open();

  bool ready() const { return m_ready; }
  int tab() const { return m_tab; }
  static QStringList tabTitles();
  QVariantMap values() const;
  QVariantMap dropdowns() const;
  QVariantList paymentControls() const;
  bool busy() const;

  // ---- QML's entries ----
  // Tapping a tab label (0 General ... 4 Printer).
  Q_INVOKABLE void selectTab(int index);
  // A switch's box: stores the opposite of the shown flag.
  Q_INVOKABLE void toggle(const QString& field);
  // A dropdown's item by its place in the dropdown's items.
  Q_INVOKABLE void choose(const QString& dropdown, int index);
  // A keystroke in an editable input: handed on after a one-second pause
  // under the input's label.
  Q_INVOKABLE void textEdited(const QString& field, const QString& label, const QString& text);
  // The input's clear icon: "" at once.
  Q_INVOKABLE void textCleared(const QString& field, const QString& label);
  Q_INVOKABLE void save();
  Q_INVOKABLE void reloadPos();
  Q_INVOKABLE void cancel();

  // ---- the footer ----
  // Stores the holder's record once the checks pass ("Settings Saved", then
  // "/main"); the first refused check shows its text and stores nothing.
  QCoro::Task<> onSave();
  bool checkTerminalName(const PosTerminalSetting& setting);
  bool checkPaymentSetting(const PosTerminalSetting& setting);
  bool checkLocalServer(const PosTerminalSetting& setting);
  void showFailedAlert(const QString& text);
  // Asks the server to drop its store data, loads it again, signs the staff
  // out and goes to "/main"; the settings stay as they are.
  QCoro::Task<> reloadPOS();
  // Hands on the typed texts still waiting for their pause.
  void applyPendingTexts();

  // ---- the change handlers: each builds a whole new part ----
  void setTerminalName(std::optional<std::string> name);
  void setGoogleAPIKey(std::optional<std::string> key);
  void setShowCategoryIcons(bool on);
  void setShowItemImages(bool on);
  void setShowItemPrices(bool on);
  void setShowSendTime(bool on);
  void setShowCombinedSplits(bool on);
  void setNotificationSound(bool on);
  void setNotificationPlayCount(std::int64_t count);
  void setDestinationAfterOrder(std::string destination);
  void setAutoLogout(bool on);
  void setCallerId(std::optional<std::string> port);
  void setSecondDisplay(std::optional<std::string> port);
  void setWeightScale(std::optional<std::string> port);
  void setLineDisplay(std::optional<std::string> port);
  void setLineDisplayCommandSet(std::optional<std::string> commandSet);
  void setSecondDisplaySignature(bool on);
  void setTerminalType(std::string type);
  void setIpAddress(std::optional<std::string> ip);
  void setHardwareSerialNumber(std::optional<std::string> serial);
  void setRequestSignature(bool on);
  void setRequestTip(bool on);
  void setClover2ndDisplay(bool on);
  void setLocalServer(std::optional<std::string> server);
  void onSalesPrinterChange(PrinterPtr printer);
  void onRunnerPrinterChange(PrinterPtr printer);
  void onPackerPrinterChange(PrinterPtr printer);
  void onReportPrinterChange(PrinterPtr printer);

  // ---- the lists ----
  static const std::vector<std::string>& portChoices();
  static const std::vector<std::string>& commandSetChoices();
  static const std::vector<std::int64_t>& playCountChoices();
  static const std::vector<std::string>& destinationChoices();
  static const std::vector<std::string>& terminalTypeChoices();
  // The store's printers of a role's receipt type (runners only when they
  // print locally), in the store's order; none without store data.
  std::vector<PrinterPtr> getPrintersByType(std::int64_t receiptType) const;
  // The one printer of `list` with the stored printer's id; none when no
  // printer, or more than one, has it.
  static PrinterPtr checkIsIncluded(const std::vector<PrinterPtr>& list, const PrinterPtr& stored);
  // The section of a card-terminal type: "pax", "dejavoo", "clover",
  // "cardconnect", "adyenTerminal"; "" for none.
  static QString getPaymentTerminalSetting(const std::string& type);
  static QString getDisplayValue(const Printer& printer);
  static QString getDisplayValue(const std::string& text);
  static QString getDisplayValue(std::int64_t number);

 Q_SIGNALS:
  void readyChanged();
  void tabChanged();
  void settingsChanged();
  // Only when the card terminal's section changes, so its inputs keep their text.
  void paymentSectionChanged();
  void busyChanged();

 private:
  struct PendingText {
    QString field;
    QString text;
  };
  const PosTerminalSetting& current() const;
  void afterReset();
  void fillBranchName();
  void applyText(const QString& field, const QString& text);
  void clearChangedPins(const std::optional<PosTerminalSetting>& stored, const PosTerminalSetting& saved) const;
  QString translated(const char* key) const;

  TerminalPageDeps m_deps;
  std::unique_ptr<Debouncer> m_debouncer;
  std::unique_ptr<FutureAction> m_guard;
  std::map<QString, PendingText> m_pending;  // by label
  bool m_ready = false;
  bool m_opened = false;
  int m_tab = 0;
  QString m_section;
};

}  // namespace kelth

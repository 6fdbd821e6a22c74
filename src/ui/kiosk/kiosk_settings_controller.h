#pragma once

// The kiosk's settings dialog (SettingPage) and its Printers tab
// (PrinterView). Every choice is stored at once; there is no save step.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/kiosk/kiosk_payment_view.h"
#include "ui/kiosk/kiosk_terminal_view.h"

namespace kelth {

class KioskShell;
class LocalStorage;
class StoreData;
struct Holders;

// The receipt printer among the store's self-order printers and the paper
// size. Loading: with no printer stored yet the first self-order printer is
// stored; a stored id stays selected even when no listed printer has it.
class PrinterViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the settings dialog")
  Q_PROPERTY(QStringList printerLabels READ printerLabels NOTIFY changed)
  Q_PROPERTY(int printerIndex READ printerIndex NOTIFY changed)
  Q_PROPERTY(QString selectedPrinter READ selectedPrinter NOTIFY changed)
  Q_PROPERTY(QStringList sizeLabels READ sizeLabels CONSTANT)
  Q_PROPERTY(int sizeIndex READ sizeIndex NOTIFY changed)

 public:
  struct Choice {
    std::string value;
    std::string label;
  };
  // Label and stored value of each paper size.
  static const std::vector<Choice>& paperSizes();

  PrinterViewController(std::shared_ptr<LocalStorage> storage, std::shared_ptr<const StoreData> store,
                        Holders* holders, QObject* parent = nullptr);
  ~PrinterViewController() override;

  // Fills the choices from the store data held in memory.
  void loadPrinter();

  const std::vector<Choice>& printers() const { return m_printers; }
  QStringList printerLabels() const;
  // -1 when the selected id is none of the listed printers.
  int printerIndex() const;
  QString selectedPrinter() const;
  QStringList sizeLabels() const;
  int sizeIndex() const;

  Q_INVOKABLE void choosePrinter(int index);
  void choosePrinterId(const std::string& id);
  Q_INVOKABLE void chooseSize(int index);
  // An empty value changes nothing.
  void choosePaperSize(const std::string& value);

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<LocalStorage> m_storage;
  std::shared_ptr<const StoreData> m_store;
  Holders* m_holders;
  std::vector<Choice> m_printers;
};

class KioskSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the start screen")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
  Q_PROPERTY(QStringList pages READ pages CONSTANT)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)
  Q_PROPERTY(QVariantList madePages READ madePages NOTIFY selectedTabChanged)
  Q_PROPERTY(TerminalViewController* terminalView READ terminalView NOTIFY selectedTabChanged)
  Q_PROPERTY(PrinterViewController* printerView READ printerView NOTIFY selectedTabChanged)
  Q_PROPERTY(PaymentViewController* paymentView READ paymentView NOTIFY selectedTabChanged)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr int kSlideMs = 500;

  explicit KioskSettingsController(KioskShell& shell, QObject* parent = nullptr);
  ~KioskSettingsController() override;

  // "System Settings (" + the stored branch's name + ")".
  QString title() const { return m_title; }
  QStringList tabs() const;
  // Each tab's page: "terminal", "printers", "payment", "about".
  QStringList pages() const;
  int selectedTab() const { return m_selected; }
  // Whether each page was made: the first at opening, and every page a
  // slide passed over since.
  QVariantList madePages() const;
  // Made with the Terminal page, which scans for servers once.
  TerminalViewController* terminalView() const { return m_terminalView.get(); }
  // Made with the Printers page.
  PrinterViewController* printerView() const { return m_printerView.get(); }
  // Made with the Payment page.
  PaymentViewController* paymentView() const { return m_paymentView.get(); }
  FutureAction* guard() { return &m_guard; }
  // The About tab's "Version " + the application's version + ".1".
  static QString versionText();

  Q_INVOKABLE void selectTab(int index);
  // The header icon: the start screen afresh ("/" alone), the dialog closed.
  Q_INVOKABLE void goHome();
  // The exit row: the exit confirmation, waited for; "exit" ends the
  // process with code 0.
  Q_INVOKABLE bool exitClick();
  QCoro::Task<> exit();

  // The handle of the dialog that shows this page.
  void setDialog(DialogHandle handle) { m_dialog = std::move(handle); }

 Q_SIGNALS:
  void selectedTabChanged();

 private:
  struct Tab {
    QString title;
    QString page;
  };
  void makePages(int from, int to);

  QPointer<KioskShell> m_shell;
  QString m_title;
  std::vector<Tab> m_tabs;
  std::vector<bool> m_made;
  int m_selected = 0;
  std::unique_ptr<TerminalViewController> m_terminalView;
  std::unique_ptr<PrinterViewController> m_printerView;
  std::unique_ptr<PaymentViewController> m_paymentView;
  DialogHandle m_dialog;
  BodyDialogScope m_dialogs;
  FutureAction m_guard;
};

}  // namespace kelth

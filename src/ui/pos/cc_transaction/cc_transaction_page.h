#pragma once

// The card-transaction page ("/cc-transaction"): the open card transactions
// or those of one business day, searched by invoice, with the six actions
// (void, refund, summary, reprint, tip adjust, batch close) and, for a role
// with the tip-adjust flag, the tip keypad. The list lives in the page's
// CcTransaction notifier; the page holds the selection (the notifier's
// `selected`) and the search text. A tip typed on the keypad is sent when
// another row is tapped, the tips are adjusted or the page goes; one over the
// sale only once confirmed.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payments/cc_transaction/cc_transaction.h"
#include "records/org/staff_permission.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/picker_controllers.h"
#include "ui/pos/cc_transaction/batch_summary_view.h"

namespace kelth {

class CreditCardService;
class DialogService;
class Dialogs;
class FailureReporter;
class PaymentTerminalService;
class StaffService;
class Translator;

// The page's own questions; tests script them.
class CcTransactionPageDialogs {
 public:
  virtual ~CcTransactionPageDialogs() = default;
  // The "text" number popup titled "Search Invoice #"; none when closed.
  virtual QCoro::Task<std::optional<QString>> searchInvoice() = 0;
  // The "money" number popup titled "Refund Amount"; none when closed.
  virtual QCoro::Task<std::optional<double>> refundAmount() = 0;
  // The shared confirmation (not closed by a tap beside it): true for Yes.
  virtual QCoro::Task<std::optional<bool>> confirm(QString title, QString text) = 0;
  // The summary in its dialog until closed; the batch close's is not
  // closed by a tap beside it and keeps 400 units free at each side.
  virtual QCoro::Task<> showSummary(BatchSummaryViewController* view, bool batchClose) = 0;
};

class WindowCcTransactionPageDialogs : public CcTransactionPageDialogs {
 public:
  WindowCcTransactionPageDialogs(DialogService* window, BodyDialogs* host);
  QCoro::Task<std::optional<QString>> searchInvoice() override;
  QCoro::Task<std::optional<double>> refundAmount() override;
  QCoro::Task<std::optional<bool>> confirm(QString title, QString text) override;
  QCoro::Task<> showSummary(BatchSummaryViewController* view, bool batchClose) override;

 private:
  QPointer<DialogService> m_window;
  BodyDialogs* m_host;
};

struct CcTransactionPageDeps {
  // The notifier's services; its `selected` is the page's own.
  CcTransactionDeps notifier;
  const StaffService* staff = nullptr;           // the signed-in member
  PaymentTerminalService* terminals = nullptr;   // the refund on the terminal
  CreditCardService* creditCards = nullptr;      // the refund's record
  // The transaction slip (overridePrint) and the card summary; nothing when empty.
  std::function<void(const CcTransactionResponse&, bool overridePrint)> printTransaction;
  std::function<void(const BatchSummary&, const std::string& staffName)> printSummary;
  std::shared_ptr<const Translator> translator;
  DialogService* window = nullptr;            // the dialog host
  std::shared_ptr<Dialogs> alerts;            // the window's alerts and busy overlay
  std::shared_ptr<FailureReporter> reporter;  // an unexpected failure of a tap
  std::shared_ptr<CcTransactionPageDialogs> dialogs;  // scripted (tests); none: the window's
  // The staff passcode for the rights, the signed-in member tried first.
  std::function<QCoro::Task<std::optional<Staff>>(std::vector<StaffPermission>)> askStaff;
  std::function<QDateTime()> clock;  // the date picker's; none: now
};

class CcTransactionPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  // {title, weight, align} per column, for the data table.
  Q_PROPERTY(QVariantList columns READ columns CONSTANT)
  // The cells of each row, as the table shows them.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(int selectedRow READ selectedRow NOTIFY rowsChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
  // Each {name, label, dark}.
  Q_PROPERTY(QVariantList actions READ actions CONSTANT)
  Q_PROPERTY(bool showKeypad READ showKeypad NOTIFY staffChanged)
  Q_PROPERTY(DatePickerController* datePicker READ datePicker CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  // The buttons, top to bottom.
  enum class ActionButton { delete_, refund, summary, print, tipAdjust, batch };
  static constexpr const char* kCardOrderFirst = "Card order must be voided first";

  explicit CcTransactionPageController(CcTransactionPageDeps deps, QObject* parent = nullptr);
  // Sends the selected row's tip (the list is not refreshed); one over the
  // sale stays unsent, as nobody is left to confirm it.
  ~CcTransactionPageController() override;

  CcTransaction& notifier() { return *m_notifier; }
  const std::optional<CcTransactionResponse>& selected() const { return m_selected->value(); }
  // The notifier's list in invoice text order, as shown.
  std::vector<CcTransactionResponse> sortedRows() const;

  // ---- the roads, awaitable
  QCoro::Task<> open();
  QCoro::Task<> select(CcTransactionResponse transaction);
  QCoro::Task<> showDay(std::optional<QDate> day);
  QCoro::Task<> search();
  QCoro::Task<> voidTransaction();
  QCoro::Task<> refund();
  QCoro::Task<> summary();
  void print();
  QCoro::Task<> tipAdjust();
  QCoro::Task<> batchClose();
  // A keypad key ("0" to "9", "00") or the backspace; refused without the
  // role's tip-adjust flag.
  bool pressKey(const QString& key);
  bool backspace();

  // ---- the taps (one road at a time)
  Q_INVOKABLE void tapRow(int row);
  Q_INVOKABLE void tapSearch();
  Q_INVOKABLE void tapAction(const QString& name);
  Q_INVOKABLE void tapKey(const QString& key);
  Q_INVOKABLE void tapBackspace();

  bool loaded() const { return m_loaded; }
  QVariantList columns() const;
  QVariantList rows() const;
  int selectedRow() const;
  QString searchText() const { return m_search; }
  QVariantList actions() const;
  bool showKeypad() const;
  DatePickerController* datePicker() const { return m_datePicker.get(); }
  FutureAction* guard() const { return m_guard.get(); }

  static const char* actionName(ActionButton action);

 Q_SIGNALS:
  void loadedChanged();
  void rowsChanged();
  void searchChanged();
  void staffChanged();

 private:
  QString text(const char* key) const;
  std::string nickName() const;
  std::string dateLanguage() const;
  QCoro::Task<std::optional<Staff>> ask(std::vector<StaffPermission> rights);
  void editTip(double tip);
  // The sale amount bounds a tip sent unasked.
  static bool overSale(const CcTransactionResponse& t);
  // False when a tip over the sale was declined (the row's tip is set back).
  QCoro::Task<bool> confirmTip();
  void reportUnrecorded(const char* key, const std::string& cardNum, double amount, std::string logLine);
  QCoro::Task<> run(ActionButton action);

  CcTransactionPageDeps m_deps;
  BodyDialogScope m_scope;
  std::shared_ptr<CcTransactionPageDialogs> m_dialogs;
  std::shared_ptr<SelectedCcTransaction> m_selected;
  std::unique_ptr<CcTransaction> m_notifier;
  std::unique_ptr<DatePickerController> m_datePicker;
  std::unique_ptr<FutureAction> m_guard;
  QString m_search;
  bool m_loaded = false;
  double m_tipAtSelection = 0;  // the selected row's tip as it was when selected
};

}  // namespace kelth

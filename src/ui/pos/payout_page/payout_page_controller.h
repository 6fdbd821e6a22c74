#pragma once

// The payout page "/payout": the payout form (a new payout, or one chosen in
// the history for editing) and the history of a day. The page holds the tab
// and the id of the payout being edited, with the member who allowed the
// edit; the form and the history are made when their tab shows and dropped
// when it goes.

#include <QAbstractListModel>
#include <QDate>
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

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/wire/payout.h"
#include "ui/pos/back_office/back_office_dialogs.h"

namespace kelth {

class Debouncer;
class FutureAction;
class LocalStorage;
class PosTerminalSettings;
class RefreshKey;
class RightsGate;
class StaffService;
class StoreData;
class TimerSource;
class Translator;

// The window's objects by guarded pointers: a void's print and refresh come
// after its replies, when the window may be gone.
struct PayoutPageDeps {
  HttpEnvironmentPtr env;
  QPointer<StaffService> staff;
  std::shared_ptr<const StoreData> store;
  QPointer<PosTerminalSettings> terminalSettings;
  std::shared_ptr<LocalStorage> storage;  // the terminal's name
  RightsGate* gate = nullptr;
  QPointer<RefreshKey> refreshKey;  // the application-wide one
  TimerSource* timers = nullptr;
  std::function<DateTime()> clock;  // the present, local
  std::shared_ptr<const Translator> translator;
  BackOfficeDialogsMaker dialogs;
};

// What the form and the history share of the page.
struct PayoutPageContext {
  PayoutPageDeps deps;
  std::shared_ptr<BackOfficeDialogs> dialogs;
  DateTime now() const;
  std::string signedInNick() const;
  std::string reportPrinterId() const;
  // Prints without waiting; a failure goes to the developer log only.
  void print(Payout payout) const;
};

class PayoutFormController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payout page")
  Q_PROPERTY(bool loaded READ loaded NOTIFY payoutChanged)
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
  Q_PROPERTY(QString payoutBy READ payoutBy NOTIFY payoutChanged)
  Q_PROPERTY(QString timeText READ timeText NOTIFY payoutChanged)
  // Each {value, label}.
  Q_PROPERTY(QVariantList categories READ categories CONSTANT)
  Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY payoutChanged)
  Q_PROPERTY(QVariantList paymentTypes READ paymentTypes CONSTANT)
  Q_PROPERTY(int paymentTypeIndex READ paymentTypeIndex NOTIFY payoutChanged)
  Q_PROPERTY(QString payoutTo READ payoutTo NOTIFY payoutChanged)
  Q_PROPERTY(QString amountText READ amountText NOTIFY payoutChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  static constexpr const char* kPayoutTag = "payout";
  static constexpr const char* kSendTag = "sendPayoutRequest";
  static constexpr const char* kUpdateTag = "updatePayout";
  static constexpr const char* kPayToLabel = "pos.payoutPage.payout.payoutTo";
  static constexpr int kButtonQuietMs = 300;
  static constexpr int kSendQuietMs = 500;
  static constexpr int kTypingQuietMs = 500;

  // `editId` none: a new payout. `editor`: the nick name sent with an update.
  PayoutFormController(std::shared_ptr<PayoutPageContext> context, std::optional<std::string> editId,
                       std::string editor, QObject* parent = nullptr);
  ~PayoutFormController() override;

  // The category names of the store data, each once, in store order.
  static std::vector<std::string> categoryList(const StoreData* store);
  static const std::vector<std::string>& paymentTypeList();
  static QString getDisplayText(const std::string& item);

  Payout newPayout() const;
  // Loads the payout on the form: a new one on the next turn, else the
  // edited one from the server.
  void load();

  bool loaded() const { return m_payout.has_value(); }
  bool editing() const { return m_editId.has_value(); }
  QString titleKey() const;
  const std::optional<Payout>& payout() const { return m_payout; }
  QString payoutBy() const;
  QString timeText() const;
  QVariantList categories() const;
  int categoryIndex() const;
  QVariantList paymentTypes() const;
  int paymentTypeIndex() const;
  QString payoutTo() const;
  QString amountText() const;
  bool busy() const;

  Q_INVOKABLE void onPayoutCategoryChange(const QString& value);
  Q_INVOKABLE void onPaymentTypeChange(const QString& value);
  Q_INVOKABLE void onPayToChange(const QString& value);
  // A keystroke in the payout-to field: reported once typing pauses.
  Q_INVOKABLE void typePayTo(const QString& text);
  // The field's clear icon.
  Q_INVOKABLE void clearPayTo();
  Q_INVOKABLE void onTapAmount();
  Q_INVOKABLE void onTapPayout();
  Q_INVOKABLE void onDone();
  Q_INVOKABLE void onCancel();
  QCoro::Task<> sendRequest(bool isUpdate = false);
  QCoro::Task<> askAmount();

 Q_SIGNALS:
  void payoutChanged();
  void busyChanged();
  // The page clears its edit id.
  void editEnded();

 private:
  QCoro::Task<> loadEdited(std::string id);
  QCoro::Task<> confirmThenSend(QString question, const char* tag, bool isUpdate);
  bool refuseWithoutAmount();
  void setPayout(Payout payout);

  std::shared_ptr<PayoutPageContext> m_context;
  std::optional<std::string> m_editId;
  std::string m_editor;
  std::vector<std::string> m_categories;
  std::optional<Payout> m_payout;
  std::unique_ptr<Debouncer> m_debouncer;
  std::unique_ptr<FutureAction> m_guard;
  std::unique_ptr<FutureAction> m_amountGuard;
  // From the confirmation until the request has ended: a tap then is refused.
  bool m_sending = false;
};

// The history's rows: a payout each, in the order the server lists them.
class PayoutHistoryModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payout history")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { CellsRole = Qt::UserRole + 1, SelectedRole, MenuOpenRole, VoidRole };
  explicit PayoutHistoryModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Menus closed; the selection stays (it is a payout, not a row).
  void setPayouts(std::vector<Payout> payouts);
  const std::vector<Payout>& payouts() const { return m_payouts; }
  static QStringList cells(const Payout& payout);
  int count() const { return int(m_payouts.size()); }
  void select(const Payout& payout);
  const std::optional<Payout>& selected() const { return m_selected; }
  void setMenuOpen(int row, bool open);
  bool menuOpen(int row) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<Payout> m_payouts;
  std::vector<bool> m_menus;
  std::optional<Payout> m_selected;
};

class PayoutHistoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payout page")
  Q_PROPERTY(QString dateText READ dateText NOTIFY dateChanged)
  Q_PROPERTY(bool isMinDate READ isMinDate NOTIFY dateChanged)
  Q_PROPERTY(bool isMaxDate READ isMaxDate NOTIFY dateChanged)
  Q_PROPERTY(QDate chosenDay READ chosenDay NOTIFY dateChanged)
  Q_PROPERTY(QDate firstDay READ firstDay NOTIFY dateChanged)
  Q_PROPERTY(QDate lastDay READ lastDay NOTIFY dateChanged)
  // Each {title (a translation key), width (design units)}.
  Q_PROPERTY(QVariantList tableHeader READ tableHeader CONSTANT)
  Q_PROPERTY(PayoutHistoryModel* rows READ rows CONSTANT)

 public:
  static constexpr const char* kVoidTag = "voidPayout";
  static constexpr int kVoidQuietMs = 500;
  static constexpr std::int64_t kReachSeconds = 15'552'000;  // 180 days

  explicit PayoutHistoryController(std::shared_ptr<PayoutPageContext> context, QObject* parent = nullptr);
  ~PayoutHistoryController() override;

  const DateTime& chosenDate() const { return m_date; }
  QString dateText() const;
  bool isMinDate() const;
  bool isMaxDate() const;
  QDate chosenDay() const;
  QDate firstDay() const;
  QDate lastDay() const;
  static QVariantList getTableHeader();
  QVariantList tableHeader() const { return getTableHeader(); }
  PayoutHistoryModel* rows() const { return m_rows.get(); }

  Q_INVOKABLE void back();
  Q_INVOKABLE void forward();
  // A day picked on the calendar: its start.
  Q_INVOKABLE void pickDay(const QDate& day);
  Q_INVOKABLE void tapRow(int row);
  Q_INVOKABLE void toggleMenu(int row);
  Q_INVOKABLE void edit(int row);
  Q_INVOKABLE void voidRow(int row);
  Q_INVOKABLE void printRow(int row);

  QCoro::Task<> reload();
  QCoro::Task<> onEdit(Payout payout, std::string editor);
  QCoro::Task<> onVoid(Payout payout, std::string staff);
  QCoro::Task<> voidPayout(Payout payout, std::string staff);
  QCoro::Task<> onPrint(Payout payout, int row);

 Q_SIGNALS:
  void dateChanged();
  // The page edits this payout on its form; `editor` allowed it.
  void editRequested(const QString& id, const QString& editor);

 private:
  void setDate(DateTime date);
  std::optional<Payout> payoutAt(int row) const;

  std::shared_ptr<PayoutPageContext> m_context;
  DateTime m_date;
  std::unique_ptr<PayoutHistoryModel> m_rows;
  std::unique_ptr<Debouncer> m_debouncer;
  std::unique_ptr<FutureAction> m_guard;
  quint64 m_loadSerial = 0;
};

class PayoutPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
  Q_PROPERTY(PayoutFormController* form READ form NOTIFY tabChanged)
  Q_PROPERTY(PayoutHistoryController* history READ history NOTIFY tabChanged)

 public:
  explicit PayoutPageController(QObject* parent = nullptr);
  ~PayoutPageController() override;

  void open(PayoutPageDeps deps);

  QString tab() const { return m_tab; }
  PayoutFormController* form() const { return m_form.get(); }
  PayoutHistoryController* history() const { return m_history.get(); }
  const std::optional<std::string>& editId() const { return m_editId; }

  // "payout" (the form) or "history".
  Q_INVOKABLE void selectTab(const QString& tab);
  void setEditId(std::optional<std::string> id, std::string editor = {});

 Q_SIGNALS:
  void tabChanged();

 private:
  void showTab(const QString& tab);

  std::shared_ptr<PayoutPageContext> m_context;
  std::unique_ptr<BodyDialogScope> m_host;
  QString m_tab = QStringLiteral("payout");
  std::optional<std::string> m_editId;
  std::string m_editor;
  std::unique_ptr<PayoutFormController> m_form;
  std::unique_ptr<PayoutHistoryController> m_history;
};

}  // namespace kelth

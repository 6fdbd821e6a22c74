#pragma once

// The four table dialogs the staff POS and the handheld share: who serves the
// current order, where a party sits, and which orders or parties join. None
// looks at the front end. Each loads its list once when it opens, keeps its
// selection in tap order and decides when it closes; QML only draws.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/order/party.h"
#include "records/wire/dine_in_order.h"

namespace kelth {

class BodyDialogs;
class CurrentOrder;
class Dialogs;
class FutureAction;
class OrderService;
class PartyService;
class StoreData;
class Translator;
struct Order;

// What the dialogs work with; the openers fill it from their window.
struct TableDialogDeps {
  HttpEnvironmentPtr env;                  // the party list and the table copy
  std::shared_ptr<const StoreData> store;  // the staff offered
  const CurrentOrder* currentOrder = nullptr;
  OrderService* orders = nullptr;
  const PartyService* parties = nullptr;
  std::shared_ptr<Dialogs> alerts;  // failure toasts
  std::shared_ptr<const Translator> translator;
};

// A list of rows to tap and a "done" that may close the dialog. Rows are
// {cells: [texts], selected}.
class TableDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(FutureAction* doneAction READ doneAction CONSTANT)
  // The named values of the subtitle's translation.
  Q_PROPERTY(QVariantMap subtitleArgs READ subtitleArgs CONSTANT)
  Q_MOC_INCLUDE("ui/controls/future_action.h")

 public:
  ~TableDialogController() override;

  virtual QVariantList rows() const = 0;
  virtual QVariantMap subtitleArgs() const { return {}; }
  bool loaded() const { return m_loaded; }
  FutureAction* doneAction() const { return m_done; }

  // Fills the list; once, when the dialog opens.
  virtual QCoro::Task<> load() = 0;
  Q_INVOKABLE virtual void tap(int row) = 0;
  // "done": one run at a time.
  Q_INVOKABLE void done();
  QCoro::Task<> runDone();
  // The value the dialog closed with; none while it is open.
  const std::optional<QVariant>& closedWith() const { return m_closedWith; }

 Q_SIGNALS:
  void changed();
  void closeRequested(const QVariant& value);

 protected:
  explicit TableDialogController(TableDialogDeps deps, QObject* parent = nullptr);
  virtual QCoro::Task<> finish() = 0;
  void close(const QVariant& value);
  void setLoaded();
  // A failure's toast: none for one the client showed, else the general text.
  void toastFailure(std::exception_ptr failure) const;
  // The list, or none after a failure (its toast shown, the list left empty
  // and loaded). Callers check they still exist before reading it.
  template <class T>
  QCoro::Task<std::optional<T>> listOrToast(QCoro::Task<T> list);

  TableDialogDeps m_deps;

 private:
  FutureAction* m_done;
  bool m_loaded = false;
  std::optional<QVariant> m_closedWith;
};

template <class T>
QCoro::Task<std::optional<T>> TableDialogController::listOrToast(QCoro::Task<T> list) {
  const QPointer<TableDialogController> self(this);
  std::exception_ptr failure;
  try {
    co_return co_await std::move(list);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) {
    toastFailure(failure);
    setLoaded();
  }
  co_return std::nullopt;
}

// Switches the server of the current order to another staff member.
class AssignNewStaffController : public TableDialogController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")

 public:
  AssignNewStaffController(TableDialogDeps deps, std::string serverName, QObject* parent = nullptr);
  QVariantList rows() const override;
  QCoro::Task<> load() override;
  void tap(int row) override;
  const std::vector<std::string>& names() const { return m_names; }
  const std::string& selected() const { return m_selected; }

 protected:
  QCoro::Task<> finish() override;

 private:
  std::string m_serverName;
  std::vector<std::string> m_names;
  std::string m_selected;
};

struct SelectNewTableArgs {
  std::optional<std::string> tableName;  // never listed
  std::optional<std::string> partyId;    // none: the pick is returned, nothing sent
  std::optional<std::string> area;       // "dinein" (also when none) or "bar"
};

// Moves a party to another table, or only picks one.
class SelectNewTableController : public TableDialogController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")

 public:
  SelectNewTableController(TableDialogDeps deps, SelectNewTableArgs args, QObject* parent = nullptr);
  QVariantList rows() const override;
  QCoro::Task<> load() override;
  void tap(int row) override;
  const std::vector<QString>& tables() const { return m_tables; }

 protected:
  QCoro::Task<> finish() override;

 private:
  SelectNewTableArgs m_args;
  std::vector<QString> m_tables;
  QString m_selected;
};

// Combines other open orders into the current (locked) order.
class CombineOrderController : public TableDialogController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")

 public:
  CombineOrderController(TableDialogDeps deps, std::shared_ptr<const Order> order, std::string partyId,
                         QObject* parent = nullptr);
  QVariantList rows() const override;
  QCoro::Task<> load() override;
  void tap(int row) override;
  QVariantMap subtitleArgs() const override;
  const std::vector<DineInOrder>& candidates() const { return m_rows; }
  const std::vector<DineInOrder>& selection() const { return m_selected; }

 protected:
  QCoro::Task<> finish() override;

 private:
  std::shared_ptr<const Order> m_order;
  std::string m_partyId;
  std::vector<DineInOrder> m_rows;
  std::vector<DineInOrder> m_selected;
};

// Combines other parties into one party.
class CombinePartyController : public TableDialogController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")

 public:
  CombinePartyController(TableDialogDeps deps, std::string partyId, std::string tableName, QObject* parent = nullptr);
  QVariantList rows() const override;
  QCoro::Task<> load() override;
  void tap(int row) override;
  QVariantMap subtitleArgs() const override;
  const std::vector<Party>& candidates() const { return m_parties; }
  const std::vector<std::string>& selection() const { return m_selected; }

 protected:
  QCoro::Task<> finish() override;

 private:
  std::string m_partyId;
  std::string m_tableName;
  std::vector<Party> m_parties;
  std::vector<std::string> m_selected;
};

// The distinct table texts of the rows, in first-seen order.
std::vector<std::string> distinctTableNames(const std::vector<DineInOrder>& rows);

// The dialog on `dialogs` with its list loading; what it closed with (true,
// or SelectNewTableView's table name), none when dismissed. `width` in design
// units; 0 with `inset`: side insets instead.
struct TableDialogFrame {
  qreal width = 0;
  qreal inset = 0;
};
QCoro::Task<std::optional<QVariant>> showAssignNewStaff(BodyDialogs& dialogs, TableDialogDeps deps,
                                                        TableDialogFrame frame = {360, 0});
QCoro::Task<std::optional<QVariant>> showSelectNewTable(BodyDialogs& dialogs, TableDialogDeps deps,
                                                        SelectNewTableArgs args, TableDialogFrame frame = {360, 0});
QCoro::Task<std::optional<QVariant>> showCombineOrder(BodyDialogs& dialogs, TableDialogDeps deps, std::string partyId,
                                                      TableDialogFrame frame = {400, 0});
QCoro::Task<std::optional<QVariant>> showCombineParty(BodyDialogs& dialogs, TableDialogDeps deps, std::string partyId,
                                                      std::string tableName, TableDialogFrame frame = {400, 0});

// Where the bodies are, by name ("SelectNewTableView").
QString tableDialogBody(const QString& name);

}  // namespace kelth

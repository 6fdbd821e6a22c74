#pragma once

// The handheld's shared-table sheet: the parties at one table, numbered in
// the order the server sent them, each with its orders and three actions.
// It closes with "addParty", a choice {"orderId", "party"}, or nothing (a tap
// beside it, or a party action that succeeded, so that the map reloads).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/order/party.h"
#include "services/order/current_order.h"
#include "services/tables/table_services.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {
class FutureAction;
class StaffService;
struct TableDialogDeps;
}  // namespace kelth

namespace kelth::handheld {

class HandheldShell;

// What an order tile shows: its four lines and its colour ("#rrggbb"; "" for
// the primary colour, a status without one).
struct ShareOrderTile {
  QString number, seatTime, staff, amount, colour;
};
ShareOrderTile shareOrderTile(const PartyOrder& order);

// A clear asks first unless every order of the party is "paid".
bool clearNeedsConfirmation(const Party& party);

class ShowShareTable : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldShareTable)
  QML_UNCREATABLE("made by the table map")
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  Q_PROPERTY(QString name READ name CONSTANT)
  // Each {number, orders: [{number, seatTime, staff, amount, colour}]}.
  Q_PROPERTY(QVariantList parties READ partyBlocks CONSTANT)
  // The party actions' names in order, each its label's key.
  Q_PROPERTY(QStringList actions READ actions CONSTANT)
  // One party action at a time.
  Q_PROPERTY(kelth::FutureAction* actionGuard READ actionGuard CONSTANT)

 public:
  enum class ActionButton { clearParty, combineParty, switchTable };

  ShowShareTable(HandheldShell& shell, std::vector<Party> parties, std::string name, QObject* parent = nullptr);
  ~ShowShareTable() override;

  QString name() const { return QString::fromStdString(m_name); }
  QVariantList partyBlocks() const;
  QStringList actions() const;
  FutureAction* actionGuard() const { return m_guard; }
  const std::vector<Party>& parties() const { return m_parties; }

  Q_INVOKABLE void chooseOrder(int party, int order);
  Q_INVOKABLE void addParty();
  Q_INVOKABLE void act(int party, int action);
  QCoro::Task<> runAction(int party, ActionButton action);

 Q_SIGNALS:
  // The sheet's answer; an invalid value: nothing.
  void closeRequested(const QVariant& value);

 private:
  QCoro::Task<> clearParty(Party party);
  QCoro::Task<> combineParty(Party party);
  QCoro::Task<> switchTable(Party party);
  QCoro::Task<bool> allowed(int permission);
  TableDialogDeps tableDeps() const;

  QPointer<HandheldShell> m_shell;
  std::vector<Party> m_parties;
  std::string m_name;
  // The table's own dine-in order: the party requests take the table route
  // whatever the window's current order is.
  CurrentOrder m_tableOrder;
  std::unique_ptr<PartyService> m_partyService;
  FutureAction* m_guard;
  BodyDialogScope m_dialogs;
};

// The clear's question: "Yes" clears, and the dialog closes only when the
// clear answers true; "No" closes it.
class ClearPartyQuestion : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldClearPartyQuestion)
  QML_UNCREATABLE("made by the shared-table sheet")
  Q_PROPERTY(kelth::FutureAction* yesAction READ yesAction CONSTANT)

 public:
  ClearPartyQuestion(const PartyService& parties, std::string partyId, QObject* parent = nullptr);
  FutureAction* yesAction() const { return m_yes; }
  Q_INVOKABLE void no();
  QCoro::Task<> yes();

 Q_SIGNALS:
  void closeRequested(const QVariant& value);

 private:
  PartyService m_parties;
  std::string m_partyId;
  FutureAction* m_yes;
};

// The sheet on `dialogs`; what it closed with, none for nothing.
QCoro::Task<std::optional<QVariant>> showShareTable(BodyDialogs& dialogs, HandheldShell& shell,
                                                    std::vector<Party> parties, std::string name);

}  // namespace kelth::handheld

#pragma once

// What the order action panel works with, and the asks that the order-taking
// pages of every front end share: the number popup and the note editor.

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"

namespace kelth {

class BodyDialogs;
class CurrentOrder;
class DelaySendService;
class Dialogs;
class FutureAction;
class LocalStorage;
class OrderLookup;
class OrderService;
class RightsGate;
class StaffService;
class StoreData;
class TimerSource;
struct Holders;

// The number popup of the order-taking page: the number typed, none when
// closed without one. `type`: "int", "money", "double".
using AskNumber = std::function<QCoro::Task<std::optional<double>>(QString title, QString type)>;

// The open-item dialog as the note editor: title key (also its label), the
// note and amount to start with (amount -1: none); the text and amount
// confirmed, none when closed without them.
struct NoteEntry {
  std::string name;
  double amount = 0;
};
using AskNote = std::function<QCoro::Task<std::optional<NoteEntry>>(std::string titleKey, std::string note, double amount)>;

struct ActionPanelDeps {
  OrderService* orders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<const LocalStorage> storage;
  std::shared_ptr<Dialogs> alerts;  // failure alerts
  BodyDialogs* dialogs = nullptr;
  RightsGate* gate = nullptr;
  const StaffService* staff = nullptr;  // the signed-in member (the employee discount)
  TimerSource* timers = nullptr;        // the Qt event loop when none
  AskNumber askNumber;                  // nothing is asked while unset
  AskNote askNote;                      // nothing is asked while unset
  const DelaySendService* delaySend = nullptr;  // none: the delayed-send dialog sends nothing
  std::function<DateTime()> clock;              // none: the local clock
  std::shared_ptr<FutureAction> guard;          // none: one of the panel's own

  // What a front end brings of its own; an unset one does nothing.
  // The handheld's special-request page, awaited until it closes.
  std::function<QCoro::Task<>()> openSpecialRequest;
  // The void reason of a sent line; none when the dialog closed without one.
  std::function<QCoro::Task<std::optional<std::string>>()> askDeleteReason;
  // The item transfer to another order.
  std::function<QCoro::Task<>()> transferItems;
  // The bodies of the discount editor and the seat choice.
  QString discountDialog;
  QString seatDialog;
};

}  // namespace kelth

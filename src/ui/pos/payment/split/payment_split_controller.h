#pragma once

// The split strip under the payment page's totals and its full-size picker:
// one tile per check of the group, the current one marked, paid ones
// stamped; a tap, or a choice in the picker, makes that check current. Both
// are laid out afresh from the payment state and keep nothing of their own.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/order/simple_order.h"
#include "ui/controls/future_action.h"

namespace kelth {

class BodyDialogs;
class FailureReporter;
class I18n;
class PaymentNotifier;
class Translator;

// The picker: the group's checks in a grid of four, each on its status
// colour. Closes with the chosen check's id, or with nothing.
class ShowSplitOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split strip")
  Q_PROPERTY(QString tableName READ tableName CONSTANT)
  // Each {numberText, timeText, serverName, amountText, color, open}.
  Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)

 public:
  // A status without a table-status colour (void, closed) draws on this grey.
  static constexpr const char* kNeutralColor = "#9E9E9E";

  explicit ShowSplitOrderController(std::vector<SimpleOrder> orders, QObject* parent = nullptr);

  QString tableName() const;
  QVariantList tiles() const;
  // "h:mm AM" of the creation time in local time, US English.
  static QString timeText(const SimpleOrder& order);

  Q_INVOKABLE void choose(int index);
  Q_INVOKABLE void close();

 Q_SIGNALS:
  // The chosen check's id; invalid when closed without one.
  void finished(const QVariant& id);

 private:
  std::vector<SimpleOrder> m_orders;
  bool m_done = false;
};

struct PaymentSplitDeps {
  PaymentNotifier* notifier = nullptr;  // none: no tiles
  BodyDialogs* dialogs = nullptr;       // none: view all opens nothing
  std::shared_ptr<const Translator> translator;
  I18n* i18n = nullptr;  // relabels on a language switch
  std::shared_ptr<FailureReporter> reporter;
};

class PaymentSplitController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment page")
  // Each {position, numberText, amountText, current, paid}.
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
  Q_PROPERTY(QString viewAllText READ viewAllText NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit PaymentSplitController(PaymentSplitDeps deps, QObject* parent = nullptr);

  QVariantList tiles() const;
  QString viewAllText() const;
  FutureAction* guard() { return &m_guard; }

  // A tile's tap, paid checks included; the picker. Refused while one runs.
  Q_INVOKABLE void tap(int position);
  Q_INVOKABLE void viewAll();
  // The same, awaitable.
  QCoro::Task<void> select(int position);
  QCoro::Task<void> pick();

 Q_SIGNALS:
  void changed();

 private:
  std::vector<SimpleOrder> orders() const;
  QCoro::Task<void> runPick();

  PaymentSplitDeps m_deps;
  FutureAction m_guard;
};

}  // namespace kelth

#pragma once

// The delayed-send dialog: every line of the current order by menu category,
// the lines picked, and the delay, hold or clear given to them. Nothing
// leaves the dialog until "Confirm", which starts one request with the
// changed lines and closes without waiting for it. The clock is injected.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "records/wire/delay_send_rules.h"

namespace kelth {

class BodyDialogs;
class DelaySendService;
class FailureReporter;
class FutureAction;
struct Order;

struct DelaySendDeps {
  std::shared_ptr<const Order> order;
  std::function<DateTime()> clock;  // none: the local clock
  DelayLineName nameOf;
  const DelaySendService* service = nullptr;
  BodyDialogs* dialogs = nullptr;  // the custom-time dialog
  // The number entry of the custom minutes: the number typed, none when
  // closed without one.
  std::function<QCoro::Task<std::optional<double>>(QString title, QString type)> askNumber;
  std::shared_ptr<FailureReporter> reporter;  // what the detached send fails with
};

class DelaySendPopupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")
  // Each {name, lines: [{detailId, quantity, name, sendText, selected}]}.
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)
  Q_MOC_INCLUDE("ui/controls/future_action.h")

 public:
  explicit DelaySendPopupController(DelaySendDeps deps, QObject* parent = nullptr);
  ~DelaySendPopupController() override;

  QVariantList categories() const;
  bool hasSelection() const { return !m_selected.empty(); }
  FutureAction* guard() const { return m_guard; }
  const DelaySendItemList& items() const { return m_items; }
  const std::vector<std::string>& selection() const { return m_selected; }

  // A line already sent cannot be picked; a picked one is dropped again.
  Q_INVOKABLE void toggle(const QString& detailId);
  Q_INVOKABLE void applyMinutes(int minutes);
  Q_INVOKABLE void hold();
  Q_INVOKABLE void clear();
  // The number entry and the custom-time dialog, one at a time.
  Q_INVOKABLE void customMinutes();
  Q_INVOKABLE void customTime();
  QCoro::Task<> onCustomMin();
  QCoro::Task<> onCustomTime();
  // Starts the request with the changed lines (also none) and closes.
  Q_INVOKABLE void confirm();
  // The close icon: every change is dropped, nothing is sent.
  Q_INVOKABLE void dismiss();

 Q_SIGNALS:
  void changed();
  void closeRequested();

 private:
  void apply(const DelayChoice& choice);
  DateTime now() const;

  DelaySendDeps m_deps;
  DelaySendItemList m_items;
  std::vector<std::string> m_selected;  // detail ids in tap order
  FutureAction* m_guard;
  bool m_closed = false;
};

// "Select Time": the picked clock time as whole minutes from now.
class DelaySendCustomTimeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the delayed-send dialog")
  Q_PROPERTY(QDateTime startTime READ startTime CONSTANT)

 public:
  explicit DelaySendCustomTimeController(std::function<DateTime()> clock, QObject* parent = nullptr);

  // The picker starts at the present moment.
  QDateTime startTime() const { return m_start; }
  Q_INVOKABLE void onTimeChanged(int hour, int minute);
  // The minutes, or none when the picker was never changed or the time is
  // refused (see pickedTimeDelayMinutes).
  std::optional<std::int64_t> minutes() const;
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void dismiss();

 Q_SIGNALS:
  // The minutes; an invalid value: nothing.
  void finished(const QVariant& value);

 private:
  std::function<DateTime()> m_clock;
  QDateTime m_start;
  std::optional<std::pair<int, int>> m_picked;
};

// Opens the dialog (a tap beside it does not close it) and ends when it
// closed; the request it started may still be on its way.
QCoro::Task<> showDelaySend(BodyDialogs& dialogs, DelaySendDeps deps);

}  // namespace kelth

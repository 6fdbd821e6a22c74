#pragma once

// The action of a FutureButton: runs one asynchronous action at a time. A
// trigger while it runs starts nothing; when the action ends, with a result
// or a failure, it is idle again. A failure goes on to the developer log and
// the reporter given (the owner's error reporting). Made without an action it
// is the one-action-per-tap guard of a panel's controls: each trigger names
// its own action, and a tap on any of them while one runs starts nothing.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>

namespace kelth {

class FailureReporter;

class FutureAction : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's controller")
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  using Action = std::function<QCoro::Task<void>()>;
  explicit FutureAction(Action action, std::shared_ptr<FailureReporter> reporter = {}, QObject* parent = nullptr);
  // A guard: no action of its own.
  explicit FutureAction(std::shared_ptr<FailureReporter> reporter = {}, QObject* parent = nullptr);

  bool busy() const { return m_busy; }
  // False (and nothing started) while busy.
  Q_INVOKABLE bool trigger();
  // The same, awaitable: ends when the action does (at once when busy).
  QCoro::Task<void> run();
  // `action` in place of the own one, under the same rule; `what` names it
  // in the developer log.
  bool trigger(Action action, const std::string& what);
  // Awaitable: false (and nothing started) while busy.
  QCoro::Task<bool> run(Action action);

 Q_SIGNALS:
  void busyChanged();

 private:
  void setBusy(bool busy);
  Action m_action;
  std::shared_ptr<FailureReporter> m_reporter;
  bool m_busy = false;
};

}  // namespace kelth

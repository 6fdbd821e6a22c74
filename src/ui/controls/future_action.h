#pragma once

// The action of a FutureButton: runs one asynchronous action at a time. A
// trigger while it runs starts nothing; when the action ends, with a result
// or a failure, it is idle again. A failure goes on to the developer log and
// the reporter given (the owner's error reporting).

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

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

  bool busy() const { return m_busy; }
  // False (and nothing started) while busy.
  Q_INVOKABLE bool trigger();
  // The same, awaitable: ends when the action does (at once when busy).
  QCoro::Task<void> run();

 Q_SIGNALS:
  void busyChanged();

 private:
  void setBusy(bool busy);
  Action m_action;
  std::shared_ptr<FailureReporter> m_reporter;
  bool m_busy = false;
};

}  // namespace kelth

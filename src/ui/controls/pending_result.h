#pragma once

// A result a coroutine waits for while something on screen is open (a body
// dialog, a route pushed for its result). The waiter resumes one turn of the
// event loop after the result is set, never inside the QML signal that set
// it: the item that emitted it is still on the stack then, and what the
// waiter does next may tear it down. Teardown (the page or window going)
// resumes at once instead, before the waiter's owner is gone.

#include <QObject>
#include <QVariant>

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>

namespace kelth {

class PendingResult : public QObject {
  Q_OBJECT
 public:
  // Sets the result (the first one counts) and resumes the waiter on the
  // next turn of the event loop.
  void finish(std::optional<QVariant> value);
  // Sets the result if none was set and resumes the waiter now.
  void finishNow(std::optional<QVariant> value = std::nullopt);
  bool finished() const { return m_set; }

  // What `pending` finishes with; it is kept alive by the waiting frame.
  static QCoro::Task<std::optional<QVariant>> wait(std::shared_ptr<PendingResult> pending);

 private:
  struct Awaiter;
  void resume();

  std::coroutine_handle<> m_waiter;
  std::optional<QVariant> m_value;
  bool m_set = false;
  bool m_resumed = false;
};

}  // namespace kelth

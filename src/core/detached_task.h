#pragma once

// The one way to start a task that nobody awaits. A dropped QCoro task keeps
// running, but an exception that escapes it is kept in its frame and lost;
// this helper awaits the task and writes such an exception down.

#include <QCoroTask>

#include <memory>
#include <string>

namespace kelth {

class FailureReporter;

// Runs `task` to its end with nobody waiting. An exception that escapes it
// goes to the developer log as "<what> failed: <reason>" and, when a person
// waits on the outcome, to `reporter` as its general failure alert
// (showUnexpectedFailure), unless it is a RequestError the interceptor showed
// already. Never throws.
void startDetached(QCoro::Task<> task, std::string what, std::shared_ptr<FailureReporter> reporter = nullptr);

namespace detail {
template <class T>
QCoro::Task<> discardResult(QCoro::Task<T> task) {
  co_await std::move(task);
}
}  // namespace detail

// The same for a task with a value nobody reads.
template <class T>
void startDetached(QCoro::Task<T> task, std::string what, std::shared_ptr<FailureReporter> reporter = nullptr) {
  startDetached(detail::discardResult(std::move(task)), std::move(what), std::move(reporter));
}

}  // namespace kelth

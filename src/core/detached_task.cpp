#include "core/detached_task.h"

#include <QLoggingCategory>

#include <exception>

#include "core/http/failure_reporter.h"
#include "core/http/request_error.h"

Q_LOGGING_CATEGORY(lcDetached, "kelth.task")

namespace kelth {

namespace {

QCoro::Task<> awaitAndLog(QCoro::Task<> task, std::string what, std::shared_ptr<FailureReporter> reporter) {
  std::string reason;
  bool shown = false;
  try {
    co_await std::move(task);
    co_return;
  } catch (const RequestError& error) {
    reason = error.what();
    shown = error.reported();
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
  }
  qCWarning(lcDetached).noquote() << QString::fromStdString(what + " failed" + (reason.empty() ? "" : ": " + reason));
  // The interceptor's alert is the one of a refused call; any other failure
  // gets the general text, since the reason is for developers only.
  if (reporter && !shown) {
    try {
      reporter->showUnexpectedFailure();
    } catch (...) {
      // The report must not become the next lost exception.
    }
  }
}

}  // namespace

void startDetached(QCoro::Task<> task, std::string what, std::shared_ptr<FailureReporter> reporter) {
  // The wrapper's frame owns the task; dropping the wrapper leaves both running.
  awaitAndLog(std::move(task), std::move(what), std::move(reporter));
}

}  // namespace kelth

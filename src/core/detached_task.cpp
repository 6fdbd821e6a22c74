#include "core/detached_task.h"

#include <QLoggingCategory>

#include <exception>

#include "core/http/failure_reporter.h"

Q_LOGGING_CATEGORY(lcDetached, "kelth.task")

namespace kelth {

namespace {

QCoro::Task<> awaitAndLog(QCoro::Task<> task, std::string what, std::shared_ptr<FailureReporter> reporter) {
  std::string reason;
  try {
    co_await std::move(task);
    co_return;
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
  }
  qCWarning(lcDetached).noquote() << QString::fromStdString(what + " failed" + (reason.empty() ? "" : ": " + reason));
  if (reporter) {
    try {
      reporter->showFailedAlert(reason.empty() ? "Internal Error" : reason);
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

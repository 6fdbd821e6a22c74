#include "core/detached_task.h"

#include <QLoggingCategory>

#include <exception>

#include "core/detached_task_count.h"
#include "core/http/failure_reporter.h"
#include "core/http/request_error.h"

Q_LOGGING_CATEGORY(lcDetached, "kelth.task")

namespace kelth {

namespace {

// Tasks run on the one event-loop thread.
std::size_t g_running = 0;

// Counts its task from the start until its frame goes, however it ends.
struct Running {
  Running() { ++g_running; }
  ~Running() { --g_running; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

QCoro::Task<> awaitAndLog(QCoro::Task<> task, std::string what, std::shared_ptr<FailureReporter> reporter) {
  const Running running;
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

std::size_t runningDetachedTasks() { return g_running; }

void startDetached(QCoro::Task<> task, std::string what, std::shared_ptr<FailureReporter> reporter) {
  // The wrapper's frame owns the task; dropping the wrapper leaves both running.
  awaitAndLog(std::move(task), std::move(what), std::move(reporter));
}

}  // namespace kelth

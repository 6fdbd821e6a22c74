/*
 * Checks what startDetached does with the outcome of a coroutine that nobody awaits. Small tasks
 * sleep for a millisecond and then end or throw, while the test turns the event loop until the
 * effect shows. The captured log and a recording reporter stand for the two places a failure can
 * reach. The label passed to startDetached opens the log text.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <stdexcept>

#include "core/detached_task.h"
#include "core/http/failure_reporter.h"
#include "core/http/request_error.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;

// Keeps the alerts in order of arrival. Toasts are ignored, so a failure shown as a toast would
// leave the list empty.
struct RecordingReporter : FailureReporter {
  std::vector<std::string> alerts;
  void showFailedAlert(const std::string& text) override { alerts.push_back(text); }
  void showToast(const std::string&, ToastPosition, std::chrono::milliseconds) override {}
};

// Fails only after its starter has returned, as a real request does.
QCoro::Task<> failLater(bool* reached, std::function<void()> fail) {
  // The suspension hands control back to the caller. The flag behind the pointer has to outlive
  // the task, so the tests wait for its end before their locals go.
  co_await QCoro::sleepFor(1ms);
  *reached = true;
  fail();
}

// The reported flag is what tells apart a refusal that a person has already been shown from one
// that nobody has seen.
RequestError refusal(int status, bool reported) {
  HttpReply reply;
  reply.status = status;
  reply.reason = "Internal Server Error";
  reply.reported = reported;
  return RequestError::status(std::move(reply));
}

// The log has the reason; a person sees the interceptor's alert of a refused
// call alone, and the general text of any other failure, never the reason.
TEST(StartDetached, AnEscapedExceptionReachesTheLogAndTheReporterOnce) {
  const std::string general = FailureReporter::kUnexpectedFailureText;
  struct Case {
    std::function<void()> fail;
    std::string logLine;
    std::vector<std::string> alerts;
  };
  // An exception outside std::exception, such as the thrown 7, has no text, so its log line stops
  // after "failed". Errors marked as reported expect no alert, whether they are an HTTP status or
  // a transport failure.
  const Case cases[] = {
      {[] { throw std::runtime_error("Order: the reply is not an order object"); },
       "kelth.task: printer mapping save failed: Order: the reply is not an order object", {general}},
      {[] { throw 7; }, "kelth.task: printer mapping save failed", {general}},
      {[] { throw refusal(500, true); }, "kelth.task: printer mapping save failed: HTTP 500 Internal Server Error", {}},
      {[] {
         RequestError error = RequestError::transport("Connection refused");
         error.markReported();
         throw error;
       },
       "kelth.task: printer mapping save failed: Connection refused", {}},
      // A client without the interceptor showed nothing.
      {[] { throw refusal(404, false); }, "kelth.task: printer mapping save failed: HTTP 404 Internal Server Error",
       {general}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logLine);
    LogCapture log;
    auto reporter = std::make_shared<RecordingReporter>();
    bool reached = false;
    startDetached(failLater(&reached, c.fail), "printer mapping save", reporter);
    EXPECT_FALSE(reached);  // still running when the starter is back
    ASSERT_TRUE(QTest::qWaitFor([&] { return !LogCapture::lines().empty(); }, 5000));
    // Leaves time for a second alert or log line to appear, so the counts below can catch a
    // duplicate.
    QTest::qWait(5);
    EXPECT_EQ(reporter->alerts, c.alerts);
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_EQ(LogCapture::lines().front(), c.logLine);
  }
}

TEST(StartDetached, ATaskThatEndsWellLeavesNoTraceAndValuesAreDropped) {
  LogCapture log;
  auto reporter = std::make_shared<RecordingReporter>();
  bool reached = false;
  startDetached(failLater(&reached, [] {}), "close-out print", reporter);
  int value = 0;
  // The pointer is a parameter, not a capture. Parameters are copied into the coroutine's frame,
  // while captures live in the lambda object, which is destroyed at the end of this statement,
  // before the task resumes.
  startDetached([](int* out) -> QCoro::Task<int> {
    co_await QCoro::sleepFor(1ms);
    *out = 42;
    co_return 42;
  }(&value), "count");
  ASSERT_TRUE(QTest::qWaitFor([&] { return reached && value == 42; }, 5000));
  QTest::qWait(5);
  // Nothing signals the absence of a report, so this is checked after both tasks have stored their
  // results and a short wait has passed.
  EXPECT_TRUE(reporter->alerts.empty());
  EXPECT_TRUE(LogCapture::lines().empty());
}

// The reporter argument is left out here: the failure must still be logged and must not need a
// reporter.
TEST(StartDetached, WithoutAReporterTheFailureIsOnlyLogged) {
  LogCapture log;
  startDetached([]() -> QCoro::Task<bool> {
    co_await QCoro::sleepFor(1ms);
    throw std::logic_error("no branch");
  }(), "main window start");
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("main window start failed: no branch"); }, 5000));
}

}  // namespace
}  // namespace kelth

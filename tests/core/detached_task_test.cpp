#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <stdexcept>

#include "core/detached_task.h"
#include "core/http/failure_reporter.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;

struct RecordingReporter : FailureReporter {
  std::vector<std::string> alerts;
  void showFailedAlert(const std::string& text) override { alerts.push_back(text); }
  void showToast(const std::string&, ToastPosition, std::chrono::milliseconds) override {}
};

// Fails only after its starter has returned, as a real request does.
QCoro::Task<> failLater(bool* reached, std::function<void()> fail) {
  co_await QCoro::sleepFor(1ms);
  *reached = true;
  fail();
}

TEST(StartDetached, AnEscapedExceptionReachesTheLogAndTheReporter) {
  struct Case {
    std::function<void()> fail;
    std::string logLine;
    std::string alert;
  };
  for (const auto& c : {Case{[] { throw std::runtime_error("HTTP 503"); }, "kelth.task: printer mapping save failed: HTTP 503", "HTTP 503"},
                        Case{[] { throw 7; }, "kelth.task: printer mapping save failed", "Internal Error"}}) {
    LogCapture log;
    auto reporter = std::make_shared<RecordingReporter>();
    bool reached = false;
    startDetached(failLater(&reached, c.fail), "printer mapping save", reporter);
    EXPECT_FALSE(reached);  // still running when the starter is back
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reporter->alerts.empty(); }, 5000));
    EXPECT_EQ(reporter->alerts, std::vector<std::string>{c.alert});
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
  startDetached([](int* out) -> QCoro::Task<int> {
    co_await QCoro::sleepFor(1ms);
    *out = 42;
    co_return 42;
  }(&value), "count");
  ASSERT_TRUE(QTest::qWaitFor([&] { return reached && value == 42; }, 5000));
  QTest::qWait(5);
  EXPECT_TRUE(reporter->alerts.empty());
  EXPECT_TRUE(LogCapture::lines().empty());
}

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

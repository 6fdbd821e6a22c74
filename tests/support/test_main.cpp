#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtCore/qtestsupport_core.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/detached_task_count.h"
#include "support/sanitizer_options.h"

#include <unistd.h>

#ifdef KELTH_SANITIZE
// The sanitizers' settings of every test, also when a program is run by hand;
// the variables below carry them to the programs a test starts. A report ends
// the test with a failure (UBSan through -fno-sanitize-recover).
// A program may add to the address sanitizer's with its own definition
// (weak here), for a report of Qt's own libraries that has no suppression.
namespace {
constexpr const char* kAsanOptions = KELTH_ASAN_OPTIONS;
constexpr const char* kUbsanOptions = "print_stacktrace=1";
constexpr const char* kLsanOptions = "suppressions=" KELTH_LSAN_SUPPRESSIONS ":print_suppressions=0";
}  // namespace
extern "C" __attribute__((weak)) const char* __asan_default_options() { return kAsanOptions; }
extern "C" const char* __ubsan_default_options() { return kUbsanOptions; }
extern "C" const char* __lsan_default_options() { return kLsanOptions; }
#endif

namespace {

// A test's objects are gone when it ends, but a task it started without
// waiting (a log line, a print) may still wait on a reply. Left so, it would
// resume in the next test or never, a frame and its client kept until exit.
// Its server is gone, so it ends soon; deleted objects go with it.
class EndDetachedTasks : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!QTest::qWaitFor([] { return kelth::runningDetachedTasks() == 0; }, 3000)) {
      std::fprintf(stderr, "note: %zu detached task(s) still running after the test\n", kelth::runningDetachedTasks());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// The zone ctest gives every test (tests/CMakeLists.txt), also for a program
// run by hand: it has a DST change and a half-hour offset, so a lost
// local-time conversion fails. A test that needs another sets it itself
// (support/scoped_zone.h). Set before the tests' own static objects are made:
// a fixed time made at load time already asks for the local zone, which Qt
// then keeps.
__attribute__((constructor(101))) void setTestZone() {
  setenv("TZ", "Australia/Adelaide", 1);
  tzset();
}

}  // namespace

namespace kelth::testing {
// A program that needs something before the application exists (the web
// engine) defines its own.
__attribute__((weak)) void beforeApplication() {}
}  // namespace kelth::testing

int main(int argc, char** argv) {
#ifdef KELTH_SANITIZE
  setenv("ASAN_OPTIONS", kAsanOptions, 0);
  setenv("UBSAN_OPTIONS", kUbsanOptions, 0);
  setenv("LSAN_OPTIONS", kLsanOptions, 0);
#endif
  // Set before the application exists so that no test needs a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Keeps Qt from warning about it, which the QML smoke test would count.
    const QString runtime = QDir::tempPath() + "/kelth-test-runtime-" + QString::number(getuid());
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
  }
  // No test asks for a name off this machine: a cloud address a test does not
  // set itself is a closed loopback port, which refuses at once.
  for (const char* address : {"KELTH_CLOUD_BASE_URL", "KELTH_BACKOFFICE_BASE_URL"})
    if (qEnvironmentVariableIsEmpty(address)) qputenv(address, "http://127.0.0.1:9");
  kelth::testing::beforeApplication();
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new EndDetachedTasks);
  return RUN_ALL_TESTS();
}

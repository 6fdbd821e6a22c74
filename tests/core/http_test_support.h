#pragma once

// A terminal's HTTP environment against an in-process stand-in local server:
// a settings store in a temporary folder, a recording failure reporter and
// the endpoint pointed at the stand-in's ephemeral port.

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "core/detached_task_count.h"
#include "core/http/http_environment.h"
#include "support/wait_for.h"
#include "core/settings/local_storage.h"
#include "standin/local_server.h"

namespace kelth::testing {

class RecordingReporter : public FailureReporter {
 public:
  struct Toast {
    std::string text;
    ToastPosition position;
    std::chrono::milliseconds duration;
  };
  void showFailedAlert(const std::string& text) override { alerts.push_back(text); }
  void showToast(const std::string& text, ToastPosition position, std::chrono::milliseconds duration) override {
    toasts.push_back({text, position, duration});
  }
  std::size_t reports() const { return alerts.size() + toasts.size(); }

  std::vector<std::string> alerts;
  std::vector<Toast> toasts;
};

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
  return QTest::qWaitFor(condition, timeoutMs);
}

class HttpTestBed {
 public:
  explicit HttpTestBed(std::string buildMode = "pos") : m_buildMode(std::move(buildMode)) {
    storage = std::make_shared<LocalStorage>(SpUtil::open(m_dir.filePath("settings.json")));
    storage->setServerIp("127.0.0.1");
    storage->setDeviceId("till-7");
    storage->setPosMode(m_buildMode);
    storage->setTerminalName("Till 1");
    server.start();
    printServer.start();
  }
  // A task the test left running (an unlock, a log line) ends against these
  // stand-ins. Once they are gone it would connect to a freed port, which
  // another test program's stand-in may have taken and never answer.
  ~HttpTestBed() { waitUntil([] { return runningDetachedTasks() == 0; }, 3000); }
  HttpTestBed(const HttpTestBed&) = delete;
  HttpTestBed& operator=(const HttpTestBed&) = delete;

  // A new environment each call, so a test may change the settings first.
  HttpEnvironmentPtr env() const {
    auto e = std::make_shared<HttpEnvironment>();
    e->storage = storage;
    e->endpoint.port = server.port();
    e->endpoint.printPort = printServer.port();
    e->reporter = reporter;
    e->buildMode = m_buildMode;
    e->appVersion = [] { return std::string("9.8.7"); };
    return e;
  }

  // The same, with nothing listening on the local-server port.
  HttpEnvironmentPtr refusedEnv() const {
    auto e = std::const_pointer_cast<HttpEnvironment>(env());
    e->endpoint.port = standin::unusedLoopbackPort();
    return e;
  }

  std::shared_ptr<LocalStorage> storage;
  standin::LocalServer server;
  standin::LocalServer printServer;
  std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();

 private:
  QTemporaryDir m_dir;
  std::string m_buildMode;
};

// A yes/no operation as the API objects have them: true exactly when 200.
struct DemoOrderApi {
  std::shared_ptr<HttpClient> client;

  QCoro::Task<bool> lock(std::string id) const {
    const auto c = client;
    const HttpReply reply = co_await c->post("/api/order/lock/" + id);
    co_return reply.status == 200;
  }
};

}  // namespace kelth::testing

#pragma once

// A staff POS shell against the stand-in local server with the sample
// store: the window's context, virtual time, and fakes of the screens, the
// web host, the registry and the program start.

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_store.h"
#include "app/pos_shell_wiring.h"
#include "app/window_context.h"
#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http_test_support.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_shell_platform.h"
#include "ui/pos/shell/pos_staff_passcode.h"

namespace kelth::testing {

// Waits fire when the test moves the clock past them, in time order.
class VirtualTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    m_pending.push_back({m_now + delay, m_serial++, std::move(fire)});
  }
  void advance(std::chrono::milliseconds by) {
    const auto until = m_now + by;
    for (;;) {
      auto next = m_pending.end();
      for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->at <= until && (next == m_pending.end() || it->at < next->at ||
                                (it->at == next->at && it->serial < next->serial)))
          next = it;
      }
      if (next == m_pending.end()) break;
      m_now = std::max(m_now, next->at);
      auto fire = std::move(next->fire);
      m_pending.erase(next);
      fire();
    }
    m_now = until;
  }
  std::size_t pending() const { return m_pending.size(); }

 private:
  struct Wait {
    std::chrono::milliseconds at;
    quint64 serial;
    std::function<void()> fire;
  };
  std::chrono::milliseconds m_now{0};
  quint64 m_serial = 0;
  std::vector<Wait> m_pending;
};

class FakeWindows : public MultiWindowManager {
 public:
  std::vector<QRect> screenList = {QRect(0, 0, 2048, 1536)};
  bool refuse = false;
  struct Made {
    std::string argument;
    QRect frame;
  };
  std::vector<Made> made;
  std::vector<QRect> screens() const override { return screenList; }
  std::optional<int> createWindow(const std::string& argument, const QRect& frame) override {
    made.push_back({argument, frame});
    if (refuse) return std::nullopt;
    return int(made.size());
  }
};

class FakeWebPage : public WebPage {
 public:
  int initialised = 0;
  std::vector<QUrl> loads;
  void initialise() override { ++initialised; }
  void load(const QUrl& url) override {
    loads.push_back(url);
    Q_EMIT urlChanged();
  }
  QUrl url() const override { return loads.empty() ? QUrl() : loads.back(); }
  // No view: the window shows nothing where the engine would draw.
  QUrl view() const override { return {}; }
  void post(const QString& origin, const QString& text) { Q_EMIT messagePosted(origin, text); }
};

class FakeWebHost : public WebPageHost {
 public:
  std::vector<WebPageOptions> options;
  std::vector<QPointer<FakeWebPage>> pages;
  bool unavailable = false;  // as the engine where it cannot start
  std::unique_ptr<WebPage> makePage(const WebPageOptions& asked) override {
    options.push_back(asked);
    if (unavailable) return nullptr;
    auto page = std::make_unique<FakeWebPage>();
    pages.push_back(page.get());
    return page;
  }
};

class FakeRegistry : public RegistryReader {
 public:
  // A value's text, or the error its read throws.
  struct Value {
    std::string name;
    std::string value;
    std::optional<std::string> error;
  };
  std::map<std::string, std::vector<Value>> keys;
  int opened = 0;
  int closed = 0;
  int openKey(const std::string& path) override {
    if (!keys.count(path)) throw std::runtime_error("Can't open registry key");
    m_open = path;
    ++opened;
    return opened;
  }
  std::optional<RegistryKeyValuePair> enumerateKey(int, int index) override {
    const auto& values = keys.at(m_open);
    if (index >= int(values.size())) return std::nullopt;
    const Value& v = values[std::size_t(index)];
    if (v.error) throw std::runtime_error(*v.error);
    return RegistryKeyValuePair{v.name, v.value};
  }
  void closeKey(int) override { ++closed; }

 private:
  std::string m_open;
};

class FakeProcesses : public ProcessStarter {
 public:
  std::vector<QString> programs;  // that exist
  std::vector<QString> started;
  bool isExecutableFile(const QString& path) const override {
    return std::find(programs.begin(), programs.end(), path) != programs.end();
  }
  bool start(const QString& program) override {
    started.push_back(program);
    return true;
  }
};

// Runs what waits on the event loop and on the virtual clock up to `by`.
inline void settleOn(VirtualTimers& timers, std::chrono::milliseconds by = std::chrono::milliseconds(0)) {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  timers.advance(by);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Settles until `done` holds or `ms` of real time went (requests to the
// stand-in need the event loop).
inline bool settleUntilOn(VirtualTimers& timers, const std::function<bool()>& done, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 10) {
    settleOn(timers);
    if (done()) return true;
    QThread::msleep(10);
  }
  return done();
}

// The sample store's branch stored as this terminal's.
inline void storeSampleBranch(LocalStorage& storage) {
  storage.setBranchId("b-2001");
  Branch branch;
  branch.id = "b-2001";
  branch.companyID = "c-1001";
  branch.name = "Harbor Lantern Downtown";
  StoredRecords(storage).setBranch(branch);
}

// A terminal's first start: no device id stored yet; the window's store is
// opened the way the terminal opens it, with this device id.
struct FirstStart {
  std::string deviceId;
};

// A window context against the bed's stand-ins with the sample store, its
// settings opened, in English; with the sample branch stored unless asked not to.
inline std::unique_ptr<WindowContext> sampleWindowContext(HttpTestBed& bed, bool storeBranch,
                                                          const std::optional<FirstStart>& first = std::nullopt) {
  Endpoint endpoint;
  endpoint.host = "127.0.0.1";
  endpoint.port = bed.server.port();
  endpoint.printPort = bed.printServer.port();
  auto context = std::make_unique<WindowContext>(endpoint);
  context->i18n().load(Translations::kFallbackLanguage);
  bed.server.store().table("data") = standin::sampleStoreData();
  if (storeBranch) storeSampleBranch(*bed.storage);
  if (first) {
    bed.storage->store().remove(LocalStorage::kDeviceId);
    openMainWindowStore(*context, bed.storage, first->deviceId);
  } else {
    context->storeOpened(bed.storage);
  }
  return context;
}

class ShellBed {
 public:
  explicit ShellBed(bool storeBranch = true, const std::optional<FirstStart>& first = std::nullopt) {
    context = sampleWindowContext(bed, storeBranch, first);
    PosShellPlatform platform;
    platform.windows = &windows;
    platform.web = &web;
    platform.registry = &registry;
    platform.processes = &processes;
    platform.timers = &timers;
    platform.clock = [this] { return now; };
    platform.exit = [this](int code) { exitCode = code; };
    deps = posShellDeps(*context, platform);
  }

  PosShell& make() {
    shell = std::make_unique<PosShell>(deps);
    return *shell;
  }
  PosShell& operator*() { return shell ? *shell : make(); }
  PosNavigator& nav() { return (**this).navigator(); }

  void loadStore() { ASSERT_TRUE(testing::waitFor(context->dataService()->getDataFromPos())); }
  StaffService& staff() { return *context->staffServiceProvider(); }
  // Signs in the sample member with this PIN.
  void signIn(const char* pin) { ASSERT_TRUE(testing::waitFor(staff().loginStaff(pin))); }
  // Runs what waits on the event loop and on the clock up to `by`.
  void settle(std::chrono::milliseconds by = std::chrono::milliseconds(0)) { settleOn(timers, by); }
  // Until `done` holds (requests to the stand-in need the event loop).
  bool settleUntil(const std::function<bool()>& done, int ms = 5000) { return settleUntilOn(timers, done, ms); }
  // Types a PIN into the open gate and presses Enter; the check runs 300 ms later.
  void enterPin(const char* pin) {
    PosStaffPasscodeController* dialog = (**this).gate().dialog();
    ASSERT_NE(dialog, nullptr);
    for (const char* c = pin; *c; ++c) dialog->press(QString(QChar(*c)));
    dialog->enter();
    settle(std::chrono::milliseconds(300));
  }

  HttpTestBed bed;
  std::unique_ptr<WindowContext> context;
  VirtualTimers timers;
  FakeWindows windows;
  FakeWebHost web;
  FakeRegistry registry;
  FakeProcesses processes;
  QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(18, 5, 0));
  int exitCode = -1;
  PosShellDeps deps;
  std::unique_ptr<PosShell> shell;
};

// The manager's staff type may take these tenders (set before the store loads).
inline void allowTenders(ShellBed& shell, std::initializer_list<int> typeIds) {
  Json& data = shell.bed.server.store().table("data");
  Json rights = Json::array();
  for (int id : typeIds) rights.push_back({{"staffTypeId", 1}, {"paymentTypeId", id}});
  data["staffTypes"][0]["paymentPermissions"] = rights;
  for (Json& staff : data["staffs"])
    for (Json& p : staff["permissionsList"])
      if (p["staffTypeID"] == 1) p["staffType"]["paymentPermissions"] = rights;
}

}  // namespace kelth::testing

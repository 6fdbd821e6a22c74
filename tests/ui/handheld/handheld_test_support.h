#pragma once

// A handheld shell against the stand-in local server with the sample store:
// the window's context in the stored mode "handpos", virtual time, the
// window's DialogService, and a staff service whose PIN dialog answers what
// the test scripts (the window's own one is driven in the window tests).
// The terminal page's scan probes 127.0.0.x at the stand-in's port.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/handheld_shell_wiring.h"
#include "app/window_context.h"
#include "core/http_test_support.h"
#include "core/settings/local_storage.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "standin/standin_reply.h"
#include "support/scripted_dialogs.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/handheld/handheld_shell.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

class HandheldBed {
 public:
  explicit HandheldBed(bool storeBranch = true) {
    context = sampleWindowContext(bed, storeBranch);
    storage().setPosMode("handpos");
    staff = std::make_unique<StaffService>(context->storeData(), context->storage(), scripted,
                                           context->translations());
    deps = handheldShellDeps(*context, &timers);
    deps.staff = staff.get();
    deps.dialogPort = scripted;
    deps.scanAddress = [] { return QStringLiteral("127.0.0.1"); };
    deps.scanPort = bed.server.port();
    deps.connectTimeoutMs = 2000;
    deps.clock = [this] { return now; };
    deps.packageInfo = [] {
      handheld::PackageInfo p;
      p.version = "4.2.0";
      return p;
    };
  }
  ~HandheldBed() {
    shell.reset();
    staff.reset();
  }

  handheld::HandheldShell& make() {
    shell = std::make_unique<handheld::HandheldShell>(deps);
    return *shell;
  }
  // Made, started and settled past Home.
  handheld::HandheldShell& start() {
    make().start();
    settleUntil([&] { return nav().currentRoute() != "/"; });
    settle();
    return *shell;
  }
  void loadStore() { ASSERT_TRUE(testing::waitFor(context->dataService()->getDataFromPos())); }
  void signIn(const char* pin) { ASSERT_TRUE(testing::waitFor(staff->loginStaff(pin))); }
  // Signed in on "/main" alone.
  void onMain(const char* pin) {
    signIn(pin);
    ASSERT_TRUE(nav().replaceAll("/main"));
    settle();
  }

  Navigator& nav() { return shell->navigator(); }
  LocalStorage& storage() { return *context->storage(); }
  DialogService& dialogs() { return context->dialogs(); }
  Holders& holders() { return *context->holders(); }
  std::size_t requests() { return bed.server.requests().size(); }
  // What the window showed of failures: alerts and the toast.
  int failuresShown() { return dialogs().alertCount() + (dialogs().toastVisible() ? 1 : 0); }
  std::size_t passcodeAsks() const {
    std::size_t n = 0;
    for (const auto& c : scripted->calls) n += c.kind == "passcode";
    return n;
  }
  // The body url of the top dialog ("" for none).
  QString topDialog() {
    const QVariantList all = dialogs().dialogs();
    return all.isEmpty() ? QString() : all.back().toMap().value("url").toString();
  }

  void settle(std::chrono::milliseconds by = std::chrono::milliseconds(0)) { settleOn(timers, by); }
  bool settleUntil(const std::function<bool()>& done, int ms = 5000) { return settleUntilOn(timers, done, ms); }

  HttpTestBed bed;
  std::unique_ptr<WindowContext> context;
  std::shared_ptr<ScriptedDialogs> scripted = std::make_shared<ScriptedDialogs>();
  std::unique_ptr<StaffService> staff;
  VirtualTimers timers;
  QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(18, 5, 0));
  handheld::HandheldShellDeps deps;
  std::unique_ptr<handheld::HandheldShell> shell;
};

}  // namespace kelth::testing

// Screenshots of the staff POS shell for review, against the stand-in's
// sample store: the home page (with and without a signed-in member, in each
// language), the app bar, the gate, the notifications panel, the
// more-settings grid and the help page, at 2048x1536 and 1024x768.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QtCore/qtestsupport_core.h>

#include "app/pos_shell_wiring.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/help_controller.h"
#include "ui/pos/shell/main_page_controller.h"
#include "ui/pos/shell/notifications_controller.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_shell_platform.h"
#include "ui/pos/shell/pos_staff_passcode.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// Renders shell pages to picture files and checks that each picture has content and reached the
// disk. Each test builds its own ShellShots, which fills the bench's store data and attaches a
// PosShell to the bench's engine. A test then opens a controller and passes it to the page under
// the key "controller". Sign-in, language and the open settings grid are state that carries over
// from one shot to the next, so the order of the shots decides what each one shows.
QUrl shellPage(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/shell/%1.qml").arg(name)); }

// The file names spell both sizes out by hand, so a change of size must be made in them too.
const QSize kSmall(1024, 768);

struct ShellShots {
  ShellShots() {
    // Goes in before the shell is built from the same context, so the store is already there for
    // anything the shell reads at its start.
    bench.context().storeData()->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
    PosShellPlatform platform;
    // The platform takes plain addresses, so both members have to outlive the shell.
    platform.registry = &registry;
    platform.processes = &processes;
    // A fixed moment keeps whatever is drawn from this clock the same in every run.
    platform.clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(18, 5, 0)); };
    // Does nothing, so an exit asked for by the shell cannot end the test program.
    platform.exit = [](int) {};
    PosShellDeps deps = posShellDeps(bench.context(), platform);
    deps.version = "1.0.0";  // the program's, which a test has none of
    shell = std::make_unique<PosShell>(std::move(deps));
    shell->attachTo(bench.engine());
  }
  // Runs while the shell and the bench still exist; AppBarAndMoreSettings leaves the grid open and
  // relies on this to close it.
  ~ShellShots() { shell->setMoreSettingsOpen(false); }

  // Writes the shot and checks that it holds more than a background.
  void keep(const QImage& shot, const QString& name) {
    // The assert leaves only this function, so a null picture fails the test but the shots after
    // it are still taken.
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    QSet<QRgb> colours;
    // Looks at every fifth pixel both ways and stops at the fourth colour. A 1024x768 picture
    // costs at most 205 x 154 = 31570 looks, and only a nearly flat one needs them all.
    for (int y = 0; y < shot.height() && colours.size() < 4; y += 5)
      for (int x = 0; x < shot.width() && colours.size() < 4; x += 5) colours.insert(shot.pixel(x, y));
    EXPECT_GE(colours.size(), 3) << name.toStdString();
    // Still reached when the colour check fails, so a poor picture is saved and can be looked at.
    EXPECT_TRUE(QFileInfo::exists(bench.save(shot, name)));
  }
  // Holds a bare pointer: the controller must live until the shot is taken.
  QVariantMap with(QObject* controller) { return {{"controller", QVariant::fromValue(controller)}}; }
  void language(const char* code) { bench.context().i18n().load(code); }

  // Members are destroyed from the last to the first: the shell goes before the process starter,
  // the registry and the bench it was built on.
  testing::ScreenshotBench bench{"pos"};
  NoRegistry registry;
  QtProcessStarter processes;
  std::unique_ptr<PosShell> shell;
};

TEST(PosShellScreenshots, HomePageInEveryLanguage) {
  ShellShots s;
  MainPageController page;
  page.open(*s.shell);
  s.keep(s.bench.shoot(shellPage("MainPage"), Scale::kStaffPosSize, s.with(&page)), "PosHome_2048x1536");
  s.keep(s.bench.shoot(shellPage("MainPage"), kSmall, s.with(&page)), "PosHome_1024x768");
  // Comes after the first two shots, which need a home page with nobody signed in.
  ASSERT_TRUE(testing::waitFor(s.bench.context().staffServiceProvider()->loginStaff("2222")));
  s.keep(s.bench.shoot(shellPage("MainPage"), Scale::kStaffPosSize, s.with(&page)), "PosHome_signedIn_2048x1536");
  s.keep(s.bench.shoot(shellPage("MainPage"), kSmall, s.with(&page)), "PosHome_signedIn_1024x768");
  for (const char* lang : {"zh-Hans", "zh-Hant", "es-MX"}) {
    s.language(lang);
    s.keep(s.bench.shoot(shellPage("MainPage"), Scale::kStaffPosSize, s.with(&page)),
           QString("PosHome_signedIn_%1_2048x1536").arg(lang));
  }
  s.language("en_US");
}

TEST(PosShellScreenshots, AppBarAndMoreSettings) {
  ShellShots s;
  s.keep(s.bench.shoot(shellPage("LandscapePOSAppBar"), QSize(2048, 64)), "PosAppBar_2048");
  s.keep(s.bench.shoot(shellPage("LandscapePOSAppBar"), QSize(1024, 64)), "PosAppBar_1024");
  MainPageController page;
  page.open(*s.shell);
  // Opened on the shell, not on the page's controller; every later shot in this test shows the
  // grid.
  s.shell->setMoreSettingsOpen(true);
  s.keep(s.bench.shoot(shellPage("MainPage"), Scale::kStaffPosSize, s.with(&page)), "PosMoreSettings_2048x1536");
  s.keep(s.bench.shoot(shellPage("MainPage"), kSmall, s.with(&page)), "PosMoreSettings_1024x768");
  for (const char* lang : {"zh-Hans", "zh-Hant", "es-MX"}) {
    s.language(lang);
    s.keep(s.bench.shoot(shellPage("MainPage"), kSmall, s.with(&page)), QString("PosMoreSettings_%1_1024x768").arg(lang));
  }
  s.language("en_US");
}

TEST(PosShellScreenshots, GateInBothModes) {
  ShellShots s;
  PosStaffPasscodeController::Services services;
  services.staff = s.bench.context().staffServiceProvider();
  services.store = s.bench.context().storeData();
  PosStaffPasscodeController normal;
  normal.open(services, {{StaffPermission::takeOrder}, true, std::nullopt});
  // Two digits and no enter, so the entry is drawn partly filled.
  normal.press("1");
  normal.press("2");
  s.keep(s.bench.shoot(shellPage("PosStaffPasscode"), Scale::kStaffPosSize, s.with(&normal)), "PosGate_2048x1536");
  s.keep(s.bench.shoot(shellPage("PosStaffPasscode"), kSmall, s.with(&normal)), "PosGate_1024x768");
  ASSERT_TRUE(testing::waitFor(s.bench.context().staffServiceProvider()->loginStaff("3333")));
  PosStaffPasscodeController supervisor;
  // The request is the same as for the first gate. What differs is that a member has signed in by
  // now, and the assert below checks that this gives the supervisor mode.
  supervisor.open(services, {{StaffPermission::takeOrder}, true, std::nullopt});
  ASSERT_TRUE(supervisor.supervisor());
  s.keep(s.bench.shoot(shellPage("PosStaffPasscode"), Scale::kStaffPosSize, s.with(&supervisor)),
         "PosGate_supervisor_2048x1536");
  s.keep(s.bench.shoot(shellPage("PosStaffPasscode"), kSmall, s.with(&supervisor)), "PosGate_supervisor_1024x768");
  for (const char* lang : {"zh-Hans", "zh-Hant", "es-MX"}) {
    s.language(lang);
    s.keep(s.bench.shoot(shellPage("PosStaffPasscode"), kSmall, s.with(&supervisor)),
           QString("PosGate_supervisor_%1_1024x768").arg(lang));
  }
  s.language("en_US");
}

TEST(PosShellScreenshots, NotificationsAndHelp) {
  ShellShots s;
  NotificationsController panel;
  panel.open(*s.shell);
  // Waits at most 200 x 10 ms, about two seconds; qWait runs the event loop, so the notifications
  // can arrive meanwhile.
  for (int i = 0; i < 200 && panel.shown().empty(); ++i) QTest::qWait(10);
  ASSERT_FALSE(panel.shown().empty());
  s.keep(s.bench.shoot(shellPage("NotificationContainer"), Scale::kStaffPosSize, s.with(&panel)),
         "PosNotifications_2048x1536");
  s.keep(s.bench.shoot(shellPage("NotificationContainer"), kSmall, s.with(&panel)), "PosNotifications_1024x768");
  HelpController help;
  help.open(*s.shell);
  s.keep(s.bench.shoot(shellPage("HelpPage"), Scale::kStaffPosSize, s.with(&help)), "PosHelp_2048x1536");
  s.keep(s.bench.shoot(shellPage("HelpPage"), kSmall, s.with(&help)), "PosHelp_1024x768");
  s.language("es-MX");
  s.keep(s.bench.shoot(shellPage("HelpPage"), kSmall, s.with(&help)), "PosHelp_es-MX_1024x768");
  s.language("en_US");
}

}  // namespace
}  // namespace kelth

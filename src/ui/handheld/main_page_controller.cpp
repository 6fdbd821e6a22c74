/*
 * Runs the controls of the handheld's main page, one at a time. tap starts run detached, and run
 * holds the busy flag while it picks a direct push, a permission check followed by a push, or the
 * reload, language or sign-out steps. Reload and sign-out clear the staff member and put the
 * passcode page in this page's place, so the controller may go while its own coroutine still runs.
 * The coroutines therefore keep what they need after a wait in locals and QPointers.
 */
#include "ui/handheld/main_page_controller.h"

#include <cctype>

#include "core/detached_task.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/org/staff_permission.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"

namespace kelth::handheld {

namespace {
constexpr const char* kFallbackSecond = "zh-Hant";

// The translation file of a store's language name ("zh_hant", "en_us" ...); "" for none.
std::string supportedLanguage(const std::string& locale) {
  const auto fold = [](std::string s) {
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : s) c = c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const std::string& language : Translations::supportedLanguages()) {
    if (fold(language) == fold(locale)) return language;
  }
  return {};
}
}  // namespace

MainPageController::MainPageController(QObject* parent) : QObject(parent) {}

void MainPageController::open(HandheldShell& shell) {
  m_shell = &shell;
  // The signal is passed straight on, since nickName() asks the staff service each time and no
  // copy is kept here.
  if (StaffService* staff = shell.deps().staff)
    connect(staff, &StaffService::staffChanged, this, &MainPageController::nickNameChanged);
  // Read once the page is up; the version shows "Unknown" until then.
  if (shell.deps().packageInfo) {
    shell.afterFrame([self = QPointer(this)] {
      if (!self || !self->m_shell || !self->m_shell->deps().packageInfo) return;
      self->m_package = self->m_shell->deps().packageInfo();
      Q_EMIT self->packageChanged();
    });
  }
}

QString MainPageController::nickName() const {
  return m_shell && m_shell->deps().staff ? m_shell->deps().staff->nickNameText() : QString();
}

void MainPageController::setBusy(bool busy) {
  if (m_busy == busy) return;
  m_busy = busy;
  Q_EMIT busyChanged();
}

void MainPageController::tap(const QString& control) {
  startDetached(run(control), "handheld main menu");
}

QCoro::Task<void> MainPageController::run(QString control) {
  // Nothing waits between this test and setBusy(true), so two taps on the same thread cannot both
  // get through.
  if (m_busy || !m_shell) co_return;
  const QPointer<MainPageController> self(this);
  setBusy(true);
  try {
    if (control == "dineIn") co_await guarded(int(StaffPermission::takeOrder), "/dine-in");
    else if (control == "orders") m_shell->navigator().push("/orders");
    else if (control == "summary") co_await guarded(int(StaffPermission::accessSummary), "/summary");
    else if (control == "terminal" || control == "reload") co_await more(control);
    else if (control == "language") toggleLanguage();
    else if (control == "signOut") signOut();
  } catch (const std::exception&) {
    // A failed request was reported by the client; the page stays usable.
  }
  // The chosen control may have replaced this page, so the flag is touched only while the
  // controller exists.
  if (self) setBusy(false);
}

QCoro::Task<void> MainPageController::guarded(int permission, std::string route) {
  // A local copy, because m_shell goes with this page if it is destroyed during the wait.
  const QPointer<HandheldShell> shell = m_shell;
  StaffService* staff = shell->deps().staff;
  if (!staff) co_return;
  const Authorisation allowed = co_await staff->isAllow(StaffPermission(permission));
  if (allowed && shell) shell->navigator().push(route);
}

QCoro::Task<void> MainPageController::more(QString item) {
  const QPointer<MainPageController> self(this);
  const QPointer<HandheldShell> shell = m_shell;
  StaffService* staff = shell->deps().staff;
  if (!staff) co_return;
  // The right comes first, whichever item was chosen.
  const Authorisation allowed = co_await staff->isAllow(StaffPermission::terminalSetting);
  // The page is tested as well as the shell, because reload() is a member and reads m_shell.
  if (!allowed || !self || !shell) co_return;
  if (item == "terminal") shell->navigator().push("/terminal");
  else if (item == "reload") co_await reload();
}

QCoro::Task<void> MainPageController::reload() {
  const QPointer<HandheldShell> shell = m_shell;
  // What the road needs after the load is taken now: the page may go meanwhile.
  const QPointer<DialogService> dialogs = shell->deps().dialogs;
  const QPointer<StaffService> staff = shell->deps().staff;
  DataService* data = shell->deps().data;
  if (dialogs) dialogs->showReloadPOS();
  try {
    if (data) co_await data->getDataFromPos();
  } catch (const std::exception&) {
    // Whatever the load's end, the road goes on: the data in memory stays in use.
  }
  // A load that threw a std::exception also gets here, so a failure does not leave the overlay up.
  if (dialogs) dialogs->dismiss();
  if (staff) staff->setStaff(std::nullopt);
  if (shell) shell->navigator().replaceTop("/passcode");
}

// From "en" this goes to the store's second language, or to the fallback when that is unset or
// empty; from another language it goes back to "en_us".
void MainPageController::toggleLanguage() {
  const HandheldShellDeps& d = m_shell->deps();
  if (!d.i18n) return;
  const bool toSecond = d.i18n->translations()->languageCode() == "en";
  std::string locale = "en_us";
  if (toSecond) {
    locale = kFallbackSecond;
    const auto data = d.store ? d.store->cachedData() : nullptr;
    if (data && data->posDisplaySetting && data->posDisplaySetting->secondLanguage &&
        !data->posDisplaySetting->secondLanguage->empty())
      locale = *data->posDisplaySetting->secondLanguage;
  }
  const std::string language = supportedLanguage(locale);
  if (!language.empty()) d.i18n->load(QString::fromStdString(language));
  // Catalogue names follow this number, 2 after leaving English and 1 after returning to it; it is
  // set apart from the interface texts loaded above.
  if (d.holders) d.holders->languageCode.setLanguageCode(toSecond ? 2 : 1);
}

void MainPageController::signOut() {
  // m_shell needs no test here: run checked it, and nothing waits between that check and this
  // call.
  if (StaffService* staff = m_shell->deps().staff) staff->setStaff(std::nullopt);
  m_shell->navigator().replaceTop("/passcode");
}

}  // namespace kelth::handheld

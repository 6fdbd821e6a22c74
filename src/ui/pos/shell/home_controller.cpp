/*
 * Decides where a started terminal goes and prepares theme, language and second display on the
 * way. open() starts loadData() detached; that needs a stored branch with an id and a data
 * service, awaits the store data, and then picks the route. Moves go through goTo(), which waits
 * for the current frame to end and drops the move if this controller is no longer on top. The
 * controller can be destroyed during an await, so the guards are checked before members are used
 * again.
 */
#include "ui/pos/shell/home_controller.h"

#include <QLoggingCategory>

#include <algorithm>

#include "core/detached_task.h"
#include "core/record.h"
#include "core/settings/local_storage.h"
#include "core/theme/theme_service.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_shell_platform.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcPosHome, "kelth.pos")

HomeController::HomeController(QObject* parent) : QObject(parent) {}

void HomeController::open(PosShell& shell) {
  m_shell = &shell;
  m_loading = true;
  startDetached(loadData(), "home start sequence");
}

void HomeController::goTo(const char* route) {
  if (!m_shell) return;
  m_shell->afterFrame([shell = m_shell, self = QPointer(this), route] {
    // Checked when the frame is over, not when the move is requested: another page may have come
    // on top since, and replaceAll() would throw it away.
    if (shell && self && shell->navigator().topController() == self) shell->navigator().replaceAll(route);
  });
}

// Both sides are folded to lower case with underscores, so "zh-HANS" and "zh_Hans" compare equal.
// The result is the spelling of the supported list, not that of the argument.
std::string HomeController::supportedLanguage(const std::string& locale) {
  const auto fold = [](std::string s) {
    for (char& c : s) c = c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const std::string& language : Translations::supportedLanguages()) {
    if (fold(language) == fold(locale)) return language;
  }
  return {};
}

// Needs a live m_shell, which loadData() has checked. Stored language 1 means en_us; any other
// value takes the second language from the cached store data, so this has to follow the load. For
// an unsupported locale load() is not called and a warning is logged.
void HomeController::setLanguage() {
  const PosShellDeps& d = m_shell->deps();
  if (!d.i18n || !d.storage) return;
  std::string locale = "en_us";
  if (d.storage->currentLanguage() != 1) {
    const auto data = d.store ? d.store->cachedData() : nullptr;
    // Without store data there is no second language: the primary one stays.
    if (data && data->posDisplaySetting && data->posDisplaySetting->secondLanguage)
      locale = *data->posDisplaySetting->secondLanguage;
  }
  const std::string language = supportedLanguage(locale);
  if (language.empty() || !d.i18n->load(QString::fromStdString(language)))
    qCWarning(lcPosHome).noquote() << "no translations for" << QString::fromStdString(locale);
}

QCoro::Task<bool> HomeController::loadData() {
  QPointer<HomeController> self(this);
  QPointer<PosShell> shell = m_shell;
  if (!shell) co_return false;
  const PosShellDeps& d = shell->deps();
  std::optional<Branch> branch;
  if (d.storage) branch = StoredRecords(*d.storage).branch();
  if (!branch || !branch->id || !d.dataService) {
    goTo("/start-up");
    co_return false;
  }
  const bool loaded = co_await d.dataService->getDataFromPos();
  // A start page that was replaced meanwhile decides nothing any more.
  if (!self || !shell || shell->navigator().topController() != self) co_return loaded;
  if (d.posTheme) d.posTheme->refreshTheme();
  setLanguage();
  if (loaded) {
    const bool opened = co_await tryOpenSecondDisplay();
    Q_UNUSED(opened);
    if (!self) co_return loaded;
    // The move is only queued here, so the controller is still there to clear m_loading and emit
    // the signal below.
    goTo("/main");
  } else {
    goTo("/start-up");
  }
  m_loading = false;
  Q_EMIT loadingChanged();
  co_return loaded;
}

// Images keep the order of data->images, not that of the branch's ads: images 1, 2, 3 with ads 3
// and 1 give the addresses of 1 and 3. Null data gives an empty list and a null theme.
std::string HomeController::displayArgument(const Data* data, const std::optional<Branch>& branch) {
  Json images = Json::array();
  Json theme = nullptr;
  if (data) {
    for (const Image& image : data->images) {
      const bool advertised = branch && std::any_of(branch->adImages.begin(), branch->adImages.end(),
                                                    [&](const AdImage& ad) { return ad.imageId && ad.imageId == image.id; });
      // An advertised image without an address still takes a place in the list, as an empty
      // string.
      if (advertised) images.push_back(image.imageUrl.value_or(""));
    }
    if (data->posOtherSetting && data->posOtherSetting->themeColor) theme = *data->posOtherSetting->themeColor;
  }
  Json out;
  out["adImages"] = images;
  out["theme"] = theme;
  return out.dump();
}

QCoro::Task<bool> HomeController::tryOpenSecondDisplay() {
  if (!m_shell) co_return false;
  const PosShellDeps& d = m_shell->deps();
  if (!d.platform.windows || !d.displayRelay) co_return false;
  const std::vector<QRect> screens = d.platform.windows->screens();
  // The size check also makes screens[1] below valid; the relay check keeps a second display
  // window from being opened.
  if (screens.size() < 2 || d.displayRelay->displayWindowOpen()) co_return false;
  const QRect target = screens[1];
  std::optional<Branch> branch;
  if (d.storage) branch = StoredRecords(*d.storage).branch();
  const auto data = d.store ? d.store->cachedData() : nullptr;
  const std::optional<int> id = d.platform.windows->createWindow(displayArgument(data.get(), branch), target);
  // Without an id nothing is registered with the relay, yet the result is still true, because it
  // tells that opening was tried.
  if (id) d.displayRelay->setDisplayWindow(*id);
  co_return true;
}

}  // namespace kelth

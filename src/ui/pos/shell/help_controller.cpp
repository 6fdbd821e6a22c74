/*
 * Backs the help page and the web-view pages of the POS shell. HelpController reads its texts from
 * the shell's deps and, for remote assistance, runs a chain: registry key to value map, map to
 * program path, path to started process. WebViewPageController picks its page by kind and keeps it
 * hidden behind m_loading until done() clears the flag. Both take the shell in open() and hold it
 * through a QPointer, so without a shell the getters fall back to defaults or empty values.
 */
#include "ui/pos/shell/help_controller.h"

#include <QDir>
#include <QLoggingCategory>

#include <stdexcept>

#include "core/event/timer_source.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_shell_platform.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcHelp, "kelth.pos")

HelpController::HelpController(QObject* parent) : QObject(parent) {}

void HelpController::open(PosShell& shell) {
  m_shell = &shell;
}

QString HelpController::version() const {
  return m_shell ? m_shell->deps().version : QString();
}

QString HelpController::supportPhone() const {
  // The installation's number, as the display footers read it.
  if (m_shell && m_shell->deps().storage) {
    const std::string stored = m_shell->deps().storage->storedSupportPhone();
    // An empty stored number counts as none: the lookup goes on to the shell's settings, and
    // without a shell to the defaults of PosShellSettings.
    if (!stored.empty()) return QString::fromStdString(stored);
  }
  return m_shell ? m_shell->deps().settings.supportPhone : PosShellSettings{}.supportPhone;
}

QString HelpController::contactLink() const {
  return m_shell ? m_shell->deps().settings.contactLink : PosShellSettings{}.contactLink;
}

void HelpController::openHelpCenter() {
  if (m_shell) m_shell->navigator().push("help-centre");
}

// Asks for index 0, 1, 2 and so on until the reader returns no value; a name met twice keeps its
// last value.
std::map<std::string, std::string> HelpController::readKey(RegistryReader& registry, const std::string& path) {
  const int handle = registry.openKey(path);
  std::map<std::string, std::string> values;
  try {
    for (int index = 0;; ++index) {
      std::optional<RegistryKeyValuePair> value = registry.enumerateKey(handle, index);
      if (!value) break;
      values[value->name] = value->value;
    }
  } catch (...) {
    // The handle is closed here too before the error reaches the caller. openKey() stays outside
    // the try, since a failed open leaves no handle to close.
    registry.closeKey(handle);
    throw;
  }
  registry.closeKey(handle);
  return values;
}

// "C:\Tools\a.exe",0 with its quotes loses the ,0 first, then the quotes, and gives
// C:\Tools\a.exe. In C:\a,b.exe the text after the comma is no number, so the path stays whole.
QString HelpController::programPath(const std::string& displayIcon) {
  QString path = QString::fromStdString(displayIcon).trimmed();
  // A trailing ",N" names the icon inside the program.
  if (const qsizetype comma = path.lastIndexOf(','); comma >= 0) {
    bool number = false;
    path.mid(comma + 1).trimmed().toInt(&number);
    if (number) path = path.left(comma).trimmed();
  }
  // Runs after the index is cut: with ",0" still attached the text would not end in a quote and
  // the pair would stay.
  if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"')) path = path.mid(1, path.size() - 2);
  // What is left must be one plain path: no quotes, nothing after it.
  // Absolute here or on Windows (a drive letter and a separator).
  const bool absolute = QDir::isAbsolutePath(path) ||
                        (path.size() > 2 && path[0].isLetter() && path[1] == ':' && (path[2] == '\\' || path[2] == '/'));
  if (path.isEmpty() || path.contains('"') || !absolute) return {};
  return path;
}

bool HelpController::remoteAssist() {
  if (!m_shell || !m_shell->deps().platform.registry || !m_shell->deps().platform.processes) return false;
  try {
    const auto values = readKey(*m_shell->deps().platform.registry, kRemoteToolKey);
    const auto icon = values.find("DisplayIcon");
    // Failed steps throw so that the catch below logs them in one place. A missing shell, registry
    // or process starter has already returned false without a log line.
    if (icon == values.end()) throw std::runtime_error("no DisplayIcon value");
    const QString program = programPath(icon->second);
    ProcessStarter& processes = *m_shell->deps().platform.processes;
    // Only an existing program, started without arguments.
    if (program.isEmpty() || !processes.isExecutableFile(program))
      throw std::runtime_error("DisplayIcon is not a program path");
    if (!processes.start(program)) throw std::runtime_error("the program did not start");
    return true;
  } catch (const std::exception& e) {
    qCWarning(lcHelp).noquote() << "remote assistance:" << e.what();
    return false;
  }
}

WebViewPageController::WebViewPageController(QObject* parent) : QObject(parent) {}

WebViewPageController::~WebViewPageController() = default;

void WebViewPageController::open(PosShell& shell, Kind kind) {
  m_shell = &shell;
  m_kind = kind;
  if (kind == Kind::HelpCentre) {
    if (shell.deps().platform.web) {
      m_own = shell.deps().platform.web->makePage(WebPageOptions{});
      if (m_own) {
        m_own->initialise();
        m_own->load(shell.deps().settings.helpCentre);
        // m_own keeps the page alive and m_page only watches it, so page() and view() work alike
        // for both kinds. If no page was made, m_page stays null and unavailable() turns true
        // after done().
        m_page = m_own.get();
      }
    }
    done();
    return;
  }
  bool fresh = false;
  m_page = shell.backOfficePage(&fresh);
  if (fresh) {
    done();
    return;
  }
  // A page that is not fresh stays behind the loading state for another 500 ms. The QPointer turns
  // the callback into a no-op if the controller is gone by then.
  shell.timers().singleShot(std::chrono::milliseconds(500), [self = QPointer(this)] {
    if (self) self->done();
  });
}

// The signal also notifies page, view and unavailable, so m_page must be settled before this runs.
void WebViewPageController::done() {
  m_loading = false;
  Q_EMIT loadingChanged();
}

QObject* WebViewPageController::page() const {
  return m_loading ? nullptr : m_page.data();
}

QUrl WebViewPageController::view() const {
  return m_loading || !m_page ? QUrl() : m_page->view();
}

void WebViewPageController::home() {
  if (m_shell) m_shell->navigator().replaceAll("/main");
}

}  // namespace kelth

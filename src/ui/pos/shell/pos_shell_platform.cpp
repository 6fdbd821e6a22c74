#include "ui/pos/shell/pos_shell_platform.h"

#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

#include "ui/pos/shell/pos_routes.h"

namespace kelth {

void StubWebPage::load(const QUrl& url) {
  m_url = url;
  Q_EMIT urlChanged();
}

QUrl StubWebPage::view() const {
  return posPage("shell/StubWebView");
}

int NoRegistry::openKey(const std::string&) {
  throw std::runtime_error("Can't open registry key");
}

bool QtProcessStarter::isExecutableFile(const QString& path) const {
  const QFileInfo info(path);
  return info.isAbsolute() && info.isFile() && info.isExecutable();
}

bool QtProcessStarter::start(const QString& program) {
  return QProcess::startDetached(program, {});
}

}  // namespace kelth

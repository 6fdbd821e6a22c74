/*
 * Opens registry keys through numbered handles, reads their values one index at a time and starts
 * outside programs. An opened key lives as a QSettings object, already positioned inside the key's
 * group, in a map until its handle is closed. Off Windows the reader handed out refuses every
 * open, so callers meet the same error as for a missing key.
 */
#include "ui/pos/shell/pos_shell_platform.h"

#include <QFileInfo>
#include <QProcess>

#include <stdexcept>


namespace kelth {

int NoRegistry::openKey(const std::string&) {
  throw std::runtime_error("Can't open registry key");
}

SettingsRegistry::SettingsRegistry(QString root, QSettings::Format format)
    : m_root(std::move(root)), m_format(format) {}

SettingsRegistry::~SettingsRegistry() = default;

int SettingsRegistry::openKey(const std::string& path) {
  auto key = std::make_unique<QSettings>(m_root, m_format);
  // QSettings separates groups with forward slashes, so Software\Shop becomes Software/Shop.
  key->beginGroup(QString::fromStdString(path).replace('\\', '/'));
  if (key->status() != QSettings::NoError || (key->childKeys().isEmpty() && key->childGroups().isEmpty()))
    throw std::runtime_error("Can't open registry key");
  // Stored only after the checks, so a failed open uses up no handle; numbers start at 1 and a
  // closed one is not given out again.
  m_keys[++m_last] = std::move(key);
  return m_last;
}

std::optional<RegistryKeyValuePair> SettingsRegistry::enumerateKey(int handle, int index) {
  const auto key = m_keys.find(handle);
  if (key == m_keys.end() || index < 0) throw std::runtime_error("unknown error");
  const QStringList names = key->second->childKeys();
  if (index >= names.size()) return std::nullopt;
  // The buffers of a registry read: 260 UTF-16 characters of name, 1024 bytes of data.
  constexpr qsizetype kNameChars = 260;
  constexpr qsizetype kDataBytes = 1024;
  const QString& name = names[index];
  const QVariant value = key->second->value(name);
  if (name.size() >= kNameChars) throw std::runtime_error("An item required more than 1024 bytes.");
  if (value.typeId() != QMetaType::QString) {
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().size() > kDataBytes)
      throw std::runtime_error("An item required more than 1024 bytes.");
    return RegistryKeyValuePair{name.toStdString(), "Non-string content."};
  }
  const QString text = value.toString();
  // The limit counts two bytes per UTF-16 unit plus a terminator: 511 units make 1024 bytes and
  // pass, 512 make 1026 and throw.
  if ((text.size() + 1) * 2 > kDataBytes) throw std::runtime_error("An item required more than 1024 bytes.");
  return RegistryKeyValuePair{name.toStdString(), text.toStdString()};
}

void SettingsRegistry::closeKey(int handle) {
  m_keys.erase(handle);
}

std::unique_ptr<RegistryReader> platformRegistry() {
#ifdef Q_OS_WIN
  return std::make_unique<SettingsRegistry>(SettingsRegistry::kWindowsRoot, QSettings::NativeFormat);
#else
  return std::make_unique<NoRegistry>();
#endif
}

bool QtProcessStarter::isExecutableFile(const QString& path) const {
  const QFileInfo info(path);
  // A relative path is refused, so the working directory does not decide which program is meant.
  return info.isAbsolute() && info.isFile() && info.isExecutable();
}

bool QtProcessStarter::start(const QString& program) {
  return QProcess::startDetached(program, {});
}

}  // namespace kelth

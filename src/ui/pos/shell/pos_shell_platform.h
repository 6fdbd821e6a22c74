#pragma once

// What the staff POS shell needs of the platform, behind small interfaces so
// that tests fake them: the screens and the second window, the web view,
// the Windows registry, the shell's program start and the system UI mode.

#include <QObject>
#include <QRect>
#include <QSettings>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/web_page.h"

namespace kelth {

class MultiWindowManager {
 public:
  virtual ~MultiWindowManager() = default;
  // The screens' frames, in the platform's order.
  virtual std::vector<QRect> screens() const = 0;
  // A new window of this process started with `argument`, covering `frame`
  // and always on top; its id, none when it could not be made.
  virtual std::optional<int> createWindow(const std::string& argument, const QRect& frame) = 0;
};

// One value of a registry key.
struct RegistryKeyValuePair {
  std::string name;
  std::string value;
};

// The Windows registry under HKEY_LOCAL_MACHINE, read-only.
class RegistryReader {
 public:
  virtual ~RegistryReader() = default;
  // The key's handle; throws std::runtime_error("Can't open registry key").
  virtual int openKey(const std::string& path) = 0;
  // Value `index` of the key (a value that is no text reads as
  // "Non-string content."); none after the last. Throws
  // std::runtime_error("An item required more than 1024 bytes.") or
  // ("unknown error").
  virtual std::optional<RegistryKeyValuePair> enumerateKey(int handle, int index) = 0;
  virtual void closeKey(int handle) = 0;
};

// The system's own bars and overlays around the full-screen terminal. A
// dialog may let them show; the screen puts its mode back once it closes.
class SystemUiMode {
 public:
  virtual ~SystemUiMode() = default;
  virtual void reapply() = 0;
};

// Desktop platforms draw no system bars over the window: nothing to put back.
class NoSystemUiMode : public SystemUiMode {
 public:
  void reapply() override {}
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  virtual bool isExecutableFile(const QString& path) const = 0;
  // Starts the program without arguments; false when it did not start.
  virtual bool start(const QString& program) = 0;
};

// No registry off Windows: every key is missing.
class NoRegistry : public RegistryReader {
 public:
  int openKey(const std::string&) override;
  std::optional<RegistryKeyValuePair> enumerateKey(int, int) override { return std::nullopt; }
  void closeKey(int) override {}
};

// The registry through QSettings: with the native format under
// "HKEY_LOCAL_MACHINE" it is the Windows registry; with a settings file (as
// in tests) the file's groups stand for the keys. A key that holds nothing
// counts as missing. Texts read as the registry's text values do, with its
// limits: a name of 260 characters or more, or a value of more than 1024
// bytes in UTF-16, fails the read.
class SettingsRegistry : public RegistryReader {
 public:
  static constexpr const char* kWindowsRoot = "HKEY_LOCAL_MACHINE";
  SettingsRegistry(QString root, QSettings::Format format);
  ~SettingsRegistry() override;
  int openKey(const std::string& path) override;
  std::optional<RegistryKeyValuePair> enumerateKey(int handle, int index) override;
  void closeKey(int handle) override;

 private:
  QString m_root;
  QSettings::Format m_format;
  int m_last = 0;
  std::map<int, std::unique_ptr<QSettings>> m_keys;
};

// The terminal's registry: the Windows registry on Windows, none elsewhere.
std::unique_ptr<RegistryReader> platformRegistry();

class QtProcessStarter : public ProcessStarter {
 public:
  bool isExecutableFile(const QString& path) const override;
  bool start(const QString& program) override;
};

}  // namespace kelth

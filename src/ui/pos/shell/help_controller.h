#pragma once

// The help page "/help" (help centre, remote assistance, call assistance,
// the contact QR code, the version), and the web-view pages of the help
// centre and the back office.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <map>
#include <string>

namespace kelth {

class PosShell;
class RegistryReader;
class WebPage;

class HelpController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(QString supportPhone READ supportPhone CONSTANT)
  Q_PROPERTY(QString contactLink READ contactLink CONSTANT)

 public:
  static constexpr const char* kRemoteToolKey = "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TeamViewer";

  explicit HelpController(QObject* parent = nullptr);
  void open(PosShell& shell);

  QString version() const;
  QString supportPhone() const;
  QString contactLink() const;

  Q_INVOKABLE void openHelpCenter();
  // Finds the remote-support tool through its uninstall key and starts it;
  // false (logged, nothing shown) when it is not started.
  Q_INVOKABLE bool remoteAssist();

  // The key's values by name; throws what the reader throws.
  static std::map<std::string, std::string> readKey(RegistryReader& registry, const std::string& path);
  // The program of a "DisplayIcon" value: surrounding quotes and a trailing
  // ",N" icon index removed; empty when what is left is not a plain path.
  static QString programPath(const std::string& displayIcon);

 private:
  QPointer<PosShell> m_shell;
};

// A web-view page: the help centre loads its address on every visit; the
// back office keeps one page (login included) while the same member stays
// signed in, and drops it when the signed-in member changes.
class WebViewPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QObject* page READ page NOTIFY loadingChanged)
  Q_PROPERTY(QUrl view READ view NOTIFY loadingChanged)
  Q_PROPERTY(bool backOffice READ backOffice CONSTANT)
  Q_PROPERTY(bool unavailable READ unavailable NOTIFY loadingChanged)

 public:
  enum class Kind { HelpCentre, BackOffice };
  explicit WebViewPageController(QObject* parent = nullptr);
  ~WebViewPageController() override;
  void open(PosShell& shell, Kind kind);

  bool loading() const { return m_loading; }
  QObject* page() const;
  QUrl view() const;
  bool backOffice() const { return m_kind == Kind::BackOffice; }
  // Loaded and no page: this terminal shows no web pages.
  bool unavailable() const { return !m_loading && !m_page; }
  Q_INVOKABLE void home();

 Q_SIGNALS:
  void loadingChanged();

 private:
  void done();
  QPointer<PosShell> m_shell;
  Kind m_kind = Kind::HelpCentre;
  bool m_loading = true;
  std::unique_ptr<WebPage> m_own;  // the help centre's
  QPointer<WebPage> m_page;
};

}  // namespace kelth

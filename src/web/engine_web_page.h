#pragma once

// Web pages in Qt WebEngine. Each page has a profile of its own, off the
// record (cookies, cache and storage in memory, gone with the page), and its
// view is made once and kept with the page, so a page shown again is the
// same page, not a reload. Web content reaches no local file and opens no
// window; JavaScript and the page's messages only where its options ask.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <memory>

#include "ui/controls/web_page.h"

class QQmlWebChannel;
class QQuickWebEngineProfile;

namespace kelth {

// Called before the application object exists, as the engine requires.
void initialiseWebEngine();

// Run as root with its sandbox on, the engine's helper process refuses to
// start and takes the whole program down with it at the first view. The
// switch is the environment's (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox
// in QTWEBENGINE_CHROMIUM_FLAGS); the terminal never sets it itself.
bool webEngineRefusesToStart(bool root, const QByteArray& disableSandbox, const QByteArray& chromiumFlags);
// The same for this process.
bool webEngineRefusesToStart();

class EngineWebPage : public WebPage {
  Q_OBJECT
  Q_PROPERTY(QObject* profile READ profileObject CONSTANT)
  Q_PROPERTY(bool javaScript READ javaScript CONSTANT)
  Q_PROPERTY(QObject* channel READ channelObject CONSTANT)
  Q_PROPERTY(int channelWorld READ channelWorld CONSTANT)

 public:
  explicit EngineWebPage(WebPageOptions options, QObject* parent = nullptr);
  ~EngineWebPage() override;

  void initialise() override;
  void load(const QUrl& url) override;
  QUrl url() const override { return m_url; }
  QUrl view() const override;

  bool javaScript() const { return m_options.javaScript; }
  int channelWorld() const;
  // The web view shows itself in `host`, made there on first use.
  Q_INVOKABLE void attach(QQuickItem* host);
  Q_INVOKABLE void detach(QQuickItem* host);
  // Whether the view may go to `url`.
  Q_INVOKABLE bool allowNavigation(const QUrl& url, bool mainFrame) const;
  // The view's address changed.
  Q_INVOKABLE void viewAt(const QUrl& url);
  // The view's item, once shown.
  QQuickItem* item() const { return m_item; }

 private:
  friend class EngineMessageSink;
  QObject* profileObject() const;
  QObject* channelObject() const;
  void posted(const QString& origin, const QString& text);

  WebPageOptions m_options;
  QUrl m_url;
  QQuickWebEngineProfile* m_profile = nullptr;
  QQmlWebChannel* m_channel = nullptr;
  QPointer<QQuickItem> m_item;
  QPointer<QQuickItem> m_host;
};

// No page where the engine would refuse to start: the callers show their
// page as not available.
class EngineWebPageHost : public WebPageHost {
 public:
  std::unique_ptr<WebPage> makePage(const WebPageOptions& options) override;

 private:
  bool m_told = false;
};

}  // namespace kelth

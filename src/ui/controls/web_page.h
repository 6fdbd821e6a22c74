#pragma once

// A web page shown in the window's web view control (the help centre, the
// back office, its item popup, the address map), made by the window's
// WebPageHost. Every page keeps nothing on the disk and reaches no local
// file; what else it may do is in its options.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace kelth {

struct WebPageOptions {
  bool javaScript = false;
  // Main-frame navigation is kept to this origin (scheme, host, port);
  // invalid: any http or https page.
  QUrl keepTo;
  // Texts the page posts to its own window (window.postMessage) reach
  // `messagePosted`; the page itself gets no object of ours.
  bool messages = false;
};

class WebPage : public QObject {
  Q_OBJECT
  Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
 public:
  using QObject::QObject;
  virtual void initialise() = 0;
  virtual void load(const QUrl& url) = 0;
  // The address the page is on now.
  virtual QUrl url() const = 0;
  // The QML that shows it; its `page` property is given this object.
  virtual QUrl view() const = 0;

 Q_SIGNALS:
  void urlChanged();
  // `origin` is the posting document's ("https://host[:port]"), `text` the
  // message (an object as JSON text).
  void messagePosted(const QString& origin, const QString& text);
};

class WebPageHost {
 public:
  virtual ~WebPageHost() = default;
  // None when this terminal cannot show web pages: the caller shows its page
  // as not available.
  virtual std::unique_ptr<WebPage> makePage(const WebPageOptions& options) = 0;
};

// The origin of `url` as a page reports it ("https://host" or with its port).
QString originOf(const QUrl& url);

}  // namespace kelth

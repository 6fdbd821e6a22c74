/*
 * Runs one web page in Qt WebEngine on an in-memory profile and shows it inside a host item. The
 * first attach builds the profile, the optional message channel and then the view, while an
 * address loaded earlier is kept until that view exists. With messages on, an injected script
 * passes the page's window messages through the channel to a sink, which hands them to the page
 * object to be emitted as a signal. The factory at the end gives no page where the engine would
 * refuse to start.
 */
#include "web/engine_web_page.h"

#include <QFile>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWebEngineScript>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineQuick/QQuickWebEngineProfile>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

// Pulls in the statically linked QML plugin; the macro has to stand at global scope, outside the
// namespace.
Q_IMPORT_QML_PLUGIN(Kelth_WebPlugin)

namespace kelth {

Q_LOGGING_CATEGORY(lcWeb, "kelth.web")

namespace {

const QUrl kEngineView("qrc:/Kelth/Web/EngineView.qml");
const QUrl kPageView("qrc:/Kelth/Web/WebPageView.qml");
// Bounds what one message may make us parse.
constexpr qsizetype kMaxMessage = 64 * 1024;

// Runs in a world of its own, which alone holds the channel: the page's
// scripts can neither reach it nor see this one. It forwards the messages
// the page posts to its own window, with the origin the engine gives them.
constexpr const char* kForwarder = R"JS(
(function () {
  var sink = null;
  var waiting = [];
  new QWebChannel(qt.webChannelTransport, function (channel) {
    sink = channel.objects.kelthMessages;
    waiting.forEach(function (m) { sink.post(m[0], m[1]); });
    waiting = [];
  });
  window.addEventListener('message', function (event) {
    if (!event.isTrusted || event.source !== window) return;
    var text = typeof event.data === 'string' ? event.data : JSON.stringify(event.data);
    if (typeof text !== 'string') return;
    if (sink) sink.post(event.origin, text); else waiting.push([event.origin, text]);
  });
})();
)JS";

QString channelLibrary() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

// What the forwarder calls; nothing else is on the channel.
class EngineMessageSink : public QObject {
  Q_OBJECT
 public:
  explicit EngineMessageSink(EngineWebPage& page) : QObject(&page), m_page(page) {}
  Q_INVOKABLE void post(const QString& origin, const QString& text) { m_page.posted(origin, text); }

 private:
  EngineWebPage& m_page;
};

// Only root can be refused, and either setting lifts that. " 1 " counts as 1 after trimming, but
// "true" does not. The flags are split on spaces and compared whole, so "--no-sandbox" must be an
// entry of its own.
bool webEngineRefusesToStart(bool root, const QByteArray& disableSandbox, const QByteArray& chromiumFlags) {
  if (!root) return false;
  if (disableSandbox.trimmed() == "1") return false;
  return !chromiumFlags.simplified().split(' ').contains("--no-sandbox");
}

bool webEngineRefusesToStart() {
  return webEngineRefusesToStart(::geteuid() == 0, qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                 qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

// Qt requires this call before the application object is created.
void initialiseWebEngine() {
  QtWebEngineQuick::initialize();
}

EngineWebPage::EngineWebPage(WebPageOptions options, QObject* parent) : WebPage(parent), m_options(std::move(options)) {}

EngineWebPage::~EngineWebPage() {
  // The view goes before the profile it runs on.
  delete m_item.data();
}

void EngineWebPage::initialise() {
  // The profile doubles as the mark that setup is done, so later attaches change nothing here.
  if (m_profile) return;
  m_profile = new QQuickWebEngineProfile(this);
  m_profile->setOffTheRecord(true);
  m_profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
  m_profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
  if (!m_options.messages) return;
  m_channel = new QQmlWebChannel(this);
  m_channel->registerObject(QStringLiteral("kelthMessages"), new EngineMessageSink(*this));
  QWebEngineScript script;
  script.setName(QStringLiteral("kelth-messages"));
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  // The listener is in place before the page's own scripts run; what they post before the channel
  // answers waits in the script's list.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(channelLibrary() + QString::fromUtf8(kForwarder));
  // The script collection is reached by name through the meta-object system, so a wrong name shows
  // only at run time, as the warning below.
  QObject* scripts = m_profile->property("userScripts").value<QObject*>();
  if (!scripts || !QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script)))
    qCWarning(lcWeb) << "the page's message script could not be installed";
}

int EngineWebPage::channelWorld() const {
  return QWebEngineScript::ApplicationWorld;
}

QObject* EngineWebPage::profileObject() const { return m_profile; }

QObject* EngineWebPage::channelObject() const { return m_channel; }

void EngineWebPage::load(const QUrl& url) {
  m_url = url;
  if (m_item) m_item->setProperty("url", url);
  Q_EMIT urlChanged();
}

QUrl EngineWebPage::view() const { return kPageView; }

void EngineWebPage::attach(QQuickItem* host) {
  if (!host) return;
  initialise();
  if (!m_item) {
    QQmlEngine* engine = qmlEngine(host);
    if (!engine) return;
    QQmlComponent component(engine, kEngineView);
    QObject* made = component.createWithInitialProperties({{"page", QVariant::fromValue<QObject*>(this)}});
    // Null both when creation failed and when the root object is not an item; deleting a null
    // pointer does nothing.
    m_item = qobject_cast<QQuickItem*>(made);
    if (!m_item) {
      delete made;
      qCWarning(lcWeb).noquote() << "no web view:" << component.errorString();
      return;
    }
    // Keeps the QML garbage collector from deleting the view while C++ still holds it.
    QQmlEngine::setObjectOwnership(m_item, QQmlEngine::CppOwnership);
    // Gone with the engine when that ends first.
    m_item->setParent(engine);
    if (m_url.isValid()) m_item->setProperty("url", m_url);
  }
  m_host = host;
  m_item->setParentItem(host);
}

// Only the current host can detach. After attach(A) and attach(B), a late detach(A) is ignored and
// the view stays in B. The view itself is kept, so attaching again resumes the same page.
void EngineWebPage::detach(QQuickItem* host) {
  if (!m_item || m_host != host) return;
  m_item->setParentItem(nullptr);
  m_host = nullptr;
}

bool EngineWebPage::allowNavigation(const QUrl& url, bool mainFrame) const {
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
  // Subframes may go to any http or https origin and to the two blank documents; the main frame
  // gets neither blank document and is held to the origin of keepTo when that is valid.
  if (!mainFrame) return web || url.toString() == QLatin1String("about:blank") || url.toString() == QLatin1String("about:srcdoc");
  if (!web) return false;
  if (m_options.keepTo.isValid() && originOf(url) != originOf(m_options.keepTo)) {
    qCInfo(lcWeb).noquote() << "navigation to" << originOf(url) << "refused";
    return false;
  }
  return true;
}

// Unlike load, records the address without writing it to the view, and stays silent when it is
// unchanged.
void EngineWebPage::viewAt(const QUrl& url) {
  if (url == m_url) return;
  m_url = url;
  Q_EMIT urlChanged();
}

void EngineWebPage::posted(const QString& origin, const QString& text) {
  // The size counts UTF-16 units: 65536 still passes, 65537 is dropped without a log line.
  if (!m_options.messages || text.size() > kMaxMessage) return;
  Q_EMIT messagePosted(origin, text);
}

// Returns null on refusal, so callers must check; the test runs on each call, but the warning is
// logged once per host.
std::unique_ptr<WebPage> EngineWebPageHost::makePage(const WebPageOptions& options) {
  if (webEngineRefusesToStart()) {
    if (!m_told)
      qCWarning(lcWeb) << "web pages are not available: run as root, the web engine needs QTWEBENGINE_DISABLE_SANDBOX=1";
    m_told = true;
    return nullptr;
  }
  return std::make_unique<EngineWebPage>(options);
}

}  // namespace kelth

#include "engine_web_page.moc"

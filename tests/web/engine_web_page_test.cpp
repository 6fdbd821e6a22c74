// The engine's web page in a window of its own: what a page may run, where
// it may go and which of its messages reach us.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "web/engine_web_page.h"
#include "web/web_pages_server.h"

namespace kelth {
namespace {

using testing::WebPagesServer;

// A real window with its own QML engine, which the tests below attach a page's view to. The window
// owns host, so host is valid only while the window lives, and a test makes its PageWindow before
// it calls attach().
struct PageWindow {
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
  QQuickItem* host = nullptr;

  PageWindow() {
    // The QML is inline, so the test needs no resource file. create() hands its object to the
    // caller, and the unique_ptr takes it over.
    QQmlComponent c(&engine);
    c.setData("import QtQuick\nWindow { width: 800; height: 600; visible: true; Item { objectName: 'host'; "
              "anchors.fill: parent } }",
              QUrl());
    window.reset(qobject_cast<QQuickWindow*>(c.create()));
    EXPECT_TRUE(window) << c.errorString().toStdString();
    // The QML's single Item is the content item's first child. value(0) yields null rather than
    // reading out of range when there is none.
    host = window->contentItem()->childItems().value(0);
  }
  ~PageWindow() {
    window.reset();
  }
};

// Until the view has finished loading (or failed).
bool loaded(EngineWebPage& page, int ms = 15000) {
  // The item is tested first because the predicate runs repeatedly and may find no view yet.
  // Progress of 100 alone is not enough: loading must have ended too. False means the time ran
  // out.
  return QTest::qWaitFor([&] { return page.item() && page.item()->property("loadProgress").toInt() == 100 &&
                                      !page.item()->property("loading").toBool(); }, ms);
}

// As root the engine starts only with its sandbox switched off by the
// environment; any other user always.
TEST(EngineWebPage, RootWithoutTheNoSandboxSwitchMakesNoPage) {
  struct Case {
    bool root;
    const char* disable;
    const char* flags;
    bool refused;
  };
  // The rows fix how the switch is read: "1" disables the sandbox but "0" does not, and the flag
  // counts among others with extra blanks around it, yet only as a whole word, so "--no-sandboxed"
  // is still refused.
  const Case cases[] = {
      {false, "", "", false},          {true, "", "", true},
      {true, "1", "", false},          {true, "0", "", true},
      {true, "", "--no-sandbox", false}, {true, "", "--disable-gpu  --no-sandbox ", false},
      {true, "", "--no-sandboxed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.disable) + "|" + c.flags + (c.root ? "|root" : ""));
    EXPECT_EQ(webEngineRefusesToStart(c.root, c.disable, c.flags), c.refused);
  }
  // This program turns the sandbox off: its pages are made.
  EngineWebPageHost host;
  EXPECT_NE(host.makePage(WebPageOptions{}), nullptr);
}

TEST(EngineWebPage, MessagesReachUsFromThePageItselfWithItsOrigin) {
  WebPagesServer server;
  // This is a JavaScript expression pasted into the page's postMessage call, so the key needs no
  // quotes. The object arrives as JSON text, with its keys quoted.
  server.itemMessage = R"({success: true, note: "done"})";
  server.frameOrigin = server.origin("localhost");  // another origin, posting to its parent
  PageWindow w;
  WebPageOptions options;
  options.javaScript = true;
  options.messages = true;
  EngineWebPage page(options);
  // The spy is connected before the load, so no early message can be missed.
  QSignalSpy posted(&page, &WebPage::messagePosted);
  page.initialise();
  page.load(server.url("/short-cut-operation-item/c/b/11/1003"));
  page.attach(w.host);
  ASSERT_TRUE(loaded(page));
  ASSERT_TRUE(QTest::qWaitFor([&] { return posted.count() > 0; }, 10000));
  QTest::qWait(500);  // the frame's post, had it come through
  ASSERT_EQ(posted.count(), 1);
  EXPECT_EQ(posted[0][0].toString(), server.origin());
  EXPECT_EQ(posted[0][1].toString(), R"({"success":true,"note":"done"})");
}

TEST(EngineWebPage, APageWithoutMessagesOrScriptGetsNeither) {
  WebPagesServer server;
  server.itemMessage = R"({success: true})";
  PageWindow w;
  WebPageOptions scripted;
  scripted.javaScript = true;
  EngineWebPage quiet(scripted);  // script, but no messages
  QSignalSpy posted(&quiet, &WebPage::messagePosted);
  quiet.load(server.url("/short-cut-operation-item/c/b/11/1003"));
  quiet.attach(w.host);
  ASSERT_TRUE(loaded(quiet));
  QTest::qWait(500);
  EXPECT_EQ(posted.count(), 0);
  // The same host takes the next page, so this one gives it up first.
  quiet.detach(w.host);

  // Without JavaScript the page's own script does not run.
  EngineWebPage plain((WebPageOptions()));
  plain.load(server.url("/script-title"));
  plain.attach(w.host);
  ASSERT_TRUE(loaded(plain));
  QTest::qWait(200);
  // The served markup is titled "test"; only the page's script would change that to "scripted".
  EXPECT_NE(plain.item()->property("title").toString(), "scripted");
}

TEST(EngineWebPage, NavigationIsKeptToItsOriginAndToTheWeb) {
  WebPagesServer server;
  WebPageOptions kept;
  kept.keepTo = QUrl(server.origin());
  EngineWebPage page(kept);
  struct Case {
    QUrl url;
    bool mainFrame;
    bool allowed;
  };
  // Origin means scheme, host and port together: localhost on the same port is refused, and so is
  // https on the same host. A subframe may be of another origin or about:blank, but a local file
  // is refused there as well.
  for (const Case& c : std::vector<Case>{{server.url("/elsewhere"), true, true},
                                         {server.url("/elsewhere", "localhost"), true, false},
                                         {QUrl("https://127.0.0.1/elsewhere"), true, false},
                                         {QUrl("file:///etc/passwd"), true, false},
                                         {QUrl("data:text/html,hi"), true, false},
                                         {server.url("/frame", "localhost"), false, true},
                                         {QUrl("about:blank"), false, true},
                                         {QUrl("file:///etc/passwd"), false, false}}) {
    EXPECT_EQ(page.allowNavigation(c.url, c.mainFrame), c.allowed) << c.url.toString().toStdString();
  }
  // Without keepTo any web site is allowed, though still no local file. The extra parentheses make
  // this an object; without them it would declare a function.
  EngineWebPage open((WebPageOptions()));
  EXPECT_TRUE(open.allowNavigation(QUrl("https://help.example/x"), true));
  EXPECT_FALSE(open.allowNavigation(QUrl("file:///etc/passwd"), true));

  // In the view: a page that sends itself elsewhere stays where it was.
  PageWindow w;
  kept.javaScript = true;
  EngineWebPage moving(kept);
  moving.load(server.url("/passport/login"));
  moving.attach(w.host);
  ASSERT_TRUE(loaded(moving));
  // The method is invoked by name, so the test needs no C++ type for the view.
  QMetaObject::invokeMethod(moving.item(), "runJavaScript", Q_ARG(QString, "location.href = '" +
                                                                          server.url("/elsewhere", "localhost").toString() + "'"));
  // Nothing is expected to happen, so there is no condition to wait for, only a fixed time.
  QTest::qWait(1000);
  EXPECT_EQ(moving.url(), server.url("/passport/login"));
  // Both host names reach this one server, so a request that got out would have been counted.
  // count() looks the path up without adding it to the map, as [] would.
  EXPECT_EQ(server.hits.count("/elsewhere"), 0u);
}

TEST(EngineWebPage, AViewShownAgainIsTheSamePageNotAReload) {
  WebPagesServer server;
  PageWindow w;
  // Held by pointer so that the page can be destroyed below while the window is still open.
  auto page = std::make_unique<EngineWebPage>(WebPageOptions());
  page->load(server.url("/passport/login"));
  page->attach(w.host);
  ASSERT_TRUE(loaded(*page));
  QQuickItem* first = page->item();
  page->detach(w.host);
  // Detaching only takes the view out of the window; the object lives on, ready for the next
  // attach.
  EXPECT_EQ(first->parentItem(), nullptr);
  page->attach(w.host);
  EXPECT_EQ(page->item(), first);
  EXPECT_EQ(first->parentItem(), w.host);
  QTest::qWait(200);
  EXPECT_EQ(server.hits["/passport/login"], 1);
  // The page takes its view with it.
  QPointer<QQuickItem> view(first);
  // The window still stands here, so the view's end comes from the page's destruction. The
  // QPointer turns null once the view is deleted.
  page.reset();
  EXPECT_TRUE(view.isNull());
}

}  // namespace
}  // namespace kelth

#include "tests/ui/support/window_test_bed.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/body_controller.h"
#include "app/customer_display_host.h"
#include "app/window_bus.h"
#include "services/display/customer_facing_display_relay.h"
#include "app/kiosk_shell_wiring.h"
#include "app/tablet_shell_wiring.h"
#include "support/image_server.h"
#include "app/handheld_shell_wiring.h"
#include "ui/handheld/handheld_shell.h"
#include "app/presentation_display_host.h"
#include "app/qml_setup.h"
#include "core/flavor_utils.h"
#include "ui/controls/focus_keyboard.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/tablet/tablet_shell.h"
#include "ui/controls/navigator.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

namespace {

// The QML warnings of the bed that lives (one at a time).
QStringList* g_warnings = nullptr;
// The handler in place before the bed: messages are passed on to it, and the destructor puts it
// back.
QtMessageHandler g_previous = nullptr;

void captureQmlMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QString category = QString::fromLatin1(context.category ? context.category : "");
  // Warnings the engine logs itself, or console.warn/error of a script.
  const bool qml = category.startsWith("qml") || category == "js" || message.contains(".qml:");
  if (g_warnings && qml && type != QtDebugMsg && type != QtInfoMsg) g_warnings->push_back(message);
  if (g_previous) g_previous(type, context, message);
}

// Items of the web engine come from code built without RTTI, so UBSan's type
// check cannot tell their type and reports any member call on one. The walk
// reads what it needs of each item here, unchecked; the matchers see names.
__attribute__((no_sanitize("vptr"))) bool shows(const QQuickItem* item) {
  // isVisible() already takes in the ancestors, but opacity is the item's own.
  return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

__attribute__((no_sanitize("vptr"))) bool belowOf(const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); }

// Depth first, children in paint order; the last match is the one on top.
__attribute__((no_sanitize("vptr"))) void collect(QQuickItem* item, const std::function<bool(const QString&)>& match,
                                                  QList<QQuickItem*>& out) {
  // Invisibility is inherited, so the whole subtree can be skipped.
  if (!item || !item->isVisible()) return;
  // An item without size or fully transparent is no match itself, yet its children are still
  // searched, since a zero-sized container can hold items that show.
  if (match(item->objectName()) && shows(item)) out.push_back(item);
  QList<QQuickItem*> children = item->childItems();
  // Stable, because siblings of equal z paint in child order. Children A, B, C with z 0, 1, 0 are
  // visited as A, C, B, so B counts as topmost.
  std::stable_sort(children.begin(), children.end(), belowOf);
  for (QQuickItem* child : children) collect(child, match, out);
}

}  // namespace

// Members that others point to are declared first, as members are destroyed in reverse order; the
// destructor still resets most of them by hand.
struct WindowTestBed::Impl {
  Impl() = default;
  explicit Impl(const FirstStart& first) : shell(true, first) {}
  ShellBed shell;
  Front front = Front::Pos;
  std::unique_ptr<KioskShell> kiosk;
  std::unique_ptr<tablet::TabletShell> tablet;
  testing::ImageServer images;
  std::unique_ptr<handheld::HandheldShell> handheld;
  std::unique_ptr<PresentationDisplayHost> display;
  std::unique_ptr<WindowBusHub> hub;  // outlives every endpoint
  std::unique_ptr<WindowBusEndpoint> mainBus;
  std::unique_ptr<CustomerDisplayWindows> displays;
  QStringList warnings;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<Scale> scale;
  std::unique_ptr<BodyController> body;
  std::unique_ptr<FocusKeyboard> keyboard;  // outlives the window's bindings
  bool keyboardShown = false;
  std::unique_ptr<QQuickWindow> window;
  QTemporaryDir folder;
};

// Only prepares: no engine or window exists until open(). The graphics API has to be chosen before
// the first window is made.
WindowTestBed::WindowTestBed(Front front) : d(std::make_unique<Impl>()) {
  d->front = front;
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  g_warnings = &d->warnings;
  g_previous = qInstallMessageHandler(captureQmlMessages);
}

// A first start uses the POS front, with the sample branch stored but the device id removed and
// the store opened under the given one.
WindowTestBed::WindowTestBed(const FirstStart& first) : d(std::make_unique<Impl>(first)) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  g_warnings = &d->warnings;
  g_previous = qInstallMessageHandler(captureQmlMessages);
}

WindowTestBed::~WindowTestBed() {
  // A window that is not exposed draws no frames, so waiting for one would only use up the second
  // allowed below.
  if (QQuickWindow* window = windowOf(); window && window->isExposed()) {
    // A frame the last tap asked for is drawn first: the window deleted while
    // one was due left the renderer's resources of it unfreed.
    bool drawn = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    window->requestUpdate();
    QTest::qWaitFor([&drawn] { return drawn; }, 1000);
  }
  // The keyboard outlives the window, so it lets go of it first.
  if (d->keyboard) d->keyboard->follow(nullptr);
  // The display windows go first: their bus ends and their pages stop hearing.
  d->displays.reset();
  // The relay holds a plain pointer to the endpoint deleted on the next line.
  if (d->mainBus) d->shell.context->displayRelay().setMessageBus(nullptr);
  d->mainBus.reset();
  // The window goes before the shell its pages bind to.
  d->window.reset();
  // The engine goes after the window whose items it made, and before the shells attached to it.
  d->engine.reset();
  d->display.reset();
  d->kiosk.reset();
  d->tablet.reset();
  d->handheld.reset();
  // Restored only now, so warnings logged during the teardown above are still recorded and count
  // in the check below.
  qInstallMessageHandler(g_previous);
  g_warnings = nullptr;
  EXPECT_TRUE(d->warnings.isEmpty()) << d->warnings.join("\n").toStdString();
}

ShellBed& WindowTestBed::shell() { return d->shell; }

KioskShell* WindowTestBed::kiosk() { return d->kiosk.get(); }

tablet::TabletShell* WindowTestBed::tablet() { return d->tablet.get(); }

handheld::HandheldShell* WindowTestBed::handheld() { return d->handheld.get(); }

void WindowTestBed::showOnScreenKeyboard() { d->keyboardShown = true; }

PresentationDisplayHost* WindowTestBed::display() { return d->display.get(); }

// Call before open(): the shell is built there from `deps`, which this points at real display
// windows in place of the fake ones. The list of screens is copied into the callback, so the
// caller's vector need not live on.
void WindowTestBed::useDisplayWindows(const std::vector<QRect>& screens) {
  ShellBed& s = d->shell;
  // The hub comes first because both the main window's endpoint and the display windows are opened
  // on it.
  d->hub = std::make_unique<WindowBusHub>();
  d->mainBus = d->hub->open(WindowMessageBus::kMainWindowId);
  s.context->displayRelay().setMessageBus(d->mainBus.get());
  d->displays = std::make_unique<CustomerDisplayWindows>(*d->hub, s.bed.storage, s.context->endpoint(),
                                                         [screens] { return screens; });
  s.deps.platform.windows = d->displays.get();
}

CustomerDisplayWindows* WindowTestBed::displayWindows() { return d->displays.get(); }

// Works on a window other than the bed's own, such as a customer display. Of several matches the
// last one is on top and wins.
QQuickItem* WindowTestBed::findIn(QQuickWindow* window, const QString& name) {
  if (!window) return nullptr;
  QList<QQuickItem*> found;
  collect(window->contentItem(), [&](const QString& objectName) { return objectName == name; }, found);
  return found.isEmpty() ? nullptr : found.back();
}

// Unlike find(), returns the first match in child order and ignores opacity and size; with
// `shownOnly` false it also finds hidden items. A hidden match does not end the search, as its
// children and siblings are still tried.
QQuickItem* WindowTestBed::below(QQuickItem* root, const QString& name, bool shownOnly) {
  if (!root) return nullptr;
  if (root->objectName() == name && (!shownOnly || root->isVisible())) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = below(child, name, shownOnly)) return found;
  return nullptr;
}

// An item counts as within itself; a null item is within nothing.
bool WindowTestBed::isWithin(const QQuickItem* item, const QQuickItem* root) {
  for (const QQuickItem* p = item; p; p = p->parentItem())
    if (p == root) return true;
  return false;
}

// Valid only once open() has made the window.
QQuickWindow& WindowTestBed::window() { return *windowOf(); }

// The presentation display owns its window itself, so the helpers ask here and work on either
// kind.
QQuickWindow* WindowTestBed::windowOf() const { return d->display ? d->display->window() : d->window.get(); }

// This front bypasses Main.qml and the shells: the host makes its own window, and the bed supplies
// only the store, translations, timers and clock.
bool WindowTestBed::openDisplay() {
  ShellBed& s = d->shell;
  StartSeams seams;
  seams.exposeToQml = [context = s.context.get()](QQmlEngine& engine) { context->exposeToQml(engine); };
  PresentationDisplayDeps deps;
  deps.timers = &s.timers;
  // Reads `now` at each call, so a test that changes it moves the display's clock too.
  deps.clock = [&s] { return DateTime::fromQDateTime(s.now); };
  deps.translator = s.context->translations();
  // The window's own handle on the store, as the POS window hands it.
  d->display = std::make_unique<PresentationDisplayHost>(std::move(seams), s.bed.storage, std::move(deps));
  const bool ran = d->display->secondaryDisplayMain("pos");
  QQuickWindow* window = d->display->window();
  if (!ran || !window) {
    // Recorded as a warning as well, so the destructor fails the test even if the caller ignores
    // the result.
    d->warnings.push_back("the presentation display did not open");
    return false;
  }
  // Shown at the design size, not full screen, so screenshots have it.
  window->showNormal();
  window->resize(PresentationDisplayHost::kDesignSize);
  if (!QTest::qWaitForWindowExposed(window)) return false;
  return waitFor("BlankPage");
}

// Returns true once the front's first screen is up and no page is moving. What pages look up,
// namely the context, scale and shell, is attached to the engine before Main.qml is loaded.
bool WindowTestBed::open() {
  ShellBed& s = d->shell;
  if (d->front == Front::PresentationDisplay) return openDisplay();
  const bool kiosk = d->front == Front::Kiosk;
  const bool tablet = d->front == Front::Tablet;
  const bool handheld = d->front == Front::Handheld;
  d->engine = std::make_unique<QQmlEngine>();
  // The handler below records them instead, so the engine need not print them too.
  d->engine->setOutputWarningsToStandardError(false);
  QObject::connect(d->engine.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
    for (const QQmlError& e : errors) d->warnings.push_back(e.toString());
  });
  prepareQmlEngine(*d->engine);
  s.context->exposeToQml(*d->engine);
  // The tablet has no size of its own here and uses the staff POS one.
  const QSize design = kiosk ? Scale::kKioskSize : handheld ? Scale::kHandheldSize : Scale::kStaffPosSize;
  d->scale = std::make_unique<Scale>(design);
  d->scale->attachTo(*d->engine);
  if (kiosk) {
    KioskShellDeps deps = kioskShellDeps(*s.context, &s.timers);
    // The settings' exit ends the test's program no more than the POS's does.
    deps.exit = [&s](int code) { s.exitCode = code; };
    // Nothing beyond loopback: the online-order service the test names, else a closed port.
    if (qEnvironmentVariableIsEmpty("KELTH_ONLINE_ORDER_BASE_URL")) deps.onlineOrderHost = "http://127.0.0.1:1";
    d->kiosk = std::make_unique<KioskShell>(std::move(deps));
    d->kiosk->attachTo(*d->engine);
  } else if (tablet) {
    // The mode and the local-server switch are stored before the dependencies and the shell are
    // built over this store.
    s.bed.storage->setPosMode("tablet_order");
    s.bed.storage->setEnableLocalServer(true);
    tablet::TabletShellDeps deps = tabletShellDeps(*s.context, &s.timers);
    // Nothing beyond loopback: the branch logos from the bed's picture stand-in.
    deps.logoBaseUrl = "http://127.0.0.1:" + std::to_string(d->images.port);
    if (qEnvironmentVariableIsEmpty("KELTH_ONLINE_ORDER_BASE_URL")) deps.onlineOrderHost = "http://127.0.0.1:1";
    d->tablet = std::make_unique<tablet::TabletShell>(std::move(deps));
    d->tablet->attachTo(*d->engine);
  } else if (handheld) {
    // Stored before the shell is made, as for the tablet.
    s.bed.storage->setPosMode("handpos");
    // The running terminal's version, as the app sets it; the main page shows it.
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildInfo::version().data(), qsizetype(BuildInfo::version().size())));
    d->handheld = std::make_unique<handheld::HandheldShell>(handheldShellDeps(*s.context, &s.timers));
    d->handheld->attachTo(*d->engine);
  } else {
    // The POS shell belongs to the ShellBed, where tests reach it through shell(), so no member
    // here holds it.
    s.make().attachTo(*d->engine);
  }
  d->body = std::make_unique<BodyController>(*s.bed.storage, kiosk      ? "kiosk"
                                             : tablet   ? "tablet_order"
                                             : handheld ? "handpos"
                                                        : "pos",
                                             nullptr,
                                             AlertSink{});
  // Made before the window, so showOnScreenKeyboard() has an effect only when called before
  // open(), and only on the POS front.
  if (d->keyboardShown && !kiosk && !tablet && !handheld) {
    d->keyboard = std::make_unique<FocusKeyboard>();
    d->body->setKeyboard(d->keyboard.get());
  }
  QQmlComponent main(d->engine.get(), QUrl("qrc:/Kelth/App/Main.qml"));
  QObject* made = main.createWithInitialProperties({{"body", QVariant::fromValue(d->body.get())}});
  // The cast gives null both when nothing was created and when the root is not a window; `made` is
  // then deleted by hand, since nothing owns it.
  d->window.reset(qobject_cast<QQuickWindow*>(made));
  if (!d->window) {
    d->warnings.push_back("Main.qml did not load: " + main.errorString());
    delete made;
    return false;
  }
  // The window has its design size before the scale starts to follow it, and both are settled
  // before it is shown.
  d->window->resize(design);
  d->scale->follow(*d->window);
  s.context->setFocusWindow(d->window.get());
  if (d->keyboard) d->keyboard->follow(d->window.get());
  d->window->show();
  if (!QTest::qWaitForWindowExposed(d->window.get())) return false;
  // The handheld's first screen is the one its entry decision opens.
  if (handheld)
    return waitFor([this] { return (route() == "/passcode" || route() == "/start-up") && !pageMoving(); });
  // The kiosk's and the tablet's first screen is "/start-order".
  return kiosk || tablet ? waitFor([this] { return route() == "/start-order" && !pageMoving(); }) : waitForPage("MainPage");
}

// Both must hold, the right page on top and no transition running, so that a tap right after this
// meets a page at rest.
bool WindowTestBed::waitForPage(const QString& name, int ms) {
  return waitFor([&] { return topPage() == name && !pageMoving(); }, ms);
}

// Needs an open window. A page further down the stack may use the same name, so the topmost match
// is taken.
QQuickItem* WindowTestBed::find(const QString& name) const {
  QList<QQuickItem*> found;
  collect(windowOf()->contentItem(), [&](const QString& objectName) { return objectName == name; }, found);
  return found.isEmpty() ? nullptr : found.back();
}

// In paint order, the bottom item first, so back() is the one on top.
QList<QQuickItem*> WindowTestBed::findAll(const QString& prefix) const {
  QList<QQuickItem*> found;
  collect(windowOf()->contentItem(), [&](const QString& objectName) { return objectName.startsWith(prefix); }, found);
  return found;
}

bool WindowTestBed::tap(const QString& name) { return tap(find(name)); }

// The search covers the texts under the key's parent, so a label that sits beside the key is found
// too. The whole text must match: "1" does not find a key labelled "10".
bool WindowTestBed::tapVirtualKey(const QString& label) {
  for (QQuickItem* key : findAll("virtualKey_")) {
    if (texts(key->parentItem()).contains(label)) return tap(key);
  }
  return false;
}

bool WindowTestBed::tap(QQuickItem* item) {
  if (!item) return false;
  return tap(item, QPointF(item->width() / 2, item->height() / 2));
}

// `where` is in the item's own coordinates. The result says that a click was sent, not that the
// item received it.
bool WindowTestBed::tap(QQuickItem* item, QPointF where) {
  if (!item) return false;
  // Staff tap once a page has slid into place.
  const QPointer<QQuickItem> target(item);
  waitFor([this] { return !pageMoving(); }, 2000);
  if (!target) return false;
  // Mapped only after the wait, because a sliding page changes the item's place in the scene.
  tapAt(target->mapToScene(where));
  return true;
}

// The click goes to whatever lies on top at that point, just as a finger's would.
void WindowTestBed::tapAt(QPointF scenePosition) {
  QTest::mouseClick(windowOf(), Qt::LeftButton, Qt::NoModifier, scenePosition.toPoint());
}

// Keys go to the item that has the focus, so focus a field first. Characters must be Latin-1, as
// each is sent as a single byte.
void WindowTestBed::type(const QString& keys) {
  for (const QChar c : keys) QTest::keyClick(windowOf(), c.toLatin1());
}

// Checks before the first pause and once more after the last, so a limit of 0 is a single look.
// The limit counts pauses of 10 ms rather than measured time, so a slow `seen` stretches it.
bool WindowTestBed::waitFor(const std::function<bool()>& seen, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (seen()) return true;
    QTest::qWait(10);
    // What waits on the virtual clock for no time at all runs too.
    d->shell.timers.advance(std::chrono::milliseconds(0));
  }
  return seen();
}

bool WindowTestBed::waitFor(const QString& name, int ms) {
  return waitFor([&] { return find(name) != nullptr; }, ms);
}

// Also true at once if the item was never there; wait for it to appear first where that matters.
bool WindowTestBed::waitGone(const QString& name, int ms) {
  return waitFor([&] { return find(name) == nullptr; }, ms);
}

// Still means the same enabled item with the same frame on two looks in a row. An item that
// vanishes, is disabled or is replaced starts the comparison afresh.
bool WindowTestBed::waitStill(const QString& name, int ms) {
  QQuickItem* last = nullptr;
  QRectF lastFrame;
  return waitFor([&] {
    QQuickItem* item = find(name);
    if (!item || !item->isEnabled()) {
      last = nullptr;
      return false;
    }
    const QRectF frame = frameOf(item);
    const bool still = item == last && frame == lastFrame;
    last = item;
    lastFrame = frame;
    // Spaces the two looks about 40 ms apart, so slow movement shows. This pause is not counted in
    // `ms`: a limit of 1000 makes 100 rounds and can last about four seconds.
    settle(30);
    return still;
  }, ms);
}

// The first pause lets pending events start their timers before the clock moves; the second lets
// what fired reach the screen.
void WindowTestBed::advance(std::chrono::milliseconds by) {
  settle(10);
  d->shell.timers.advance(by);
  settle(10);
}

// Real time, in which animations and network replies proceed; the virtual clock does not move.
void WindowTestBed::settle(int ms) { QTest::qWait(ms); }

// Empty when the front's shell is not made yet or has no current route. On the POS front, asking
// makes the shell if there is none.
QString WindowTestBed::route() const {
  if (d->front == Front::Kiosk) {
    return d->kiosk ? QString::fromStdString(d->kiosk->navigator().currentRoute().value_or("")) : QString();
  }
  if (d->front == Front::Tablet) {
    return d->tablet ? QString::fromStdString(d->tablet->navigator().currentRoute().value_or("")) : QString();
  }
  if (d->front == Front::Handheld) {
    return d->handheld ? QString::fromStdString(d->handheld->navigator().currentRoute().value_or("")) : QString();
  }
  return QString::fromStdString(d->shell.nav().currentRoute().value_or(""));
}

bool WindowTestBed::pageMoving() const {
  const QQuickItem* stack = find("routeStack");
  // A window without a route stack counts as at rest, so taps there do not wait.
  return stack && stack->property("busy").toBool();
}

QString WindowTestBed::topPage() const {
  const QQuickItem* stack = find("routeStack");
  const auto* top = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
  return top ? top->objectName() : QString();
}

// A parent's text comes before its children's, and hidden branches and empty texts are left out.
// The class is matched by name because QQuickText is private to Qt.
QStringList WindowTestBed::texts(const QQuickItem* item) {
  QStringList out;
  if (!item || !item->isVisible()) return out;
  if (item->inherits("QQuickText")) {
    const QString text = item->property("text").toString();
    if (!text.isEmpty()) out.push_back(text);
  }
  for (const QQuickItem* child : item->childItems()) out += texts(child);
  return out;
}

QString WindowTestBed::textsOf(const QString& name) const {
  const QQuickItem* item = find(name);
  return item ? texts(item).join(" ") : QString();
}

// Looks the item up once; later taps go to that same item, even if another of this name appears.
bool WindowTestBed::tapUntil(const QString& name, const std::function<bool()>& done, int ms) {
  return tapUntil(find(name), done, ms);
}

// Taps about once a second until `done` holds, and not at all if it already does. With `ms` 2500
// the waits after the taps are 1000, 1000 and 500. Use it only where a repeated tap does no harm.
bool WindowTestBed::tapUntil(QQuickItem* item, const std::function<bool()>& done, int ms) {
  const QPointer<QQuickItem> target(item);
  for (int waited = 0; waited < ms; waited += 1000) {
    if (done()) return true;
    // An item deleted by an earlier tap ends the attempt.
    if (!target || !tap(target.data())) return false;
    if (waitFor(done, std::min(1000, ms - waited))) return true;
  }
  return done();
}

bool WindowTestBed::typeInto(QQuickItem* input, const QString& keys) {
  // A tap while the field still slides in, or a layer over it fades out,
  // does not reach it: tapped again until it has the focus.
  const QPointer<QQuickItem> field(input);
  if (!tapUntil(input, [&] { return field && field->hasActiveFocus(); })) return false;
  // Typed only once the field has the focus, since keys sent earlier would go to another item.
  type(keys);
  return true;
}

// In scene coordinates, so it changes when a parent moves as well; waitStill() relies on that.
QRectF WindowTestBed::frameOf(const QQuickItem* item) {
  return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

QStringList WindowTestBed::warnings() const { return d->warnings; }

QImage WindowTestBed::grab() { return windowOf()->grabWindow(); }

// Without the environment variable the PNG goes into the bed's temporary folder and is deleted
// with it.
void WindowTestBed::shoot(const QString& name) {
  QString folder = qEnvironmentVariable("KELTH_SCREENSHOT_DIR");
  if (folder.isEmpty()) folder = d->folder.path();
  QDir().mkpath(folder);
  EXPECT_TRUE(grab().save(QDir(folder).filePath(name + ".png"), "PNG")) << name.toStdString();
}

}  // namespace kelth::testing

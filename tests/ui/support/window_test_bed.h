#pragma once

// The terminal's real window offscreen: Main.qml with the mode switch, the
// window's AlertHost, the staff POS shell and its pages with their dialog
// layers, against the stand-in local server with the sample store. Controls
// are found by objectName and tapped with synthesized mouse and key events at
// their place in the window, as staff would; the waits are on what the window
// shows. Any QML warning fails the test.
//   WindowTestBed bed;          // the shell's fakes and the server: bed.shell()
//   bed.open();                 // the window, settled on the home page
//   ASSERT_TRUE(bed.tap("homeTile_6"));
//   ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
// The shell's timers are virtual: `advance` moves them (the gate's 300 ms,
// the 1.5 s confirmations).

#include <QPointF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QQuickItem;
class QQuickWindow;
class QRect;

namespace kelth {
class CustomerDisplayWindows;
class KioskShell;
class PresentationDisplayHost;
namespace tablet {
class TabletShell;
}
namespace handheld {
class HandheldShell;
}
}

namespace kelth::testing {

class ShellBed;
struct FirstStart;

class WindowTestBed {
 public:
  // The front end the window runs: the staff POS, the kiosk (its shell on
  // the same context and virtual timers, at the kiosk's design size), or the
  // presentation display (its host's window as the host runs it, on the
  // shell's virtual timers and clock, at 1280x720; the staff side's part is
  // the host: `display()->router()` shows routes and hands deliveries), or
  // the table-side tablet (its shell on the same context and virtual timers,
  // the stored mode "tablet_order", at its 2048x1536 design size), or the
  // waiter's handheld (its shell on the same context and virtual timers, the
  // stored mode "handpos", at its 720x1280 design size; `open` settles on
  // the page the entry decision opens).
  enum class Front { Pos, Kiosk, PresentationDisplay, Tablet, Handheld };
  explicit WindowTestBed(Front front = Front::Pos);
  // The staff POS on a settings store that holds no device id yet, opened
  // as the terminal opens it on its first start.
  explicit WindowTestBed(const FirstStart& first);
  ~WindowTestBed();
  WindowTestBed(const WindowTestBed&) = delete;
  WindowTestBed& operator=(const WindowTestBed&) = delete;

  // The server, the window context and the shell's fakes; change the store
  // data here before `open`.
  ShellBed& shell();
  // The kiosk's shell once `open` made it (Front::Kiosk only).
  KioskShell* kiosk();
  // The tablet's shell once `open` made it (Front::Tablet only).
  tablet::TabletShell* tablet();
  // The handheld's shell once `open` made it (Front::Handheld only).
  handheld::HandheldShell* handheld();
  // The staff's on-screen keyboard in the window, as the terminal has it
  // where the platform has none (call before `open`; off otherwise, so that
  // its band covers nothing other tests tap).
  void showOnScreenKeyboard();

  // The staff POS opens its customer-display windows for real, over these
  // screens, on the window bus its relay sends on (call before `open`).
  void useDisplayWindows(const std::vector<QRect>& screens);
  // The staff POS's display windows (after useDisplayWindows).
  CustomerDisplayWindows* displayWindows();
  // The first visible item of that objectName in another window of the bed.
  static QQuickItem* findIn(QQuickWindow* window, const QString& name);
  // The first item of that objectName at or under `root` (only a shown one
  // when `shownOnly`).
  static QQuickItem* below(QQuickItem* root, const QString& name, bool shownOnly = false);
  // Whether `item` is `root` or lies under it.
  static bool isWithin(const QQuickItem* item, const QQuickItem* root);

  // The presentation display's host once `open` ran it (Front::PresentationDisplay only).
  PresentationDisplayHost* display();
  // Makes the window and waits for the home page; false when it never shows.
  bool open();
  QQuickWindow& window();

  // The first visible item of that objectName (dialogs come last, so the
  // top one is found first among equals); none when nothing shows it.
  QQuickItem* find(const QString& name) const;
  // Items whose objectName starts with `prefix`, visible ones only.
  QList<QQuickItem*> findAll(const QString& prefix) const;
  // A left click at the centre of the item (or at `where`, in item units).
  bool tap(const QString& name);
  bool tap(QQuickItem* item);
  // The on-screen keyboard's key that shows `label`.
  bool tapVirtualKey(const QString& label);
  bool tap(QQuickItem* item, QPointF where);
  void tapAt(QPointF scenePosition);
  // Typed on the physical keyboard, to the window's focus item.
  void type(const QString& keys);

  // How long a wait gives what it waits for by default: a page's first
  // build under the sanitizers, with twice as many tests as cores beside it,
  // takes seconds. A wait that is met returns at once.
  static constexpr int kWaitMs = 20000;
  // Runs the event loop until `seen` holds or `ms` passed.
  bool waitFor(const std::function<bool()>& seen, int ms = kWaitMs);
  bool waitFor(const QString& name, int ms = kWaitMs);
  bool waitGone(const QString& name, int ms = kWaitMs);
  // Until the item takes taps (its control is not busy) and its place in the
  // window stays put between two looks: a list laid out anew after a reload
  // moves it, and a busy action refuses the tap.
  bool waitStill(const QString& name, int ms = kWaitMs);
  // Moves the shell's virtual clock, then lets the window settle.
  void advance(std::chrono::milliseconds by);
  // Lets what is queued run (replies, animations) for about `ms` real time.
  void settle(int ms = 50);

  // Until that page is on top and has slid into place.
  bool waitForPage(const QString& name, int ms = kWaitMs);
  // A page slides in or out.
  bool pageMoving() const;
  // The navigator's top route name, and the objectName of the page on top.
  QString route() const;
  QString topPage() const;
  // The texts of every visible text item under `item` (a dialog's card).
  static QStringList texts(const QQuickItem* item);
  // Those of the item named `name`, joined by blanks ("" when it is absent).
  QString textsOf(const QString& name) const;
  // For a tap that may be repeated (a tab, a filter, a field's focus): tapped
  // each second until `done` holds, as a tap while a layer over it fades out
  // is lost; no tap when it already holds.
  bool tapUntil(const QString& name, const std::function<bool()>& done, int ms = kWaitMs);
  bool tapUntil(QQuickItem* item, const std::function<bool()>& done, int ms = kWaitMs);
  // A text input: tapped until it has the focus, then the keys typed into it.
  bool typeInto(QQuickItem* input, const QString& keys);
  // The item's frame in the window.
  static QRectF frameOf(const QQuickItem* item);

  // The QML warnings so far (each also fails the test when the bed goes).
  QStringList warnings() const;
  QImage grab();
  // Grabs the window into KELTH_SCREENSHOT_DIR (else a temporary folder).
  void shoot(const QString& name);

 private:
  bool openDisplay();
  QQuickWindow* windowOf() const;
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace kelth::testing

#pragma once

// The customer-display window: a second window of this process with its own
// window context, engine and bus endpoint, started with the display's JSON
// argument. CustomerDisplayWindows is the staff POS's multi-window manager:
// the screens (the platform's, or a given list) and the display windows it
// opened.

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/customer_display_start.h"
#include "core/http/endpoint.h"
#include "ui/pos/shell/pos_shell_platform.h"

class QQmlApplicationEngine;
class QQuickWindow;

namespace kelth {

class LocalStorage;
class Scale;
class WindowBusEndpoint;
class WindowBusHub;
class WindowContext;
namespace display {
class CustomerCardPayments;
class CustomerDisplayController;
class DisplayContext;
}  // namespace display

struct DisplayWindow {
  DisplayWindow();
  ~DisplayWindow();
  CustomerDisplayStart start;
  std::unique_ptr<WindowContext> context;  // outlives everything below
  std::unique_ptr<WindowBusEndpoint> bus;
  std::unique_ptr<Scale> scale;
  std::unique_ptr<display::DisplayContext> displayContext;
  // The card charges and held approvals; outlive the card flow page.
  std::unique_ptr<display::CustomerCardPayments> cardPayments;
  std::unique_ptr<display::CustomerDisplayController> controller;
  std::unique_ptr<QQmlApplicationEngine> engine;
  QQuickWindow* window = nullptr;
  QString themePrimary;
  // Methods of the messages received, oldest first.
  std::vector<std::string> received;
};

// The text form of a display window, which names its id.
QString displayWindowText(qint64 windowId);

// The window shown full screen over `frame` (none: the screen it opens on);
// none when its QML does not load. Its page hears the messages of `bus`.
std::unique_ptr<DisplayWindow> openDisplayWindow(std::shared_ptr<LocalStorage> storage, CustomerDisplayStart start,
                                                 std::optional<QRect> frame, Endpoint endpoint = Endpoint::fromEnvironment(),
                                                 std::unique_ptr<WindowBusEndpoint> bus = nullptr);

// "x,y,width,height" (whole numbers, a size above 0); none for any other text.
std::optional<QRect> parseDisplayFrame(const QString& text);

class CustomerDisplayWindows : public MultiWindowManager {
 public:
  using ScreenList = std::function<std::vector<QRect>()>;
  // `screens`: none asks the platform.
  CustomerDisplayWindows(WindowBusHub& hub, std::shared_ptr<LocalStorage> storage, Endpoint endpoint,
                         ScreenList screens = {});
  ~CustomerDisplayWindows() override;

  // The platform's screens, with `frame` as a second one where it has only one.
  static ScreenList platformScreensOr(QRect frame);

  std::vector<QRect> screens() const override;
  std::optional<int> createWindow(const std::string& argument, const QRect& frame) override;

  const std::vector<std::unique_ptr<DisplayWindow>>& windows() const { return m_windows; }

 private:
  WindowBusHub& m_hub;
  std::shared_ptr<LocalStorage> m_storage;
  Endpoint m_endpoint;
  ScreenList m_screens;
  int m_nextId = 1;
  std::vector<std::unique_ptr<DisplayWindow>> m_windows;
};

}  // namespace kelth

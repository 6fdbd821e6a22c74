/*
 * Chooses at compile time how the touch keyboard is closed: Windows gets a version that asks the
 * keyboard's window to close, other platforms one that does nothing. Callers can therefore call
 * close on every navigation without checking the platform.
 */
#include "core/navigation/touch_keyboard.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QDebug>
#include <windows.h>
#endif

namespace kelth {

namespace {

#ifdef Q_OS_WIN
class WindowsOsk : public TouchKeyboard {
 public:
  void close() override {
    HWND window = FindWindowW(L"IPTip_Main_Window", nullptr);
    // No such window means there is nothing to close.
    if (window == nullptr) return;
    // SendMessageW returns only after the window has handled the message, so the caller waits for
    // it.
    const LRESULT result = SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    qInfo() << "touch keyboard close:" << qint64(result);
  }
};
#endif

class NoTouchKeyboard : public TouchKeyboard {
 public:
  void close() override {}
};

}  // namespace

std::unique_ptr<TouchKeyboard> makePlatformTouchKeyboard() {
#ifdef Q_OS_WIN
  return std::make_unique<WindowsOsk>();
#else
  return std::make_unique<NoTouchKeyboard>();
#endif
}

}  // namespace kelth

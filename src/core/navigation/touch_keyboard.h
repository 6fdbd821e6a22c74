#pragma once

#include <memory>

namespace kelth {

// The platform's on-screen touch keyboard, closed on every navigation so that
// one screen's keyboard never stays over the next.
class TouchKeyboard {
 public:
  virtual ~TouchKeyboard() = default;
  // Closes the keyboard if it is open; does nothing otherwise.
  virtual void close() = 0;
};

// The Windows touch keyboard on Windows; elsewhere there is none to close.
std::unique_ptr<TouchKeyboard> makePlatformTouchKeyboard();

}  // namespace kelth

#pragma once

// How a failed local-server or cloud call is shown to the user. The UI layer
// implements it (failure alert, toast); tests record it.

#include <chrono>
#include <string>

namespace kelth {

enum class ToastPosition { Top, Center, Bottom };

class FailureReporter {
 public:
  virtual ~FailureReporter() = default;

  // Modal failure dialog with one "OK" button; not dismissed by tapping outside.
  virtual void showFailedAlert(const std::string& text) = 0;
  // A toast in place of any busy overlay shown at that moment.
  virtual void showToast(const std::string& text, ToastPosition position,
                         std::chrono::milliseconds duration) = 0;
};

}  // namespace kelth

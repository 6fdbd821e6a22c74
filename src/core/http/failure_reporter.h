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
  // The failure alert of a failure whose reason is for developers only; the
  // window shows it in its language.
  virtual void showUnexpectedFailure() { showFailedAlert(kUnexpectedFailureText); }
  // A fixed text of the system in the window's language.
  virtual std::string translated(const char* /*key*/, const char* fallback) const { return fallback; }

  static constexpr const char* kUnexpectedFailureKey = "ccProcessing.somthingWrong";
  static constexpr const char* kUnexpectedFailureText = "Something went wrong, please try again";
  // A request that got no whole reply within its time-out.
  static constexpr const char* kNoAnswerKey = "requestTimedOut";
  static constexpr const char* kNoAnswerText = "The server did not answer.";
};

}  // namespace kelth

#pragma once

// Messages between the windows of this process: a method name and an
// optional text, sent to a window by its id. The platform's multi-window
// manager sits behind it; tests record what is sent and deliver by hand.

#include <QCoroTask>
#include <QObject>

#include <optional>
#include <string>

namespace kelth {

class WindowMessageBus : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMainWindowId = 0;

  using QObject::QObject;

  // Completes once the window has the message (its answer is not read);
  // throws when it cannot be delivered.
  virtual QCoro::Task<> send(int windowId, std::string method, std::optional<std::string> argument) = 0;

 Q_SIGNALS:
  // A message another window sent to this one.
  void messageReceived(int fromWindowId, const std::string& method, const std::optional<std::string>& argument);
};

}  // namespace kelth

/*
 * Swaps in a process-wide Qt message handler that appends to one static list, and puts the earlier
 * handler back on destruction. The list is emptied when a capture starts, not when it ends, so its
 * lines stay readable afterwards.
 */
#pragma once

// Every developer-log line (category: text) while a LogCapture lives.

#include <QLoggingCategory>
#include <QString>

#include <string>
#include <vector>

namespace kelth::testing {

// Every developer-log line while it lives, with its category.
class LogCapture {
 public:
  LogCapture() {
    lines().clear();
    QLoggingCategory::setFilterRules("kelth.*=true");
    // Qt takes a plain function pointer here, so the lambda captures nothing and reaches the list
    // through the static lines().
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
      lines().push_back(std::string(context.category ? context.category : "") + ": " + message.toStdString());
    });
  }
  ~LogCapture() {
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  static std::vector<std::string>& lines() {
    static std::vector<std::string> all;
    return all;
  }
  bool contains(const std::string& text) const {
    for (const auto& line : lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  QtMessageHandler m_previous = nullptr;
};

}  // namespace kelth::testing

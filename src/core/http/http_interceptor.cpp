/*
 * Writes requests to the developer log and turns failures into one message for the user and one
 * remote log line. onResponse and onError both end in report, and its result decides whether the
 * reply or error gets marked. Without a reporter the remote line still goes out, but nothing is
 * marked, so callers know that nobody has seen the failure.
 */
#include "core/http/http_interceptor.h"

#include <QLoggingCategory>

#include "core/detached_task.h"
#include "core/http/log_service.h"

Q_LOGGING_CATEGORY(lcApi, "kelth.api")

namespace kelth {

void HttpInterceptor::onRequest(const HttpRequest& request) const {
  qCInfo(lcApi).noquote() << QString::fromStdString("api request: " + methodName(request.method) + " " +
                                                 request.logPath.value_or(request.path));
}

void HttpInterceptor::onResponse(HttpReply& reply) const {
  if (reply.status == 200 || reply.status == 204) return;
  if (report(replyText(reply))) reply.reported = true;
}

void HttpInterceptor::onError(RequestError& error) const {
  if (error.kind() == RequestError::Kind::Timeout) {
    const std::string shown = m_env->reporter
                                  ? m_env->reporter->translated(FailureReporter::kNoAnswerKey, FailureReporter::kNoAnswerText)
                                  : std::string(FailureReporter::kNoAnswerText);
    // The user sees the translated text, while the remote line keeps the fixed text plus the
    // error's description, so the log does not vary with the display language.
    if (report(shown, std::string(FailureReporter::kNoAnswerText) + " (" + error.description() + ")")) error.markReported();
    return;
  }
  if (report(failureText(error))) error.markReported();
}

std::string HttpInterceptor::failureText(const RequestError& error) {
  // A server's own words win over the status line: a 500 with the text body "Out of paper" gives
  // "Out of paper", and with an empty body "HTTP 500" and the reason.
  if (error.reply() && !error.reply()->body.isEmpty()) return replyText(*error.reply());
  return error.description();
}

bool HttpInterceptor::report(const std::string& text, const std::optional<std::string>& logged) const {
  const bool shown = m_env->reporter != nullptr;
  if (shown) {
    if (m_env->buildMode == "kiosk") {
      m_env->reporter->showToast(text, ToastPosition::Center, std::chrono::seconds(3));
    } else {
      // A reply without a body yields empty text, which would leave the alert blank.
      m_env->reporter->showFailedAlert(text.empty() ? "Internal Error" : text);
    }
  }
  // The line goes out on its own and never fails anyone.
  startDetached(LogService(m_env).error(logged.value_or(text)), "remote error log line");
  return shown;
}

}  // namespace kelth

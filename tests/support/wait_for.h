#pragma once

// Runs a task to its end on a nested event loop and hands back its value or
// rethrows its exception (QCoro::waitFor swallows exceptions and never returns).
//   auto v = kelth::testing::waitFor(api.getThing());

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace kelth::testing {

template <class T>
T waitFor(QCoro::Task<T> task, int timeoutMs = 60000) {
  QEventLoop loop;
  bool done = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
  auto run = [&]() -> QCoro::Task<> {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
      } else {
        result.emplace(co_await std::move(task));
      }
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
    loop.quit();
  };
  auto runner = run();
  if (!done) {
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (!done) std::terminate();  // the task still runs on this stack's variables
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// A task's value dropped, for a caller that only waits.
template <class T>
QCoro::Task<> discard(QCoro::Task<T> task) {
  co_await std::move(task);
}

template <class T>
T runTask(QCoro::Task<T> task) {
  return ::kelth::testing::waitFor(std::move(task));
}

}  // namespace kelth::testing

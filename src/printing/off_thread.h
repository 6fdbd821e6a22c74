#pragma once

// Drawing and encoding a receipt takes from milliseconds to seconds, so print
// jobs do it on a Qt Concurrent worker, as the store load reads its reply,
// and resume on the thread that awaited (the UI thread), with the value or
// the worker's exception. Include only where a job is started: it brings Qt
// Concurrent in.

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

namespace kelth {

// `work` runs on a worker; it must hold (by value) all it reads.
template <class F>
auto onWorker(F work) -> QCoro::Task<std::invoke_result_t<F&>> {
  using T = std::invoke_result_t<F&>;
  struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
  };
  Outcome out = co_await QtConcurrent::run([work = std::move(work)]() mutable {
    Outcome o;
    try {
      o.value.emplace(work());
    } catch (...) {
      o.error = std::current_exception();
    }
    return o;
  });
  if (out.error) std::rethrow_exception(out.error);
  co_return std::move(*out.value);
}

}  // namespace kelth

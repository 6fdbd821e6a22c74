#pragma once

// Drawing and encoding a receipt takes from milliseconds to seconds, so print
// jobs do it on a Qt Concurrent worker, as the store load reads its reply,
// and resume on the thread that awaited (the UI thread), with the value or
// the worker's exception. Include only where a job is started: it brings Qt
// Concurrent in.

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

namespace kelth {

// `work` runs on a worker; it must hold (by value) all it reads, and what it
// holds is freed there too. The value is moved out to the awaiting thread,
// never copied: QFuture::result() would copy a decoded image there.
template <class F>
auto onWorker(F work) -> QCoro::Task<std::invoke_result_t<F&>> {
  using T = std::invoke_result_t<F&>;
  struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
  };
  auto out = std::make_shared<Outcome>();
  co_await QtConcurrent::run([work = std::move(work), out]() mutable {
    try {
      out->value.emplace(work());
    } catch (...) {
      out->error = std::current_exception();
    }
  });
  if (out->error) std::rethrow_exception(out->error);
  co_return std::move(*out->value);
}

}  // namespace kelth

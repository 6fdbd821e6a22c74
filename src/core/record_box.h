#pragma once

// Box<T>: an optional value kept on the heap, for value records that nest
// themselves (a promotion whose menu links carry a promotion again).
// It copies deeply and compares by value; the codec treats it as std::optional.

#include <memory>
#include <optional>
#include <utility>

#include "core/record.h"

namespace kelth {

template <class T>
class Box {
 public:
  using value_type = T;

  Box() = default;
  Box(std::nullopt_t) {}
  Box(T value) : m_value(std::make_unique<T>(std::move(value))) {}
  Box(const Box& other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& other) {
    if (this != &other) m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  Box& operator=(T value) {
    m_value = std::make_unique<T>(std::move(value));
    return *this;
  }
  ~Box() = default;

  bool has_value() const { return m_value != nullptr; }
  explicit operator bool() const { return has_value(); }
  void reset() { m_value.reset(); }

  const T& operator*() const { return *m_value; }
  T& operator*() { return *m_value; }
  const T* operator->() const { return m_value.get(); }
  T* operator->() { return m_value.get(); }

  friend bool operator==(const Box& a, const Box& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || *a == *b;
  }

 private:
  std::unique_ptr<T> m_value;
};

template <class T>
struct IsOptional<Box<T>> : std::true_type {};

}  // namespace kelth

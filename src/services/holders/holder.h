#pragma once

// An observed value of the window. Screens bind to `value` and rebuild on
// `changed`; services read and replace it in C++. A holder starts from its
// initial value at its first read (a function, so holders over the settings
// store read the store only when first used).

#include <QObject>
#include <QVariant>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record.h"

namespace kelth {

using DeveloperLog = std::function<void(const std::string&)>;

// The developer log line through `log`, or qInfo without one.
void writeDeveloperLog(const DeveloperLog& log, const std::string& line);

class Holder : public QObject {
  Q_OBJECT
  // What QML sees of the value: plain values as they are, records as their
  // JSON form, lists as lists; invalid for values QML has no use for.
  Q_PROPERTY(QVariant value READ qmlValue NOTIFY changed)

 public:
  using QObject::QObject;
  virtual QVariant qmlValue() const = 0;

 signals:
  void changed();
};

QVariant jsonToQml(const Json& json);

template <class T>
QVariant toQml(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return QVariant(v);
  } else if constexpr (std::is_integral_v<T>) {
    return QVariant(qlonglong(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return QVariant(double(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return QVariant(QString::fromStdString(v));
  } else if constexpr (IsOptional<T>::value) {
    return v ? toQml(*v) : QVariant();
  } else if constexpr (IsSharedPtr<T>::value) {
    if constexpr (Record<std::remove_const_t<typename T::element_type>>)
      return v ? jsonToQml(toJson(*v)) : QVariant();
    else
      return QVariant();
  } else if constexpr (Record<T>) {
    return jsonToQml(toJson(v));
  } else if constexpr (IsVector<T>::value) {
    QVariantList list;
    for (const auto& e : v) list.push_back(toQml(e));
    return list;
  } else {
    return QVariant();
  }
}

// Whether a new value equal to the held one is no change (no signal).
template <class T>
inline constexpr bool kHolderCompares = std::equality_comparable<T>;

template <class T>
class ValueHolder : public Holder {
 public:
  using ValueType = T;

  explicit ValueHolder(std::function<T()> initial = {}, QObject* parent = nullptr)
      : Holder(parent), m_initial(std::move(initial)) {}

  const T& value() const {
    if (!m_value) m_value = m_initial ? m_initial() : T{};
    return *m_value;
  }

  // Replaces the value; signals only when it differs.
  void set(T v) {
    if constexpr (kHolderCompares<T>) {
      if (m_value && *m_value == v) return;
    }
    m_value = std::move(v);
    emit changed();
  }

  // Replaces the value without a signal: a refresh of what watchers already show.
  void replaceQuietly(T v) { m_value = std::move(v); }

  // The next read computes the initial value again (computed values).
  void invalidate() {
    m_value.reset();
    emit changed();
  }

  QVariant qmlValue() const override { return toQml(value()); }

 private:
  std::function<T()> m_initial;
  mutable std::optional<T> m_value;
};

// A flag, a text and an optional text, the common simple holders.
using FlagHolder = ValueHolder<bool>;
using TextHolder = ValueHolder<std::string>;

}  // namespace kelth

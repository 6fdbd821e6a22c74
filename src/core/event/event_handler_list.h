#pragma once

#include <QObject>
#include <QPointer>
#include <QDebug>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace kelth {

// A handler bound to a method of an object; two handlers are the same when
// both the object and the method are. A QObject receiver that is destroyed
// without unregistering is skipped rather than called.
template <class... Args>
class EventHandler {
 public:
  template <class T>
  EventHandler(T* object, void (T::*method)(Args...))
      : m_object(object), m_methodType(typeid(method)), m_method(bytesOf(method)) {
    m_call = bind(object, [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); });
  }
  template <class T>
  EventHandler(const T* object, void (T::*method)(Args...) const)
      : m_object(object), m_methodType(typeid(method)), m_method(bytesOf(method)) {
    m_call = bind(object, [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); });
  }

  bool sameAs(const EventHandler& other) const {
    return m_object == other.m_object && m_methodType == other.m_methodType && m_method == other.m_method;
  }
  void operator()(Args... a) const { m_call(std::forward<Args>(a)...); }

 private:
  template <class M>
  static std::string bytesOf(const M& m) {
    std::string s(sizeof m, '\0');
    std::memcpy(s.data(), &m, sizeof m);
    return s;
  }
  template <class T, class F>
  static std::function<void(Args...)> bind(T* object, F call) {
    if constexpr (std::is_base_of_v<QObject, std::remove_const_t<T>>) {
      QPointer<const QObject> guard(object);
      return [guard, call](Args... a) {
        if (guard) call(std::forward<Args>(a)...);
      };
    } else {
      return call;
    }
  }

  const void* m_object;
  std::type_index m_methodType;
  std::string m_method;
  std::function<void(Args...)> m_call;
};

// An ordered list of handlers. Dispatch walks a snapshot: a handler removed
// during the walk is not called any more, one added runs from the next dispatch.
template <class... Args>
class EventHandlerList {
 public:
  using Handler = EventHandler<Args...>;

  void add(Handler h) { m_entries.push_back(std::make_shared<Entry>(Entry{std::move(h), false})); }

  // Removes the first occurrence only; the same handler may stand twice.
  void remove(const Handler& h) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if ((*it)->handler.sameAs(h)) {
        (*it)->removed = true;
        m_entries.erase(it);
        return;
      }
    }
  }

  std::size_t size() const { return m_entries.size(); }

  template <class... CallArgs>
  void dispatch(const CallArgs&... args) const {
    const auto snapshot = m_entries;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      try {
        e->handler(args...);
      } catch (const std::exception& ex) {
        qWarning().noquote() << "event handler failed:" << ex.what();
      } catch (...) {
        qWarning() << "event handler failed";
      }
    }
  }

 private:
  struct Entry {
    Handler handler;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace kelth

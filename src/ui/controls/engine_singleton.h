#pragma once

// One object per window reaches QML as a singleton of that window's engine:
// the window attaches its own, and an engine without one (the smoke test,
// a bare test engine) makes its own when QML first asks.

#include <QQmlEngine>
#include <QVariant>

namespace kelth {

inline void attachToEngine(QQmlEngine& engine, const char* key, QObject* object) {
  engine.setProperty(key, QVariant::fromValue(object));
}

// The attached object (kept by its owner), else `makeOwn()`, which the engine takes.
template <class T, class Make>
T* attachedOr(QQmlEngine* engine, const char* key, Make makeOwn) {
  if (engine) {
    if (auto* attached = qobject_cast<T*>(engine->property(key).template value<QObject*>())) {
      QQmlEngine::setObjectOwnership(attached, QQmlEngine::CppOwnership);
      return attached;
    }
  }
  return makeOwn();
}

}  // namespace kelth

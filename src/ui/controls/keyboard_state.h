#pragma once

// Whether an on-screen keyboard covers the bottom of the window. Pages whose
// footers step aside for it read this instead of asking the platform, so a
// test (or a window without an input method) sets it itself.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class KeyboardState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("owned by the window")
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

 public:
  explicit KeyboardState(QObject* parent = nullptr) : QObject(parent) {}
  bool shown() const { return m_shown; }
  void setShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    Q_EMIT shownChanged();
  }

 Q_SIGNALS:
  void shownChanged();

 private:
  bool m_shown = false;
};

}  // namespace kelth

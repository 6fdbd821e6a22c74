#pragma once

// The staff's on-screen keyboard where the platform has none of its own: it
// follows the window's focused text field (a TextInput or TextEdit that is
// not read-only) and types into it with key events, as a hardware keyboard
// would (the field's edit signals, validators and masks all apply); a field
// that asks for digits gets the number pad. Its band is drawn over everything
// else in the window.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace kelth {

// What the on-screen keys type into: its text is the field's, and a new text
// becomes the key events that turn the one into the other.
class FocusKeySink : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)

 public:
  using QObject::QObject;
  void point(QQuickWindow* window, QQuickItem* field);
  QString text() const;
  void setText(const QString& text);

 private:
  void key(int code, const QString& text);

  QPointer<QQuickWindow> m_window;
  QPointer<QQuickItem> m_field;
};

class FocusKeyboard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the window")
  Q_PROPERTY(QObject* target READ target NOTIFY changed)
  Q_PROPERTY(QObject* sink READ sink CONSTANT)
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(bool numeric READ numeric NOTIFY changed)

 public:
  explicit FocusKeyboard(QObject* parent = nullptr);

  // Windows has its touch keyboard; nothing else here has one.
  static bool platformHasOne();

  void follow(QQuickWindow* window);
  QObject* target() const;
  QObject* sink() const { return m_sink; }
  bool shown() const { return !m_target.isNull(); }
  bool numeric() const { return m_numeric; }
  // The band's close key: the field keeps its text and loses the focus.
  Q_INVOKABLE void hide();

  // Whether `item` is a text field staff type into, and whether it asks for digits.
  static bool typesInto(const QQuickItem* item);
  static bool asksDigits(const QQuickItem* item);

 Q_SIGNALS:
  void changed();

 private:
  void focusMoved();

  QPointer<QQuickWindow> m_window;
  QPointer<QQuickItem> m_target;
  bool m_numeric = false;
  FocusKeySink* m_sink;
};

}  // namespace kelth

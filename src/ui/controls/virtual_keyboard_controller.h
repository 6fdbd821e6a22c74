#pragma once

// The on-screen text keyboard: it always appends to the target field's text
// (any QObject with a "text" property, such as a TextInput; "cursorPosition"
// is put at the end when it has one), Return inserts nothing, Shift stays
// as left, and a held Backspace repeats every 250 ms until it is released.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelth {

class TimerSource;

struct VirtualKeyboardKey {
  enum class Type { Action, String };
  enum class Action { Backspace, Return, Shift, Space };
  std::optional<std::string> text;
  std::optional<std::string> capsText;
  Type keyType = Type::String;
  std::optional<Action> action;
  friend bool operator==(const VirtualKeyboardKey&, const VirtualKeyboardKey&) = default;
};

class VirtualKeyboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Layout layout READ layout WRITE setLayout NOTIFY layoutChanged)
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(QObject* focusTarget READ focusTarget WRITE setFocusTarget NOTIFY targetChanged)
  Q_PROPERTY(bool shift READ shift NOTIFY shiftChanged)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

 public:
  enum Layout { Alphanumeric, Numeric };
  Q_ENUM(Layout)
  static constexpr std::chrono::milliseconds kRepeat{250};

  // The repeat runs on `timers` (the window's; a fake in tests); without one
  // on the Qt event loop.
  explicit VirtualKeyboardController(QObject* parent = nullptr);
  ~VirtualKeyboardController() override;
  void setTimers(std::shared_ptr<TimerSource> timers);

  static std::vector<std::vector<VirtualKeyboardKey>> keys(Layout layout);

  Layout layout() const { return m_layout; }
  void setLayout(Layout layout);
  QObject* target() const { return m_target; }
  void setTarget(QObject* target);
  QObject* focusTarget() const { return m_focus; }
  void setFocusTarget(QObject* focus);
  bool shift() const { return m_shift; }
  // Rows of {label, kind ("string" or the action: "backspace", "return",
  // "shift", "space")}; labels follow Shift.
  QVariantList rows() const;

  // A tap on the key at row, column.
  Q_INVOKABLE void press(int row, int column);
  void press(const VirtualKeyboardKey& key);
  // Backspace held down, and the finger lifted.
  Q_INVOKABLE void startRepeat();
  Q_INVOKABLE void stopRepeat();
  // A key's touch as the window reports it: held long (only Backspace makes
  // something of that: its repeat), then lifted, inside the key or not. A
  // lift ends a repeat; otherwise a lift inside is a tap, however long the
  // key was held.
  Q_INVOKABLE void hold(int row, int column);
  Q_INVOKABLE void release(int row, int column, bool inside);
  bool repeating() const { return m_repeating; }

 Q_SIGNALS:
  void layoutChanged();
  void targetChanged();
  void shiftChanged();
  void rowsChanged();

 private:
  void tick();
  std::shared_ptr<TimerSource> m_timers;
  Layout m_layout = Alphanumeric;
  QPointer<QObject> m_target;
  QPointer<QObject> m_focus;
  bool m_shift = false;
  bool m_repeating = false;
  bool m_timerRunning = false;
  // Repeat ticks that outlive the keyboard find this gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kelth

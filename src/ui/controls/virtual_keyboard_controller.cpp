/*
 * Builds the key rows of both layouts, hands them to QML as maps and turns taps into edits of the
 * target's text property. A touch arrives through hold() and release(): release() passes a tap to
 * press(), while a held Backspace starts a chain of single-shot timers whose tick() calls the same
 * press(). m_repeating says whether the repeat is wanted and m_timerRunning whether the chain is
 * still alive; keeping them apart prevents two chains at once.
 */
#include "ui/controls/virtual_keyboard_controller.h"

#include <QVariant>

#include "core/event/timer_source.h"

namespace kelth {

namespace {

using Key = VirtualKeyboardKey;

Key character(std::string text) {
  std::string caps = text;
  // toupper is undefined for negative char values, hence the cast. ".com" becomes ".COM", while
  // "1" and ";" stay as they are.
  for (char& c : caps) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Key{std::move(text), std::move(caps), Key::Type::String, std::nullopt};
}

Key action(Key::Action a) {
  switch (a) {
    case Key::Action::Return: return Key{"\n", "\n", Key::Type::Action, a};
    case Key::Action::Space: return Key{" ", " ", Key::Type::Action, a};
    default: return Key{std::nullopt, std::nullopt, Key::Type::Action, a};
  }
}

std::vector<Key> characters(std::initializer_list<const char*> texts) {
  std::vector<Key> row;
  for (const char* t : texts) row.push_back(character(t));
  return row;
}

QString kindOf(const Key& key) {
  if (key.keyType == Key::Type::String) return QStringLiteral("string");
  // A key that is not a String must have its action set, as action() does, because an empty
  // optional may not be dereferenced.
  switch (*key.action) {
    case Key::Action::Backspace: return QStringLiteral("backspace");
    case Key::Action::Return: return QStringLiteral("return");
    case Key::Action::Shift: return QStringLiteral("shift");
    case Key::Action::Space: return QStringLiteral("space");
  }
  return {};
}

}  // namespace

// The row and column given to press(), hold() and release() index this table, so its order must
// match what rows() shows. Rows differ in length: the alphanumeric ones hold 10, 11, 12, 12 and 3
// keys.
std::vector<std::vector<VirtualKeyboardKey>> VirtualKeyboardController::keys(Layout layout) {
  if (layout == Numeric) {
    auto last = characters({".", "0"});
    last.push_back(action(Key::Action::Backspace));
    return {characters({"1", "2", "3"}), characters({"4", "5", "6"}), characters({"7", "8", "9"}), last};
  }
  auto row2 = characters({"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"});
  row2.push_back(action(Key::Action::Backspace));
  auto row3 = characters({"a", "s", "d", "f", "g", "h", "j", "k", "l", ";", "'"});
  row3.push_back(action(Key::Action::Return));
  std::vector<Key> row4{action(Key::Action::Shift)};
  for (Key& k : characters({"z", "x", "c", "v", "b", "n", "m", ".com", ".", "-"})) row4.push_back(std::move(k));
  row4.push_back(action(Key::Action::Shift));
  std::vector<Key> row5{character("@"), action(Key::Action::Space), character("_")};
  return {characters({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}), row2, row3, row4, row5};
}

VirtualKeyboardController::VirtualKeyboardController(QObject* parent) : QObject(parent) {}

VirtualKeyboardController::~VirtualKeyboardController() = default;

void VirtualKeyboardController::setTimers(std::shared_ptr<TimerSource> timers) { m_timers = std::move(timers); }

void VirtualKeyboardController::setLayout(Layout layout) {
  if (layout == m_layout) return;
  m_layout = layout;
  Q_EMIT layoutChanged();
  Q_EMIT rowsChanged();
}

void VirtualKeyboardController::setTarget(QObject* target) {
  if (target == m_target) return;
  m_target = target;
  Q_EMIT targetChanged();
}

void VirtualKeyboardController::setFocusTarget(QObject* focus) {
  if (focus == m_focus) return;
  m_focus = focus;
  Q_EMIT targetChanged();
}

QVariantList VirtualKeyboardController::rows() const {
  QVariantList rows;
  for (const auto& row : keys(m_layout)) {
    QVariantList keys;
    for (const Key& key : row) {
      const std::optional<std::string>& label = m_shift ? key.capsText : key.text;
      // Action keys get an empty label even when they carry text, as Space does; the kind tells
      // them apart.
      keys.push_back(QVariantMap{{"label", key.keyType == Key::Type::String && label ? QString::fromStdString(*label) : QString()},
                                 {"kind", kindOf(key)}});
    }
    rows.push_back(keys);
  }
  return rows;
}

void VirtualKeyboardController::press(int row, int column) {
  const auto all = keys(m_layout);
  if (row < 0 || row >= static_cast<int>(all.size())) return;
  if (column < 0 || column >= static_cast<int>(all[row].size())) return;
  press(all[row][column]);
}

void VirtualKeyboardController::press(const VirtualKeyboardKey& key) {
  // Focus is handed over before anything else, so this happens for Shift and without a target too.
  if (m_focus) QMetaObject::invokeMethod(m_focus, "forceActiveFocus");
  if (key.action == Key::Action::Shift) {
    m_shift = !m_shift;
    Q_EMIT shiftChanged();
    Q_EMIT rowsChanged();
    return;
  }
  // Shift has returned above, so it works with no target set.
  if (!m_target) return;
  QString text = m_target->property("text").toString();
  if (key.keyType == Key::Type::String) {
    const std::optional<std::string>& typed = m_shift ? key.capsText : key.text;
    text += QString::fromStdString(typed.value_or(""));
  } else if (key.action == Key::Action::Space) {
    text += QLatin1Char(' ');
  } else if (key.action == Key::Action::Backspace) {
    if (text.isEmpty()) return;  // the cursor stays where it was
    text.chop(1);
  }
  // Return changes nothing but the cursor.
  if (text != m_target->property("text").toString()) m_target->setProperty("text", text);
  // Runs even when the text is unchanged, which is how Return moves the cursor to the end. An
  // object without the property gives an invalid QVariant and is left alone.
  if (m_target->property("cursorPosition").isValid()) {
    m_target->setProperty("cursorPosition", static_cast<int>(text.size()));
  }
}

void VirtualKeyboardController::startRepeat() {
  m_repeating = true;
  // A tick from an earlier hold may still be pending: released and held again within 250 ms, the
  // key reuses that tick. A second chain would delete twice as fast.
  if (m_timerRunning) return;
  m_timerRunning = true;
  if (!m_timers) m_timers = std::make_shared<QtTimerSource>(this);
  std::weak_ptr<bool> alive = m_alive;
  m_timers->singleShot(kRepeat, [this, alive] {
    if (alive.lock()) tick();
  });
}

void VirtualKeyboardController::stopRepeat() { m_repeating = false; }

void VirtualKeyboardController::hold(int row, int column) {
  const auto all = keys(m_layout);
  if (row < 0 || row >= static_cast<int>(all.size())) return;
  if (column < 0 || column >= static_cast<int>(all[row].size())) return;
  if (all[row][column].action == Key::Action::Backspace) startRepeat();
}

void VirtualKeyboardController::release(int row, int column, bool inside) {
  // Looked at before the position: while Backspace repeats, a lift ends the repeat and types
  // nothing, so it adds no extra deletion.
  if (m_repeating) {
    stopRepeat();
    return;
  }
  if (inside) press(row, column);
}

void VirtualKeyboardController::tick() {
  if (!m_repeating) {
    m_timerRunning = false;  // the first tick after the release stops it
    return;
  }
  // Each tick arms the next one after its own press, and m_timerRunning stays true in between.
  // m_timers was filled by startRepeat(), which begins the chain.
  press(action(Key::Action::Backspace));
  std::weak_ptr<bool> alive = m_alive;
  m_timers->singleShot(kRepeat, [this, alive] {
    if (alive.lock()) tick();
  });
}

}  // namespace kelth

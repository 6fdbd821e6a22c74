#include "ui/controls/touch_watcher.h"

#include <QMouseEvent>

namespace kelth {

bool TouchWatcher::isTouch(const QEvent& event) {
  switch (event.type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::MouseButtonPress:
      return true;
    case QEvent::MouseMove:
      return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
    default:
      return false;
  }
}

bool TouchWatcher::eventFilter(QObject* watched, QEvent* event) {
  // One touch reaches the window and then each item under it: only the
  // window's copy counts, the rest pass untouched.
  if (event && watched && watched->isWindowType() && isTouch(*event) && m_touched) m_touched();
  return false;
}

}  // namespace kelth

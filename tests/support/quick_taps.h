#pragma once

// Items of a Quick window found by objectName and tapped with a synthesized
// click, for tests without the window test bed.

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace kelth::testing {

// The first visible item named `name` in the tree below `root`.
inline QQuickItem* findVisibleItem(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name && root->isVisible()) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findVisibleItem(child, name)) return found;
  }
  return nullptr;
}

// A left click at the item's centre.
inline void clickCentre(QQuickWindow* window, QQuickItem* item) {
  const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace kelth::testing

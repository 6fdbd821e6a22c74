#pragma once

// Finds a QML item by objectName among the visual children, which also
// reaches the items that Repeaters and Loaders make (QObject::findChild does
// not: they are not the root's QObject children).

#include <QQuickItem>
#include <QString>

namespace kelth::testing {

inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

inline QQuickItem* findItem(QObject* root, const QString& name) {
  return findItem(qobject_cast<QQuickItem*>(root), name);
}

}  // namespace kelth::testing

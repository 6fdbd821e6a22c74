#pragma once

// The ticks of a multi-select dropdown: labels in item order, any number
// ticked, and whether its list is open. Every change of the ticks is one
// `ticksChanged`; closing the list is the box losing the focus (`closed`).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace kelth {

class MultiSelectList : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dropdown's owner")
  // Each {label, ticked}.
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  // The ticked ones, each {index, label}.
  Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
  Q_PROPERTY(bool anyTicked READ anyTicked NOTIFY changed)
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

 public:
  explicit MultiSelectList(QObject* parent = nullptr);

  // New items, all unticked but those listed in `ticked`; no ticksChanged.
  void setItems(QStringList labels, const std::vector<bool>& ticked = {});
  const QStringList& labels() const { return m_labels; }
  bool ticked(int index) const;
  std::vector<int> tickedIndexes() const;

  QVariantList items() const;
  QVariantList chips() const;
  bool anyTicked() const;
  bool isOpen() const { return m_open; }

  Q_INVOKABLE void toggle(int index);
  // A chip's close mark.
  Q_INVOKABLE void untick(int index);
  // The clear mark and the footer's "Clear".
  Q_INVOKABLE void clear();
  Q_INVOKABLE void openList();
  // "Save" and a tap beside the open list.
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void changed();
  void ticksChanged();
  void openChanged();
  void closed();

 private:
  QStringList m_labels;
  std::vector<bool> m_ticked;
  bool m_open = false;
};

}  // namespace kelth

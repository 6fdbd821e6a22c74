/*
 * Keeps labels and ticks as two lists of equal length, sized together in setItems() and matched by
 * index. toggle() and clear() change ticks and emit `changed`, then `ticksChanged`; untick() goes
 * through toggle(). The open state is separate, and ticking does not touch it.
 */
#include "ui/controls/multi_select_list.h"

#include <QVariantMap>

#include <algorithm>

namespace kelth {

MultiSelectList::MultiSelectList(QObject* parent) : QObject(parent) {}

void MultiSelectList::setItems(QStringList labels, const std::vector<bool>& ticked) {
  m_labels = std::move(labels);
  m_ticked.assign(std::size_t(m_labels.size()), false);
  // A shorter `ticked` leaves the rest unticked and a longer one is cut: three labels with {true}
  // give true, false, false.
  for (std::size_t i = 0; i < m_ticked.size() && i < ticked.size(); ++i) m_ticked[i] = ticked[i];
  Q_EMIT changed();
}

bool MultiSelectList::ticked(int index) const {
  return index >= 0 && std::size_t(index) < m_ticked.size() && m_ticked[std::size_t(index)];
}

std::vector<int> MultiSelectList::tickedIndexes() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < m_ticked.size(); ++i)
    if (m_ticked[i]) out.push_back(int(i));
  return out;
}

QVariantList MultiSelectList::items() const {
  QVariantList out;
  for (qsizetype i = 0; i < m_labels.size(); ++i)
    out.push_back(QVariantMap{{"label", m_labels[i]}, {"ticked", m_ticked[std::size_t(i)]}});
  return out;
}

QVariantList MultiSelectList::chips() const {
  QVariantList out;
  // `index` is the item's place, not the chip's, so it fits untick() directly: ticks on items 0
  // and 2 give 0 and 2.
  for (int i : tickedIndexes()) out.push_back(QVariantMap{{"index", i}, {"label", m_labels[i]}});
  return out;
}

bool MultiSelectList::anyTicked() const {
  return std::find(m_ticked.begin(), m_ticked.end(), true) != m_ticked.end();
}

void MultiSelectList::toggle(int index) {
  if (index < 0 || std::size_t(index) >= m_ticked.size()) return;
  m_ticked[std::size_t(index)] = !m_ticked[std::size_t(index)];
  Q_EMIT changed();
  Q_EMIT ticksChanged();
}

void MultiSelectList::untick(int index) {
  if (ticked(index)) toggle(index);
}

void MultiSelectList::clear() {
  std::fill(m_ticked.begin(), m_ticked.end(), false);
  Q_EMIT changed();
  Q_EMIT ticksChanged();
}

void MultiSelectList::openList() {
  if (m_open) return;
  m_open = true;
  Q_EMIT openChanged();
}

void MultiSelectList::close() {
  if (!m_open) return;
  m_open = false;
  Q_EMIT openChanged();
  // Sent after m_open is false, and once per opening, since a second close() returns early.
  Q_EMIT closed();
}

}  // namespace kelth

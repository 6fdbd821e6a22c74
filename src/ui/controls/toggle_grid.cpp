/*
 * Works out a button grid from its count, buttons per row, size and spacing, and holds which
 * button is selected. Sizes and positions are computed on each read and nothing is cached, so a
 * geometry setter only stores its value and emits geometryChanged. Unusable sizes are clamped or
 * ignored before that.
 */
#include "ui/controls/toggle_grid.h"

#include <algorithm>
#include <cmath>

namespace kelth {

ToggleGrid::ToggleGrid(QObject* parent) : QObject(parent) {}

void ToggleGrid::setCount(int count) {
  count = std::max(0, count);
  if (count == m_count) return;
  m_count = count;
  Q_EMIT geometryChanged();
}

void ToggleGrid::setButtonsPerRow(int perRow) {
  perRow = std::max(0, perRow);
  if (perRow == m_perRow) return;
  m_perRow = perRow;
  Q_EMIT geometryChanged();
}

void ToggleGrid::setButtonWidth(qreal width) {
  // A zero width is refused because cellHeight() divides by it.
  if (width <= 0 || width == m_buttonWidth) return;
  m_buttonWidth = width;
  Q_EMIT geometryChanged();
}

void ToggleGrid::setButtonHeight(qreal height) {
  if (height <= 0 || height == m_buttonHeight) return;
  m_buttonHeight = height;
  Q_EMIT geometryChanged();
}

void ToggleGrid::setButtonSpacing(qreal spacing) {
  if (spacing < 0 || spacing == m_spacing) return;
  m_spacing = spacing;
  Q_EMIT geometryChanged();
}

void ToggleGrid::setInitialIndex(int index) {
  if (index == m_initialIndex) return;
  m_initialIndex = index;
  Q_EMIT initialIndexChanged();
  // Only the value at the first showing counts.
  if (!m_shown) m_selected = index;
}

// Until now m_selected followed initialIndex silently; from here on only tap() moves it.
void ToggleGrid::componentComplete() {
  m_shown = true;
  m_selected = m_initialIndex;
  Q_EMIT selectedIndexChanged();
}

int ToggleGrid::columns() const {
  return std::min(perRow(), m_count);
}

int ToggleGrid::rows() const {
  const int columns = this->columns();
  // Rounds up: 5 buttons in 4 columns give (5 + 3) / 4 = 2 rows.
  return columns == 0 ? 0 : (m_count + columns - 1) / columns;
}

qreal ToggleGrid::boxWidth() const {
  return columns() * (m_buttonWidth + m_spacing);
}

qreal ToggleGrid::boxHeight() const {
  const qreal row = m_buttonHeight + m_spacing;
  if (m_count == 0) return row;
  // The fraction is kept: 5 buttons, 4 a row, at 70 + 8 give 1.25 x 78 = 97.5. An empty grid has
  // returned above, since perRow() could be 0 then.
  return qreal(m_count) / perRow() * row;
}

qreal ToggleGrid::cellWidth() const {
  const int columns = this->columns();
  // The box has one spacing more than the gaps need, and the cells share it: 4 columns of 70 with
  // spacing 8 give (312 - 24) / 4 = 72.
  return columns == 0 ? 0 : (boxWidth() - (columns - 1) * m_spacing) / columns;
}

qreal ToggleGrid::cellHeight() const {
  // Cells keep the buttons' width : height.
  return cellWidth() * m_buttonHeight / m_buttonWidth;
}

qreal ToggleGrid::contentHeight() const {
  const int rows = this->rows();
  return rows == 0 ? 0 : rows * cellHeight() + (rows - 1) * m_spacing;
}

qreal ToggleGrid::cellX(int index) const {
  const int columns = this->columns();
  return columns == 0 ? 0 : (index % columns) * (cellWidth() + m_spacing);
}

qreal ToggleGrid::cellY(int index) const {
  const int columns = this->columns();
  return columns == 0 ? 0 : (index / columns) * (cellHeight() + m_spacing);
}

void ToggleGrid::tap(int index) {
  if (index < 0 || index >= m_count) return;
  if (index != m_selected) {
    m_selected = index;
    Q_EMIT selectedIndexChanged();
  }
  // Comes after the selection is updated, so a handler reads the new one.
  Q_EMIT pressed(index);
}

}  // namespace kelth

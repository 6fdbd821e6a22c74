#pragma once

// The geometry and selection of IndividualToggleButtons: `count` cells of
// buttonWidth x buttonHeight design units, `buttonsPerRow` a row (all in one
// row when 0), `buttonSpacing` between cells both ways. The box is
// columns x (width + spacing) wide and count / perRow rows of (height +
// spacing) high (one row when empty); taller content scrolls inside it.
// The selection is taken once from initialIndex when the control is first
// shown; a tap selects its cell (again when already selected) and reports
// it; no tap clears it.

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class ToggleGrid : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY geometryChanged)
  Q_PROPERTY(int buttonsPerRow READ buttonsPerRow WRITE setButtonsPerRow NOTIFY geometryChanged)
  Q_PROPERTY(qreal buttonWidth READ buttonWidth WRITE setButtonWidth NOTIFY geometryChanged)
  Q_PROPERTY(qreal buttonHeight READ buttonHeight WRITE setButtonHeight NOTIFY geometryChanged)
  Q_PROPERTY(qreal buttonSpacing READ buttonSpacing WRITE setButtonSpacing NOTIFY geometryChanged)
  Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex NOTIFY initialIndexChanged)
  Q_PROPERTY(int columns READ columns NOTIFY geometryChanged)
  Q_PROPERTY(int rows READ rows NOTIFY geometryChanged)
  Q_PROPERTY(qreal boxWidth READ boxWidth NOTIFY geometryChanged)
  Q_PROPERTY(qreal boxHeight READ boxHeight NOTIFY geometryChanged)
  Q_PROPERTY(qreal cellWidth READ cellWidth NOTIFY geometryChanged)
  Q_PROPERTY(qreal cellHeight READ cellHeight NOTIFY geometryChanged)
  Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY geometryChanged)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

 public:
  explicit ToggleGrid(QObject* parent = nullptr);

  int count() const { return m_count; }
  void setCount(int count);
  int buttonsPerRow() const { return m_perRow; }
  void setButtonsPerRow(int perRow);
  qreal buttonWidth() const { return m_buttonWidth; }
  void setButtonWidth(qreal width);
  qreal buttonHeight() const { return m_buttonHeight; }
  void setButtonHeight(qreal height);
  qreal buttonSpacing() const { return m_spacing; }
  void setButtonSpacing(qreal spacing);
  int initialIndex() const { return m_initialIndex; }
  void setInitialIndex(int index);

  int columns() const;
  int rows() const;
  qreal boxWidth() const;
  qreal boxHeight() const;
  qreal cellWidth() const;
  qreal cellHeight() const;
  qreal contentHeight() const;
  int selectedIndex() const { return m_selected; }

  // The cell's top-left corner inside the grid.
  Q_INVOKABLE qreal cellX(int index) const;
  Q_INVOKABLE qreal cellY(int index) const;
  Q_INVOKABLE void tap(int index);

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void geometryChanged();
  void initialIndexChanged();
  void selectedIndexChanged();
  void pressed(int index);

 private:
  int perRow() const { return m_perRow > 0 ? m_perRow : m_count; }
  int m_count = 0;
  int m_perRow = 0;
  qreal m_buttonWidth = 70;
  qreal m_buttonHeight = 70;
  qreal m_spacing = 8;
  int m_initialIndex = -1;
  int m_selected = -1;
  bool m_shown = false;
};

}  // namespace kelth

#pragma once

// The floor-plan editor over a working copy of one section: tables move in
// whole cells (undone when the drop overlaps another table), resize from
// their handle, flip, duplicate and, while free, take a new name, a new type
// or go. Nothing leaves the terminal before the view publishes the copy.
// QML's drag handlers only forward pointer positions in the editor's
// coordinates.

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;

namespace kelth {

class BodyDialogs;
class FutureAction;
class Translator;
struct Data;
struct FloorPlanSetting;
struct FloorSection;
struct FloorSectionTable;

class EditFloorPlanController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the floor plan view")
  Q_PROPERTY(QVariantList tables READ tables NOTIFY tablesChanged)
  // Changes only when a table comes or goes, so a drag keeps its delegate.
  Q_PROPERTY(int tableCount READ tableCount NOTIFY tableCountChanged)
  Q_PROPERTY(QVariantList decorations READ decorations NOTIFY geometryChanged)
  Q_PROPERTY(double cellSize READ cellSize NOTIFY geometryChanged)
  Q_PROPERTY(double planWidth READ planWidth NOTIFY geometryChanged)
  Q_PROPERTY(double planHeight READ planHeight NOTIFY geometryChanged)
  // The table whose popover is open, -1 for none.
  Q_PROPERTY(int popoverIndex READ popoverIndex NOTIFY popoverChanged)
  // available, name, typeName, canDelete of the popover's table.
  Q_PROPERTY(QVariantMap popover READ popover NOTIFY popoverChanged)

 public:
  struct Inputs {
    double scale = 1;
    double width = 0;   // screen units
    double height = 0;  // screen units
  };
  struct Services {
    std::shared_ptr<const Data> data;  // the table types
    std::shared_ptr<const FloorPlanSetting> setting;
    BodyDialogs* dialogs = nullptr;
    std::shared_ptr<const Translator> translator;
  };

  // `section` is the editor's own copy.
  EditFloorPlanController(std::shared_ptr<FloorSection> section, Inputs inputs, Services services,
                          QObject* parent = nullptr);
  ~EditFloorPlanController() override;

  // A reload of the view: new sizes, the same working copy.
  void setInputs(Inputs inputs);
  void setSetting(std::shared_ptr<const FloorPlanSetting> setting);
  // Where the dialogs open (the page's layer).
  void setDialogHost(BodyDialogs* dialogs) { m_services.dialogs = dialogs; }

  const std::shared_ptr<FloorSection>& section() const { return m_section; }
  const Inputs& inputs() const { return m_inputs; }

  QVariantList tables() const;
  QVariantList decorations() const;
  int tableCount() const;
  double cellSize() const;
  double planWidth() const { return m_inputs.width; }
  double planHeight() const { return m_inputs.height; }
  int popoverIndex() const { return m_popover; }
  QVariantMap popover() const;

  // A table's shown place and size (screen units).
  QPointF shownPosition(const FloorSectionTable& table) const;
  QSizeF shownSize(const FloorSectionTable& table) const;

  // Moving: pointer positions in the editor's coordinates.
  Q_INVOKABLE void dragStart(int index, double px, double py);
  Q_INVOKABLE void dragMove(int index, double px, double py);
  Q_INVOKABLE void dragEnd(int index, double px, double py);
  // Resizing from the handle; no end step.
  Q_INVOKABLE void resizeStart(int index, double px, double py);
  Q_INVOKABLE void resizeMove(int index, double px, double py);

  Q_INVOKABLE void openPopover(int index);
  Q_INVOKABLE void closePopover();
  // The popover's actions, on its table.
  Q_INVOKABLE void flip();
  Q_INVOKABLE void duplicate();
  Q_INVOKABLE void remove();
  Q_INVOKABLE void enterName();
  Q_INVOKABLE void selectType();

  // The same actions, awaitable (tests and the taps above).
  QCoro::Task<void> enterTableName(int index);
  QCoro::Task<void> selectTableType(int index);
  void flipTable(int index);
  void duplicateTable(int index);
  // Every table with this id goes.
  // By value: callers pass the id of a table this erases.
  void deleteTable(std::string id);

 Q_SIGNALS:
  void tablesChanged();
  void tableCountChanged();
  void geometryChanged();
  void popoverChanged();

 private:
  FloorSectionTable* tableAt(int index) const;
  bool collides(int index, QPointF at) const;

  std::shared_ptr<FloorSection> m_section;
  Inputs m_inputs;
  Services m_services;
  FutureAction* m_guard;
  int m_popover = -1;
  // The drag or resize under way.
  int m_active = -1;
  QPointF m_pointerStart;
  QPointF m_shownStart;
  QSizeF m_sizeStart;
};

}  // namespace kelth

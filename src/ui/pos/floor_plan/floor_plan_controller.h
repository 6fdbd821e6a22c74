#pragma once

// The floor plan view of one area ("dinein" or "bar"): the area's sections as
// tabs, the one section last loaded from the local server (drawn by every
// tab), the table drawing for the screen, the dine-in footer with its display
// settings, and edit mode with the editor's publish. Every floor-plan and
// bar-plan event reloads the current tab while the view is open.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "ui/controls/body_dialogs.h"
#include "records/org/staff.h"

namespace kelth {

class BodyDialogs;
class Dialogs;
class EditFloorPlanController;
class FutureAction;
class LocalStorage;
class RightsGate;
class StoreData;
class Translator;
class UdpEventManager;
struct FloorSection;
struct FloorSectionTable;
struct Holders;
struct TakingOrderParams;

struct FloorPlanDeps {
  std::string areaType = "dinein";
  HttpEnvironmentPtr env;
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<LocalStorage> storage;
  Holders* holders = nullptr;
  UdpEventManager* events = nullptr;
  // The busy overlay of the publish.
  std::shared_ptr<Dialogs> dialogs;
  // The window's host of the pickers, name entry and type chooser.
  BodyDialogs* bodyDialogs = nullptr;
  RightsGate* gate = nullptr;
  std::shared_ptr<const Translator> translator;
  // The maker's cloud; "" for the build's own.
  std::string cloudHost;
  // Opens the order-taking page.
  std::function<void(const TakingOrderParams&)> openOrder;
  // A tap on a table; none: taps do nothing.
  std::function<void(std::shared_ptr<FloorSectionTable>)> tableTapped;
};

class FloorPlanController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dine-in route")
  Q_MOC_INCLUDE("ui/pos/floor_plan/edit_floor_plan_controller.h")
  Q_MOC_INCLUDE("ui/controls/body_dialogs.h")
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  Q_PROPERTY(QString areaType READ areaType CONSTANT)
  Q_PROPERTY(bool bar READ bar CONSTANT)
  // Each {id, name}; the area bar shows with two or more.
  Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
  Q_PROPERTY(bool showAreaBar READ showAreaBar NOTIFY sectionsChanged)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
  // The drawn section: fill ("" for the theme's primary colour), scale,
  // planWidth, planHeight (screen units), tables, decorations.
  Q_PROPERTY(QVariantMap plan READ plan NOTIFY planChanged)
  Q_PROPERTY(bool editMode READ editMode NOTIFY editModeChanged)
  Q_PROPERTY(bool publishRequest READ publishRequest NOTIFY publishRequestChanged)
  Q_PROPERTY(EditFloorPlanController* editor READ editor NOTIFY editModeChanged)
  // The footer.
  Q_PROPERTY(bool footerEditing READ footerEditing NOTIFY footerEditingChanged)
  Q_PROPERTY(bool canEdit READ canEdit NOTIFY sectionsChanged)
  Q_PROPERTY(bool barAskForName READ barAskForName NOTIFY barAskForNameChanged)
  // Each {status, label, fill ("" for the theme's primary colour)}.
  Q_PROPERTY(QVariantList legend READ legend CONSTANT)
  // Each {line, glyph, on}, in display order.
  Q_PROPERTY(QVariantList settingLines READ settingLines NOTIFY settingChanged)
  Q_PROPERTY(bool settingsOpen READ settingsOpen WRITE setSettingsOpen NOTIFY settingsOpenChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit FloorPlanController(FloorPlanDeps deps, QObject* parent = nullptr);
  ~FloorPlanController() override;

  // Registers the event handlers and loads the first section.
  void open();

  QString areaType() const { return QString::fromStdString(m_deps.areaType); }
  bool bar() const { return m_deps.areaType == "bar"; }
  QVariantList sections() const;
  bool showAreaBar() const { return areaSections().size() >= 2; }
  int selectedIndex() const { return m_selected; }
  QVariantMap plan() const;
  bool editMode() const { return m_editMode; }
  bool publishRequest() const { return m_publishRequest; }
  EditFloorPlanController* editor() const { return m_editor; }
  bool footerEditing() const { return m_footerEditing; }
  bool canEdit() const;
  bool barAskForName() const;
  QVariantList legend() const;
  QVariantList settingLines() const;
  bool settingsOpen() const { return m_settingsOpen; }
  void setSettingsOpen(bool open);
  FutureAction* guard() const { return m_guard; }
  // Where the view's dialogs open; the page's own layer unless re-pointed.
  void setDialogHost(BodyDialogs* dialogs);
  BodyDialogs* dialogs() const { return m_dialogs; }

  // The sections of the area, in stored order.
  std::vector<std::shared_ptr<FloorSection>> areaSections() const;
  // What the tabs draw: the loaded section, else the current tab's own.
  std::shared_ptr<FloorSection> drawnSection() const;
  const std::shared_ptr<FloorSection>& loadedSection() const { return m_loaded; }

  // The screen the plan lies on (screen units and the design height's factor).
  Q_INVOKABLE void setScreen(double width, double height, double heightFactor);
  // An area button: nothing in edit mode.
  Q_INVOKABLE void selectArea(int index);
  Q_INVOKABLE void tapTable(int index);
  // The footer.
  Q_INVOKABLE void requestEdit();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void save();
  Q_INVOKABLE void toggleBarAskForName();
  Q_INVOKABLE void newBarOrder();
  Q_INVOKABLE void toggleSettingLine(const QString& line);

  // Loads a section (none: the current tab's) and draws it.
  QCoro::Task<void> loadTablesOrders(std::optional<std::string> sectionId = std::nullopt);
  // The tab changed (or a publish ended): selects it and loads its section.
  QCoro::Task<void> planOnChanged();
  // The edit button: asks the gate, then edit(true) with the member.
  QCoro::Task<void> askToEdit();
  // Edit mode on only with the member the gate answered; off always.
  bool edit(bool on, const std::optional<Staff>& authorisedBy = std::nullopt);
  // The editor's answer to the publish request.
  QCoro::Task<void> publish(std::shared_ptr<FloorSection> section);

 Q_SIGNALS:
  void sectionsChanged();
  void selectedIndexChanged();
  void planChanged();
  void editModeChanged();
  void publishRequestChanged();
  void footerEditingChanged();
  void barAskForNameChanged();
  void settingChanged();
  void settingsOpenChanged();

 private:
  void onPlanEvent();
  void setPublishRequest(bool on);
  void setFooterEditing(bool on);
  void closeEditor();
  double scale() const;
  double availableHeight() const;

  FloorPlanDeps m_deps;
  BodyDialogScope m_scope;  // what the view opened closes with it
  BodyDialogs* m_dialogs;
  FutureAction* m_guard;
  EditFloorPlanController* m_editor = nullptr;
  std::shared_ptr<FloorSection> m_loaded;
  int m_selected = 0;
  bool m_editMode = false;
  bool m_publishRequest = false;
  bool m_footerEditing = false;
  bool m_settingsOpen = false;
  bool m_open = false;
  double m_screenWidth = 2048;
  double m_screenHeight = 1536;
  double m_heightFactor = 1;
};

}  // namespace kelth

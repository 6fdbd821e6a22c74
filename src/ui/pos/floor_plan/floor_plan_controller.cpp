/*
 * Runs the table plan of one area type: it lists the area's sections, draws the chosen one and
 * takes it through editing and publishing. The drawing starts from the store's cache until a load
 * fills m_loaded, which drawnSection() then prefers for the plan, the scale and taps. open()
 * starts the first load and subscribes to the events that trigger reloads. An editor works on its
 * own copy of the section; save() raises the publish request, and that signal starts publish().
 * Coroutines that go on using the controller after an await first test a QPointer to it.
 */
#include "ui/pos/floor_plan/floor_plan_controller.h"

#include <QLoggingCategory>
#include <QPointer>

#include <array>
#include <exception>
#include <set>

#include "api/api_service.h"
#include "api/data_api.h"
#include "core/constants/status_color.h"
#include "core/detached_task.h"
#include "core/event/udp_event_manager.h"
#include "core/http/dialogs.h"
#include "core/settings/floor_plan_setting.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/catalog/floor_section.h"
#include "records/org/pos_display_setting.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_service.h"
#include "services/holders/holders.h"
#include "services/staff/rights_gate.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/future_action.h"
#include "ui/pos/floor_plan/edit_floor_plan_controller.h"
#include "ui/pos/floor_plan/floor_drawing.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

namespace {

Q_LOGGING_CATEGORY(lcFloorPlan, "kelth.floor")

namespace fd = floor_drawing;

constexpr std::array<const char*, 6> kLegend = {TableStatus::kAvailable, TableStatus::kSeated, TableStatus::kSent,
                                               TableStatus::kCheck,     TableStatus::kPaid,   TableStatus::kShare};

// Ties the name QML sends back to the setting's flag through a member pointer, so settingLines()
// and toggleSettingLine() share one table and a new line needs only a new row here.
struct SettingLine {
  const char* name;
  int glyph;
  std::optional<bool> FloorPlanSetting::*flag;
};
constexpr std::array<SettingLine, 5> kLines = {{
    {"duration", 0xF378, &FloorPlanSetting::duration},
    {"seqNum", 0xF379, &FloorPlanSetting::seqNum},
    {"time", 0xF37B, &FloorPlanSetting::time},
    {"waiter", 0xF37D, &FloorPlanSetting::waiter},
    {"amountDue", 0xF37C, &FloorPlanSetting::amountDue},
}};

// The tables are held by pointer, so a plain copy of the section would share them and edits would
// show in the drawn plan. Going through JSON makes new ones; only what toJson() writes reaches the
// copy.
std::shared_ptr<FloorSection> deepCopy(const FloorSection& section) {
  return fromJson<std::shared_ptr<FloorSection>>(toJson(section));
}

// The first name two tables of the section share, if any.
std::optional<std::string> repeatedTableName(const FloorSection& section) {
  std::set<std::string> seen;
  // Tables without a name are passed over. For the names 4, 5, 4 the third insert fails and "4" is
  // returned.
  for (const auto& t : section.tableList)
    if (t && t->name && !seen.insert(*t->name).second) return t->name;
  return std::nullopt;
}

}  // namespace

// m_scope and m_guard are built from m_deps, not from the moved-from argument, so m_deps has to be
// declared before them.
FloorPlanController::FloorPlanController(FloorPlanDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_scope(m_deps.bodyDialogs),
      m_dialogs(&m_scope),
      m_guard(new FutureAction(m_deps.dialogs, this)) {
  if (m_deps.store) {
    // A cache change refreshes the tabs, but once a section has been loaded the plan keeps drawing
    // m_loaded.
    connect(m_deps.store.get(), &StoreData::cachedDataChanged, this, [this] {
      emit sectionsChanged();
      emit planChanged();
    });
  }
  if (m_deps.holders) {
    connect(&m_deps.holders->tableStatusSetting, &Holder::changed, this, [this] {
      if (m_editor) m_editor->setSetting(m_deps.holders->tableStatusSetting.value());
      emit settingChanged();
      emit planChanged();
    });
    connect(&m_deps.holders->barAskForName, &Holder::changed, this, &FloorPlanController::barAskForNameChanged);
  }
}

// Handlers were added only if open() ran. Each is removed with the same object and method pair it
// was added with, so that no event reaches a destroyed controller.
FloorPlanController::~FloorPlanController() {
  if (m_open && m_deps.events) {
    m_deps.events->RemoveUpdateFloorPlanEventHandler({this, &FloorPlanController::onPlanEvent});
    m_deps.events->RemoveUpdateBarPlanEventHandler({this, &FloorPlanController::onPlanEvent});
  }
  m_scope.closeAll();
}

void FloorPlanController::open() {
  if (m_open) return;
  m_open = true;
  // The first load names its section outright instead of going by m_selected. With an empty cache
  // nothing is loaded here.
  const auto sections = areaSections();
  if (!sections.empty() && sections.front()->id)
    startDetached(loadTablesOrders(*sections.front()->id), "floor plan load", m_deps.dialogs);
  if (m_deps.events) {
    m_deps.events->AddUpdateFloorPlanEventHandler({this, &FloorPlanController::onPlanEvent});
    m_deps.events->AddUpdateBarPlanEventHandler({this, &FloorPlanController::onPlanEvent});
  }
}

// Serves both the floor and the bar event, and reloads the selected section whichever of them
// fired.
void FloorPlanController::onPlanEvent() {
  startDetached(loadTablesOrders(), "floor plan reload", m_deps.dialogs);
}

void FloorPlanController::setDialogHost(BodyDialogs* dialogs) {
  // A scripted host as it is; none: back to the window's, through the scope.
  m_dialogs = dialogs ? dialogs : &m_scope;
  if (m_editor) m_editor->setDialogHost(m_dialogs);
}

// m_selected and the tab indexes count positions in this filtered list, not in the cached one:
// with types A, B, A and area type A, index 1 is the third cached section.
std::vector<std::shared_ptr<FloorSection>> FloorPlanController::areaSections() const {
  std::vector<std::shared_ptr<FloorSection>> out;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (!data) return out;
  for (const auto& s : data->floorSections)
    if (s && s->floorType.value_or("") == m_deps.areaType) out.push_back(s);
  return out;
}

QVariantList FloorPlanController::sections() const {
  QVariantList out;
  for (const auto& s : areaSections())
    out.push_back(QVariantMap{{"id", QString::fromStdString(s->id.value_or(""))},
                              {"name", QString::fromStdString(s->name.value_or(""))}});
  return out;
}

std::shared_ptr<FloorSection> FloorPlanController::drawnSection() const {
  // The loaded section wins over the cached one, even while a newly chosen tab is still loading.
  if (m_loaded) return m_loaded;
  const auto sections = areaSections();
  if (m_selected >= 0 && m_selected < int(sections.size())) return sections[std::size_t(m_selected)];
  return nullptr;
}

double FloorPlanController::availableHeight() const {
  return fd::availableHeight(m_screenHeight, m_heightFactor);
}

double FloorPlanController::scale() const {
  const auto section = drawnSection();
  if (!section) return 1;
  return fd::scaleFor(m_screenWidth, availableHeight(), section->width, section->height);
}

QVariantMap FloorPlanController::plan() const {
  const auto section = drawnSection();
  const double s = scale();
  QVariantMap out{{"scale", s}, {"planHeight", availableHeight()}};
  QVariantList tables;
  QVariantList decorations;
  if (!section) {
    out["fill"] = QString();
    out["planWidth"] = m_screenWidth;
  } else {
    out["fill"] = fd::colorText(fd::planColor(section->color));
    // The width follows the scale that scaleFor() chose: an 800-wide section at 0.9 gives 720,
    // which may be narrower or wider than the screen. A negative width counts as 0.
    out["planWidth"] = std::max(0.0, section->width.value_or(0)) * s;
    const auto setting = m_deps.holders ? m_deps.holders->tableStatusSetting.value() : nullptr;
    // A null entry becomes an empty map instead of being skipped, because tapTable() uses the same
    // index into tableList.
    for (const auto& t : section->tableList) tables.push_back(t ? fd::tableView(*t, s, setting.get()) : QVariantMap{});
    for (const auto& d : section->decorationList) decorations.push_back(fd::decorationView(d, s));
  }
  out["tables"] = tables;
  out["decorations"] = decorations;
  return out;
}

// Reads only the store's display setting, and a missing link in the chain means no. The staff
// member's right is asked separately in askToEdit().
bool FloorPlanController::canEdit() const {
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  return data && data->posDisplaySetting && data->posDisplaySetting->editFloorPlan.value_or(false);
}

bool FloorPlanController::barAskForName() const { return m_deps.holders && m_deps.holders->barAskForName.value(); }

// Fills come from the same tableFill() that colours the tables, so legend and plan match. A free
// table's fill is empty text here too, which stands for the theme's primary colour.
QVariantList FloorPlanController::legend() const {
  QVariantList out;
  for (const char* status : kLegend)
    out.push_back(QVariantMap{{"status", QString::fromLatin1(status)},
                              {"fill", fd::colorText(fd::tableFill(std::string(status)))}});
  return out;
}

QVariantList FloorPlanController::settingLines() const {
  const auto setting = m_deps.holders ? m_deps.holders->tableStatusSetting.value() : nullptr;
  QVariantList out;
  for (const SettingLine& l : kLines)
    out.push_back(QVariantMap{{"line", QString::fromLatin1(l.name)},
                              {"glyph", l.glyph},
                              {"on", setting && ((*setting).*(l.flag)).value_or(false)}});
  return out;
}

void FloorPlanController::setSettingsOpen(bool open) {
  if (m_settingsOpen == open) return;
  m_settingsOpen = open;
  emit settingsOpenChanged();
}

void FloorPlanController::setScreen(double width, double height, double heightFactor) {
  // Sizes that are not positive are ignored and the last good ones stay, so the scale is not
  // worked out from an unfinished layout.
  if (width <= 0 || height <= 0 || heightFactor <= 0) return;
  m_screenWidth = width;
  m_screenHeight = height;
  m_heightFactor = heightFactor;
  if (m_editor) {
    const auto section = drawnSection();
    // An open editor gets the new scale and sizes at once; its working copy and the edits in it
    // are untouched.
    const double s = scale();
    m_editor->setInputs({s, section ? std::max(0.0, section->width.value_or(0)) * s : width, availableHeight()});
  }
  emit planChanged();
}

void FloorPlanController::selectArea(int index) {
  // Tabs are locked while editing, so the selected section stays the one whose copy is being
  // edited.
  if (m_editMode) return;
  if (index < 0 || index >= int(areaSections().size())) return;
  m_selected = index;
  emit selectedIndexChanged();
  startDetached(planOnChanged(), "floor plan tab", m_deps.dialogs);
}

void FloorPlanController::tapTable(int index) {
  if (m_editMode || !m_deps.tableTapped) return;
  const auto section = drawnSection();
  if (!section || index < 0 || index >= int(section->tableList.size())) return;
  m_deps.tableTapped(section->tableList[std::size_t(index)]);
}

// Without an id the selected tab's section is loaded; if that gives none either, nothing happens.
// The id is taken by value because the coroutine still needs it after the caller has returned.
QCoro::Task<void> FloorPlanController::loadTablesOrders(std::optional<std::string> sectionId) {
  if (!sectionId) {
    const auto sections = areaSections();
    if (m_selected >= 0 && m_selected < int(sections.size())) sectionId = sections[std::size_t(m_selected)]->id;
  }
  if (!sectionId) co_return;
  const FloorPlanService service(m_deps.env);
  const QPointer<FloorPlanController> self(this);
  std::shared_ptr<FloorSection> section = co_await service.getFloorPlanById(*sectionId, m_deps.areaType);
  // The controller may be destroyed during the request, so self is tested before any member is
  // touched. An empty answer leaves the present plan standing.
  if (!self || !section) co_return;
  // Whatever arrives last is drawn; an open editor keeps its own copy.
  m_loaded = std::move(section);
  if (m_editor) {
    // The scale is worked out after m_loaded is replaced, as the new section may have another
    // size.
    const double s = scale();
    m_editor->setInputs({s, std::max(0.0, m_loaded->width.value_or(0)) * s, availableHeight()});
  }
  emit planChanged();
}

QCoro::Task<void> FloorPlanController::planOnChanged() {
  emit selectedIndexChanged();
  co_await loadTablesOrders();
}

void FloorPlanController::requestEdit() {
  m_guard->trigger([this]() -> QCoro::Task<void> { co_await askToEdit(); }, "floor plan edit");
}

QCoro::Task<void> FloorPlanController::askToEdit() {
  if (!m_deps.gate || m_editMode) co_return;
  const QPointer<FloorPlanController> self(this);
  const Authorisation answer = co_await m_deps.gate->allow(StaffPermission::floorPlanEdit);
  if (!self || !answer.allowed) co_return;
  // An answer may be allowed yet carry no member; edit() then refuses and the footer stays as it
  // was.
  if (edit(true, answer.authorisedBy)) setFooterEditing(true);
}

// Turning editing off needs no member. Turning it on while already on changes nothing, so a second
// call cannot replace the open editor and lose its edits.
bool FloorPlanController::edit(bool on, const std::optional<Staff>& authorisedBy) {
  if (!on) {
    closeEditor();
    return true;
  }
  // Only a member the gate let through opens the editor.
  if (!authorisedBy) return false;
  if (m_editMode) return true;
  const auto section = drawnSection();
  const double s = scale();
  EditFloorPlanController::Services services;
  services.data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  services.setting = m_deps.holders ? m_deps.holders->tableStatusSetting.value() : nullptr;
  services.dialogs = m_dialogs;
  services.translator = m_deps.translator;
  // Without a drawn section the editor starts on an empty one. The controller is its parent, so an
  // editor still open goes with it.
  m_editor = new EditFloorPlanController(
      section ? deepCopy(*section) : std::make_shared<FloorSection>(),
      {s, section ? std::max(0.0, section->width.value_or(0)) * s : m_screenWidth, availableHeight()}, services,
      this);
  // The open editor answers every change of the request with its copy.
  connect(this, &FloorPlanController::publishRequestChanged, m_editor, [this] {
    if (m_editor) startDetached(publish(m_editor->section()), "floor plan publish", m_deps.dialogs);
  });
  m_editMode = true;
  emit editModeChanged();
  return true;
}

void FloorPlanController::closeEditor() {
  if (!m_editMode && !m_editor) return;
  // The member is cleared before the signals go out, so their handlers already find no editor.
  // Deletion waits for the event loop because the editor may still be in use further up the call
  // stack.
  EditFloorPlanController* editor = m_editor;
  m_editor = nullptr;
  m_editMode = false;
  emit editModeChanged();
  emit planChanged();
  if (editor) editor->deleteLater();
}

void FloorPlanController::setPublishRequest(bool on) {
  // The signal must fire on real changes only, since it starts publish(). A second save() during a
  // publish finds the flag already on and starts nothing.
  if (m_publishRequest == on) return;
  m_publishRequest = on;
  emit publishRequestChanged();
}

void FloorPlanController::setFooterEditing(bool on) {
  if (m_footerEditing == on) return;
  m_footerEditing = on;
  emit footerEditingChanged();
}

void FloorPlanController::cancel() {
  setFooterEditing(false);
  // The editor closes before the request is withdrawn, so the request's signal finds no editor and
  // the edits are dropped unsaved.
  edit(false);
  setPublishRequest(false);
}

void FloorPlanController::save() {
  if (m_guard->busy()) return;
  setFooterEditing(false);
  setPublishRequest(true);
}

// Runs on every change of the request, also when it is switched off; the flag test ends those
// calls at once. A repeated name or a failed save withdraws the request and brings the editing
// footer back, with the editor still open.
QCoro::Task<void> FloorPlanController::publish(std::shared_ptr<FloorSection> section) {
  if (!m_publishRequest || !section) co_return;
  const QPointer<FloorPlanController> self(this);
  const auto dialogs = m_deps.dialogs;
  if (const std::optional<std::string> twice = repeatedTableName(*section)) {
    // Parties are looked up by table name: two of one name would share them.
    if (dialogs) {
      const std::string key = "editFloor.duplicateName";
      dialogs->showFailedAlert(m_deps.translator ? m_deps.translator->tr(key, {{"name", *twice}}) : key);
    }
    setPublishRequest(false);
    setFooterEditing(true);
    co_return;
  }
  // env, host and dialogs are local copies, so the save can finish and the loading notice can be
  // dismissed even if the controller goes away meanwhile.
  const auto env = m_deps.env;
  const std::string host = m_deps.cloudHost.empty() ? backOfficeBaseUrl() : m_deps.cloudHost;
  if (dialogs) dialogs->showLoading(std::string("Publishing to server"), MaskType::Black);
  bool saved = false;
  try {
    saved = co_await CloudService(env, host, host).saveFloorPlan(section);
  } catch (const std::exception&) {
    // The client reported it; the edits stay for another try.
    qCWarning(lcFloorPlan) << "the floor plan was not saved";
  }
  if (!saved) {
    if (dialogs) dialogs->dismiss();
    if (self) {
      setPublishRequest(false);
      setFooterEditing(true);
    }
    co_return;
  }
  // The plan is already saved at this point, so a failure here or in the reload below is only
  // logged and the editor still closes.
  try {
    co_await ApiService(env).data().invalidateFloor();
  } catch (const std::exception&) {
    qCWarning(lcFloorPlan) << "the local server's floor plan was not invalidated";
  }
  if (self) {
    try {
      // The reload comes before the editor closes, so that the plan shown afterwards is the
      // published one once the load succeeds.
      co_await self->planOnChanged();
    } catch (const std::exception&) {
      qCWarning(lcFloorPlan) << "the floor plan was not reloaded after the publish";
    }
  }
  if (dialogs) dialogs->dismiss();
  if (!self) co_return;
  edit(false);
  setPublishRequest(false);
}

// Needs no signal of its own: the constructor forwards the holder's change signal.
void FloorPlanController::toggleBarAskForName() {
  if (!m_deps.holders) return;
  m_deps.holders->barAskForName.set(!m_deps.holders->barAskForName.value());
}

void FloorPlanController::newBarOrder() {
  if (!m_deps.openOrder) return;
  TakingOrderParams params;
  params.orderType = "bar";
  params.tableName = std::string();
  params.guests = 1;
  params.deliveryFee = "0";
  m_deps.openOrder(params);
}

void FloorPlanController::toggleSettingLine(const QString& line) {
  if (!m_deps.storage) return;
  const SettingLine* tapped = nullptr;
  for (const SettingLine& l : kLines)
    if (line == QLatin1String(l.name)) tapped = &l;
  if (!tapped) return;
  // The change is made on a copy of the stored setting, so those holding the old object do not see
  // it alter under them.
  const std::shared_ptr<FloorPlanSetting> stored = m_deps.storage->floorPlanSetting();
  auto next = std::make_shared<FloorPlanSetting>(stored ? *stored : FloorPlanSetting{});
  int on = 0;
  for (const SettingLine& l : kLines) on += ((*next).*(l.flag)).value_or(false) ? 1 : 0;
  // With duration and time on, a tap on waiter leaves it off, while a tap on time turns time off.
  // The count is taken before the flag changes.
  auto& flag = (*next).*(tapped->flag);
  // At most two lines: with two on, a tap only turns one off.
  flag = on < 2 ? !flag.value_or(false) : false;
  // Flags never set are written as false, so the stored setting has a definite value for each
  // line.
  for (const SettingLine& l : kLines)
    if (!((*next).*(l.flag))) (*next).*(l.flag) = false;
  m_deps.storage->setFloorPlanSetting(next);
  if (m_deps.holders) m_deps.holders->tableStatusSetting.set(next);
  emit settingChanged();
}

}  // namespace kelth

/*
 * Keeps one set of ready controllers alive and answers, for the path of a QML file, which
 * properties that file must be created with. The constructor fills a store with the sample data,
 * builds the view and the page from the same dependencies, and gives the editor and the dialogs
 * small inputs of their own. propertiesFor() then picks a controller by folder and file name. The
 * maps it returns hold bare pointers into this object, so it must outlive the QML objects created
 * with them.
 */
#pragma once

// Required properties of the floor plan's QML files for the smoke test: a
// view and the dine-in page over the sample store (nothing loaded), an editor with its popover
// open, and the three small dialogs' controllers.

#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/catalog/floor_section.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "ui/pos/dine_in/dine_in_page_controller.h"
#include "ui/pos/floor_plan/edit_floor_plan_controller.h"
#include "ui/pos/floor_plan/floor_plan_controller.h"
#include "ui/pos/floor_plan/share_pickers.h"

namespace kelth::testing {

class FloorPlanSmoke {
 public:
  FloorPlanSmoke() {
    auto data = std::make_shared<const Data>(fromJson<Data>(standin::sampleStoreData()));
    m_store->setCachedData(data);
    // The server environment, events, dialogs and gate keep their defaults; the controllers are
    // built here but not opened.
    FloorPlanDeps deps;
    deps.store = m_store;
    deps.storage = m_storage;
    deps.holders = &m_holders;
    m_view = std::make_unique<FloorPlanController>(deps);
    DineInPageDeps page;
    page.floor = deps;
    m_page = std::make_unique<DineInPageController>(page);
    // The stored data is const and shared, while the editor changes its section. The trip through
    // JSON gives it a separate copy.
    auto section = fromJson<std::shared_ptr<FloorSection>>(toJson(*data->floorSections.front()));
    // The 1600 x 1000 hall at scale 1.146 measures 1833.6 x 1146, with the width cut to whole
    // pixels.
    m_editor = std::make_unique<EditFloorPlanController>(section, EditFloorPlanController::Inputs{1.146, 1833, 1146},
                                                         EditFloorPlanController::Services{data, {}, nullptr, {}});
    m_editor->openPopover(1);
    Party party;
    party.partySize = 2;
    party.orders.push_back(PartyOrder{});
    m_shareTable = std::make_unique<ShareTableController>(std::vector<Party>{party}, "T1");
    m_shareOrder = std::make_unique<ShareOrderController>(party, DateTime::nowLocal);
    m_enterName = std::make_unique<EnterNameController>("editFloor.enterName", "T1");
  }

  // Returns nullopt for a file outside the floor plan, and an empty map for a floor plan file that
  // needs no properties. The dine-in page is tested first because it lies in another folder and
  // would fail the folder check.
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    auto as = [](QObject* o) { return QVariant::fromValue(o); };
    const QString name = file.section('/', -1).section('.', 0, 0);
    if (file.endsWith("/dine_in/DineInPage.qml")) return QVariantMap{{"controller", as(m_page.get())}};
    if (!file.contains("/floor_plan/")) return std::nullopt;
    if (name == "FloorPlanPage" || name == "DineInPageFooter" || name == "FloorPlanSettingStrip")
      return QVariantMap{{"controller", as(m_view.get())}};
    if (name == "EditFloorPlanPage" || name == "EditTablePopover") return QVariantMap{{"controller", as(m_editor.get())}};
    if (name == "ShowShareTable") return QVariantMap{{"controller", as(m_shareTable.get())}};
    if (name == "ShowShareOrder") return QVariantMap{{"controller", as(m_shareOrder.get())}};
    if (name == "EnterName") return QVariantMap{{"controller", as(m_enterName.get())}};
    return QVariantMap{};
  }

 private:
  // Declaration order matters: the storage opens its file in this directory, and the holders take
  // the storage and the store. The controllers come last, so they are destroyed before the holders
  // they point to.
  QTemporaryDir m_dir;
  std::shared_ptr<LocalStorage> m_storage =
      std::make_shared<LocalStorage>(SpUtil::open(m_dir.filePath("settings.json")));
  std::shared_ptr<StoreData> m_store = std::make_shared<StoreData>();
  Holders m_holders{HolderDeps{m_storage, m_store, {}, {}}};
  std::unique_ptr<FloorPlanController> m_view;
  std::unique_ptr<DineInPageController> m_page;
  std::unique_ptr<EditFloorPlanController> m_editor;
  std::unique_ptr<ShareTableController> m_shareTable;
  std::unique_ptr<ShareOrderController> m_shareOrder;
  std::unique_ptr<EnterNameController> m_enterName;
};

}  // namespace kelth::testing

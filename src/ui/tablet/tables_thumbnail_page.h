#pragma once

// The small floor plan on which the tablet picks a table: one tab and one
// plan page per dine-in section of the store data (taken once, when the page
// opens), each table coloured by its live state. The live tables of one
// section at a time are held, those of the last tab tapped; the last load to
// finish sets them. The tiles are laid out here, QML only draws them.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/catalog/floor_section.h"
#include "records/catalog/floor_section_table.h"

namespace kelth {

class StoreData;

namespace tablet {

// The header and the tab bar with its margin, in design units of height.
inline constexpr double kPlanHeaderHeight = 70;
inline constexpr double kPlanTabsHeight = 100;

// The plan's shrink factor f = (section height − H) / H for the available
// height H; every position and size is drawn times (1 − f). 0 without a
// usable height.
double planShrinkFactor(std::optional<double> sectionHeight, double available);

struct PlanPlace {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PlanPlace&) const = default;
};
// A table's or decoration's place on the plan: each figure times (1 − r).
PlanPlace planPlace(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                    std::optional<double> height, double r);

// A table tile's colour: the highlight wins; no status, "available" and a
// status the colour table does not know give the primary colour.
struct TableTileColour {
  enum class Kind { PrimaryDark, Primary, Status };
  Kind kind = Kind::Primary;
  std::uint32_t argb = 0;  // Status only: opaque
  bool operator==(const TableTileColour&) const = default;
};
TableTileColour tableTileColour(const std::string& status, bool highlighted);

// A decoration's own fill: the plain-rectangle kinds with a readable colour;
// none for every other (a picture, or no fill).
std::optional<std::uint32_t> decorationFill(const FloorSectionDecoration& decoration);

// The picture of a floor object in the shared resource.
QString floorPictureUrl(std::optional<std::int64_t> sectionObjectId);

class TablesThumbnailController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TablesThumbnailController)
  QML_UNCREATABLE("made by its opener")
  Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
  // Moves with every change the tiles show (a load, the tab).
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

 public:
  struct Deps {
    std::shared_ptr<const StoreData> store;
    HttpEnvironmentPtr env;
    // The table shown highlighted; none highlights nothing.
    FloorSectionTablePtr highlighted;
    std::function<void(FloorSectionTablePtr)> onTableSelected;
    // None: the back control closes the page (`close`).
    std::function<void()> onBack;
    std::function<void()> close;
  };

  explicit TablesThumbnailController(Deps deps, QObject* parent = nullptr);

  // Loads the first section's live tables.
  void open();

  QStringList tabs() const;
  int currentTab() const { return m_currentTab; }
  int revision() const { return m_revision; }
  const std::vector<FloorSectionPtr>& sections() const { return m_sections; }
  const std::vector<FloorSectionTablePtr>& liveTables() const { return m_live; }
  // The live status of the table with this id ("" without a live entry).
  std::string statusOf(const std::optional<std::string>& tableId) const;

  // The tiles of a section for the available height (design units): maps
  // with x, y, width, height, name, picture, colourKind ("primaryDark",
  // "primary", "status"), colour; decorations with fill ("" for none).
  Q_INVOKABLE QVariantList tables(int section, double available) const;
  Q_INVOKABLE QVariantList decorations(int section, double available) const;
  Q_INVOKABLE double planWidth(int section, double available) const;
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void tapTable(int section, int index);
  Q_INVOKABLE void back();

  QCoro::Task<> loadTablesOrders(std::string sectionId);

 Q_SIGNALS:
  void currentTabChanged();
  void revisionChanged();

 private:
  void bump();

  Deps m_deps;
  std::vector<FloorSectionPtr> m_sections;
  std::vector<FloorSectionTablePtr> m_live;
  int m_currentTab = 0;
  int m_revision = 0;
};

}  // namespace tablet
}  // namespace kelth

#pragma once

// "/dine-in": the handheld's table map. One tab per floor section of the
// store data (stored order); the live tables of the last section loaded
// colour every tab's tables. A table's tap asks `takeOrder`, then opens the
// preview of its only order, asks the guest count for a new order, or shows
// the shared-table sheet. The map replaces itself with the page it opens and
// listens to no server event: it shows its last load.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/catalog/floor_section.h"
#include "records/catalog/floor_section_table.h"
#include "records/order/party.h"
#include "ui/controls/body_dialogs.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
class FutureAction;
}

namespace kelth::handheld {

// The app bar and the space the Part keeps free below it, in design units of height.
inline constexpr double kDineInAppBarHeight = 110;
inline constexpr double kDineInReserved = 100;

// The drawing factor of a section for the available height H: 1 − (h − H) / H;
// a section at least twice as high as H is fitted to it (H / h) rather than
// drawn at no size or less. 1 without a usable height.
double dineInFactor(std::optional<double> sectionHeight, double available);

// The sheet's answer carries the party as its wire form (`partyVariant`),
// read back with `partyOf`.
QVariantMap partyVariant(const Party& party);
std::optional<Party> partyOf(const QVariant& value);

// The guest count typed: a number of at least 1, else none ("", "0", "00").
std::optional<int> guestCount(const QString& text);

class DineInPage : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldDineInPage)
  QML_UNCREATABLE("made by the route table")
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
  // Moves with every load, so the tiles are drawn again.
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
  // The tap road: one at a time.
  Q_PROPERTY(kelth::FutureAction* tapAction READ tapAction CONSTANT)

 public:
  explicit DineInPage(QObject* parent = nullptr);
  ~DineInPage() override;
  // Reads the sections and loads the first one's live tables.
  void open(HandheldShell& shell);

  QStringList tabs() const;
  int currentTab() const { return m_currentTab; }
  int revision() const { return m_revision; }
  FutureAction* tapAction() const { return m_tap; }
  const std::vector<FloorSectionPtr>& sections() const { return m_sections; }
  const std::vector<FloorSectionTablePtr>& liveTables() const { return m_live; }
  // The live status of a table ("" without an entry).
  std::string statusOf(const std::optional<std::string>& tableId) const;

  // The tiles of a section for the available height (design units). A table:
  // {x, y, width, height, name, picture, colour ("" for the primary colour)};
  // a decoration: {x, y, width, height, picture ("" for none), fill ("" for none)}.
  Q_INVOKABLE QVariantList tables(int section, double available) const;
  Q_INVOKABLE QVariantList decorations(int section, double available) const;
  Q_INVOKABLE double planWidth(int section, double available) const;
  // None for a record without the geometry (or a table without a name) to draw it.
  std::optional<QVariantMap> buildTable(const FloorSectionTable& table, const std::string& status,
                                        double factor) const;
  std::optional<QVariantMap> buildDecoration(const FloorSectionDecoration& decoration, double factor) const;

  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void tapTable(int section, int index);
  // "/main" alone.
  Q_INVOKABLE void back();

  QCoro::Task<> loadTablesOrders(std::string sectionId);
  QCoro::Task<> tableOnClicked(FloorSectionTablePtr table);
  QCoro::Task<> handleTableOrderList(std::vector<Party> parties, std::string tableName);
  // The guest-count sheet, then the new order's page for n of at least 1.
  QCoro::Task<> guestCountRoad(std::string tableName);

 Q_SIGNALS:
  void currentTabChanged();
  void revisionChanged();

 private:
  void toast(const std::exception& failure) const;
  void replaceWith(const char* route, const HandheldPage& page);

  QPointer<HandheldShell> m_shell;
  std::vector<FloorSectionPtr> m_sections;
  std::vector<FloorSectionTablePtr> m_live;
  int m_currentTab = 0;
  int m_revision = 0;
  FutureAction* m_tap;
  BodyDialogScope m_dialogs;
};

}  // namespace kelth::handheld

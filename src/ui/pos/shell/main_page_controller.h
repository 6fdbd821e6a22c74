#pragma once

// The staff POS home page "/main": the branch's tiles in the back office's
// grid, each asking its right (never hidden by rights) before its action;
// the sign-out or exit button; the time of the server's last sync.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <vector>

#include "records/org/pos_home_setting.h"
#include "records/org/staff_permission.h"

namespace kelth {

class PosShell;

class MainPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
  Q_PROPERTY(int columns READ columns NOTIFY cellsChanged)
  Q_PROPERTY(QString lastSync READ lastSync NOTIFY lastSyncChanged)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)

 public:
  // The tile kinds by typeId.
  struct TileKind {
    int typeId;
    const char* label;
    int icon;
    std::optional<StaffPermission> right;  // asked first
  };
  static const TileKind& tileKind(std::int64_t typeId);
  // The colour text that stands for the theme's primary colour.
  static constexpr const char* kThemeColor = "#6CBEBF";

  // The grid: row by row from the first tile's row to row 2, columns minX
  // to maxX; none for an empty cell.
  struct Grid {
    int columns = 0;
    std::vector<std::optional<PosHomeSetting>> cells;
  };
  static Grid homeIcons(std::vector<PosHomeSetting> tiles);
  // A tile's colour: invalid for the theme's primary colour and for a text
  // that is no "#RRGGBB" (those follow the theme too).
  static QColor tileColor(const std::optional<std::string>& color);

  explicit MainPageController(QObject* parent = nullptr);
  // Runs the first-build steps: auto logout, the last-sync request.
  void open(PosShell& shell);

  QVariantList cells() const;
  int columns() const { return m_grid.columns; }
  QString lastSync() const { return m_lastSync; }
  bool signedIn() const;

  Q_INVOKABLE void tilePressed(int typeId);
  Q_INVOKABLE void signOut();
  Q_INVOKABLE void exit();
  // The bottom-left button: sign-out while a member is signed in, else exit.
  Q_INVOKABLE void leave();

  // The tile's action, awaitable.
  QCoro::Task<void> onClicked(int typeId);
  QCoro::Task<void> loadLastSync();

 Q_SIGNALS:
  void cellsChanged();
  void lastSyncChanged();
  void signedInChanged();

 private:
  void rebuild();
  void closeMoreSettings();
  QCoro::Task<void> act(int typeId);
  QCoro::Task<void> clockInOut();

  QPointer<PosShell> m_shell;
  Grid m_grid;
  QString m_lastSync;
};

}  // namespace kelth

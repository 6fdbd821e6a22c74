#pragma once

// "/combo-option": the size and the modifiers of one combo part, the one
// just added (the selected combo part), on one scrolling page with cancel
// and confirm. Every tap is sent at once and not awaited.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/kiosk/modifications_page.h"
#include "ui/kiosk/option_tile_model.h"

namespace kelth {

class KioskShell;
struct KioskScreen;
struct ModifierGroup;
struct OrderComboDetail;

class ComboItemOptionPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the combo sections")
  // The size section (when the choice has prices) first, then one per group.
  Q_PROPERTY(QList<QObject*> sections READ sections NOTIFY sectionsChanged)
  Q_PROPERTY(double cellRatio READ cellRatio NOTIFY cellRatioChanged)

 public:
  ComboItemOptionPageController(KioskShell* shell, KioskComboChoice choice, QObject* parent = nullptr);

  // The screen in design units, once: the basis of the quantity cells.
  Q_INVOKABLE void setScreen(double width, double height);

  Q_INVOKABLE void sizeTap(int row);
  Q_INVOKABLE void modifierTap(int section, int row);
  Q_INVOKABLE void modifierAdd(int section, int row);
  Q_INVOKABLE void modifierRemove(int section, int row);
  // Closes with "cancel".
  Q_INVOKABLE void cancelClick();
  // Closes without a result when every group has its minimum, else the toast.
  Q_INVOKABLE void confirmClick();

  // Fills the unmet groups; true when none is short.
  bool isComboMeetRequirements();
  const std::vector<const ModifierGroup*>& unmetGroups() const { return m_unmet; }
  // The store's groups linked to the choice's item, by orderIndex.
  std::vector<std::shared_ptr<const ModifierGroup>> pageGroups() const;
  // The selected combo part as the selected line last came back.
  std::optional<OrderComboDetail> part() const;

  QList<QObject*> sections() const { return m_sectionObjects; }
  KioskOptionGroup* section(int index) const;
  double cellRatio() const { return m_cellRatio; }

 Q_SIGNALS:
  void sectionsChanged();
  void cellRatioChanged();

 private:
  void rebuild();
  const ModifierGroup* groupOf(int section) const;
  std::int64_t modifierAt(int section, int row) const;
  // The kiosk acts on the selection: the part as the line last came back.
  void selectFreshPart();
  // With the result, or none.
  void close(const std::optional<QVariant>& result);

  QPointer<KioskShell> m_shell;
  KioskComboChoice m_choice;
  bool m_hasSizes = false;
  std::vector<std::shared_ptr<const ModifierGroup>> m_groups;  // of the sections shown
  QList<QObject*> m_sectionObjects;
  std::vector<std::shared_ptr<const ModifierGroup>> m_testedGroups;
  std::vector<const ModifierGroup*> m_unmet;
  bool m_built = false;
  double m_cellRatio;
  bool m_screenSet = false;
};

// The route argument of "/combo-option" for one choice.
KioskScreen comboOptionScreen(KioskShell& shell, const KioskComboChoice& choice);

}  // namespace kelth

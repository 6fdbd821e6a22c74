#pragma once

// The option steps of the kiosk's customisation page: the combo step, one
// variant step per group (multi-price items only) and one step per
// self-order modifier group, one page at a time, with back and next. Every
// tap is sent at once; the tiles show the selected line as the server last
// answered it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <vector>

#include "ui/controls/future_action.h"
#include "ui/kiosk/modifications_page.h"
#include "ui/kiosk/option_tile_model.h"

namespace kelth {

class KioskShell;
struct ComboSection;
struct ModifierGroup;

// The paging control: one page at a time, moved only when told, each move
// animated for `durationMs` on an ease-in curve.
class KioskPager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the option steps")
  Q_PROPERTY(int page READ page NOTIFY pageChanged)
  Q_PROPERTY(int durationMs READ durationMs CONSTANT)

 public:
  static constexpr int kDurationMs = 300;
  using QObject::QObject;
  int page() const { return m_page; }
  int durationMs() const { return kDurationMs; }
  void animateToPage(int page);

 Q_SIGNALS:
  void pageChanged();

 private:
  int m_page = 0;
};

class OptionViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the modifications page")
  Q_PROPERTY(QList<QObject*> steps READ steps NOTIFY stepsChanged)
  Q_PROPERTY(int stepCount READ stepCount NOTIFY stepsChanged)
  Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepChanged)
  Q_PROPERTY(KioskPager* pager READ pager CONSTANT)
  Q_PROPERTY(QString nextKey READ nextKey NOTIFY stepChanged)
  Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY stepChanged)
  Q_PROPERTY(double cellRatio READ cellRatio NOTIFY cellRatioChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  OptionViewController(KioskShell* shell, const ModificationLists& lists, bool editing, QObject* parent = nullptr);
  ~OptionViewController() override;

  // The screen in design units, once: the modifier grids' cell ratio.
  Q_INVOKABLE void setScreen(double width, double height);

  // A variant: set without waiting, then on to the next step (not from the last).
  Q_INVOKABLE void variantTap(int step, int row);
  // A request tile: the toggle awaited, then the group's minimum decides
  // whether the view moves on. Refused while the view's last action runs.
  Q_INVOKABLE bool requestTap(int step, int row);
  QCoro::Task<> requestToggle(int step, int row);
  // An option tile and its quantity buttons, not awaited.
  Q_INVOKABLE void optionTap(int step, int row);
  Q_INVOKABLE void optionAdd(int step, int row);
  Q_INVOKABLE void optionRemove(int step, int row);
  // Next (refused while it runs) and back.
  Q_INVOKABLE bool nextClick();
  QCoro::Task<> nextOrSkip();
  Q_INVOKABLE void backClick();

  // Fills the unmet sections; true when none is short.
  bool isComboMeetRequirements();
  const std::vector<const ComboSection*>& unmetSections() const { return m_unmet; }
  // The group of the step on show; none on the combo and variant steps.
  const ModifierGroup* currentModifierGroup() const;

  QList<QObject*> steps() const { return m_stepObjects; }
  KioskOptionGroup* step(int index) const;
  int stepCount() const { return int(m_steps.size()); }
  int stepIndex() const { return m_stepIndex; }
  KioskPager* pager() { return &m_pager; }
  QString nextKey() const;
  bool backEnabled() const { return !(m_editing && m_stepIndex == 0); }
  double cellRatio() const { return m_cellRatio; }
  FutureAction* guard() { return &m_guard; }

 Q_SIGNALS:
  void stepsChanged();
  void stepChanged();
  void cellRatioChanged();

 private:
  struct Step {
    KioskOptionGroup* view = nullptr;  // a child
    const ModifierGroup* group = nullptr;
    const VariantGroup* variants = nullptr;
  };
  void buildSteps();
  void rebuild();
  void moveTo(int index);
  void moveOn();
  const Step* stepAt(int index) const;
  std::int64_t tileId(int step, int row, KioskOptionGroup::Kind kind) const;
  // Pops the page while it is on top.
  void closeScreen();
  void toast(const char* key, const QVariantMap& values);

  QPointer<KioskShell> m_shell;
  ModificationLists m_lists;
  bool m_editing;
  bool m_multiPrice = false;
  std::vector<Step> m_steps;
  QList<QObject*> m_stepObjects;
  int m_stepIndex = 0;
  KioskPager m_pager;
  double m_cellRatio;
  bool m_screenSet = false;
  std::vector<const ComboSection*> m_unmet;
  FutureAction m_guard;
};

}  // namespace kelth

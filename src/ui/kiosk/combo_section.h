#pragma once

// One combo section of the kiosk's combo step: its header and its choices
// in ascending orderIndex, each with its chosen quantity on the selected
// line. Plus and a tile tap add a part (awaited) and open the choice's
// option page when it has per-variant prices or modifier groups; a "cancel"
// there undoes a tile tap, not a plus. One tap at a time: a tap while a
// choice is added (or its option page is open) or taken off starts nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <vector>

#include "ui/controls/future_action.h"
#include "ui/kiosk/modifications_page.h"
#include "ui/kiosk/option_tile_model.h"

namespace kelth {

class KioskShell;

// Whether the choice opens the combo item option page.
bool needsComboOptionPage(const KioskComboChoice& choice);

class KioskComboSectionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the option steps")
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString requirementKey READ requirementKey NOTIFY changed)
  Q_PROPERTY(bool required READ required CONSTANT)
  Q_PROPERTY(KioskOptionTileModel* choices READ choices CONSTANT)

 public:
  KioskComboSectionController(KioskShell* shell, const KioskComboSection& section, QObject* parent = nullptr);

  // Each starts its own request, unless one runs.
  Q_INVOKABLE void tileTap(int row);
  Q_INVOKABLE void addTap(int row);
  Q_INVOKABLE void removeTap(int row);
  QCoro::Task<> itemClick(int row);
  QCoro::Task<> addComboItem(int row);

  void rebuild();
  const KioskComboSection& section() const { return m_section; }
  QString title() const { return m_title; }
  QString requirementKey() const;
  bool required() const;
  KioskOptionTileModel* choices() { return &m_choices; }

 Q_SIGNALS:
  void changed();

 private:
  QCoro::Task<> add(int row, bool undoOnCancel);

  QPointer<KioskShell> m_shell;
  KioskComboSection m_section;  // choices by orderIndex
  QString m_title;
  int m_adding = 0;  // adds sent and not answered: they count toward the maximum
  KioskOptionTileModel m_choices;
  std::unique_ptr<FutureAction> m_guard;
};

}  // namespace kelth

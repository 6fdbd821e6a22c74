#pragma once

// "/modifications", the kiosk's item customisation page: the description
// card of the selected line over the option steps, with the lists those
// steps take, prepared once when the page opens.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/future_action.h"

namespace kelth {

class KioskShell;
class OptionViewController;
struct ComboItem;
struct ComboSection;
struct Data;
struct MenuItem;
struct MenuMenuItem;
struct MenuTables;
struct ModifierGroup;
struct OrderDetail;
struct VariantGroup;
struct KioskScreen;

struct KioskComboChoice {
  std::shared_ptr<const ComboItem> item;
  std::shared_ptr<const MenuItem> menuItem;  // none when no item or several match
};

struct KioskComboSection {
  std::shared_ptr<const ComboSection> section;
  std::vector<KioskComboChoice> items;
};

// What the option steps show of an item, from the window's store data.
struct ModificationLists {
  std::vector<std::shared_ptr<const ModifierGroup>> modifierGroups;  // self-order ones, by orderIndex
  std::vector<std::shared_ptr<const VariantGroup>> variantGroups;    // by orderIndex
  std::vector<KioskComboSection> comboSections;                      // by orderIndex
  // The variant of the one default price, for a new line of an item with a
  // variant group and menu prices; none otherwise.
  std::optional<std::int64_t> defaultVariant;
};

ModificationLists prepareModifications(const MenuMenuItem* placed, const OrderDetail* firstLine, const Data* data,
                                       const MenuTables* tables);

// The description card: the selected line's picture, name, options summary,
// quantity stepper, total and remove button. It follows the selection.
class ItemDescViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the modifications page")
  Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY changed)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString description READ description NOTIFY changed)
  Q_PROPERTY(QString variantText READ variantText NOTIFY changed)
  Q_PROPERTY(QStringList groupLines READ groupLines NOTIFY changed)
  // {name, amount, variant, modifiers} per combo line.
  Q_PROPERTY(QVariantList comboLines READ comboLines NOTIFY changed)
  Q_PROPERTY(qint64 quantity READ quantity NOTIFY changed)
  Q_PROPERTY(bool canReduce READ canReduce NOTIFY changed)
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit ItemDescViewController(KioskShell* shell, QObject* parent = nullptr);

  // Not awaited: two quick taps send the same quantity.
  Q_INVOKABLE void addQty();
  Q_INVOKABLE void reduceQty();
  // The question, then the delete (not awaited) and the page closed at once.
  Q_INVOKABLE bool removeClick();
  QCoro::Task<> remove();

  QString imageUrl() const { return m_imageUrl; }
  QString name() const { return m_name; }
  QString description() const { return m_description; }
  QString variantText() const { return m_variant; }
  QStringList groupLines() const { return m_groupLines; }
  QVariantList comboLines() const { return m_comboLines; }
  qint64 quantity() const { return m_quantity; }
  bool canReduce() const { return m_quantity > 1; }
  QString totalText() const { return m_total; }
  FutureAction* guard() { return &m_guard; }

 Q_SIGNALS:
  void changed();

 private:
  void rebuild();

  QPointer<KioskShell> m_shell;
  QString m_imageUrl;
  QString m_name;
  QString m_description;
  QString m_variant;
  QStringList m_groupLines;
  QVariantList m_comboLines;
  qint64 m_quantity = 0;
  QString m_total;
  FutureAction m_guard;
};

class ModificationsPageController : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/kiosk/option_view.h")
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu page or the order review")
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(ItemDescViewController* itemDesc READ itemDesc CONSTANT)
  Q_PROPERTY(OptionViewController* options READ options CONSTANT)
  Q_PROPERTY(int modifierGroupCount READ modifierGroupCount CONSTANT)
  Q_PROPERTY(int variantGroupCount READ variantGroupCount CONSTANT)
  Q_PROPERTY(int comboSectionCount READ comboSectionCount CONSTANT)

 public:
  ModificationsPageController(KioskShell* shell, bool editing, QObject* parent = nullptr);

  bool editing() const { return m_editing; }
  ItemDescViewController* itemDesc() { return m_desc; }
  OptionViewController* options() { return m_options; }
  const ModificationLists& lists() const { return m_lists; }
  int modifierGroupCount() const { return int(m_lists.modifierGroups.size()); }
  int variantGroupCount() const { return int(m_lists.variantGroups.size()); }
  int comboSectionCount() const { return int(m_lists.comboSections.size()); }

 private:
  bool m_editing;
  ModificationLists m_lists;
  ItemDescViewController* m_desc;  // a child
  OptionViewController* m_options;  // a child
};

// The route argument of "/modifications".
KioskScreen modificationsScreen(KioskShell& shell, bool editing);

}  // namespace kelth

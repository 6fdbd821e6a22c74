#pragma once

// The item options of the order-taking page: the inline panel under the menu
// (MiniModifierController) and the full-screen page (FullScreenModifier-
// Controller). Both mark what the selected line (or combo part) has and hand
// every tap to their host's actions; the order the actions bring back
// redraws them.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/options/taking_order_ports.h"

namespace kelth {

class CurrentOrder;
class LocalStorage;
class OrderLookup;
class StoreData;
class Translator;
struct Holders;
struct MenuItem;
struct MenuMenuItemPrice;
struct Order;
struct OrderComboDetail;
struct OrderDetail;
struct OrderModifierDetail;

// What every controller of the menu side works with.
struct OptionsContext {
  Holders* holders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<LocalStorage> storage;
  std::shared_ptr<OptionActions> actions;
  std::shared_ptr<TakingOrderDialogs> dialogs;
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const Translator> translator;

  std::string tr(const std::string& key) const;
  std::string posMode() const;
  std::int64_t language() const;
  std::shared_ptr<const Order> order() const;
  // The line of the first selected part; none without one.
  std::shared_ptr<const OrderDetail> selectedLine() const;
  // The combo part the first selected part names (by its combo part id).
  std::optional<OrderComboDetail> selectedComboPart() const;
  std::string firstSelectedType() const;
  void clearInvalidLine() const;
};

using Prices = std::vector<std::shared_ptr<MenuMenuItemPrice>>;

class MiniModifierController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side")
  Q_PROPERTY(QVariantList variants READ variants NOTIFY changed)
  Q_PROPERTY(QVariantList plainModifiers READ plainModifiers NOTIFY changed)
  Q_PROPERTY(QVariantList quantityModifiers READ quantityModifiers NOTIFY changed)

 public:
  using Action = std::function<QCoro::Task<>(std::int64_t)>;
  // `prices` none: the prices of the placed item last added.
  MiniModifierController(OptionsContext context, std::shared_ptr<const MenuItem> item, std::optional<Prices> prices,
                         Action onVariant, Action onModifier, QObject* parent = nullptr);

  // Each a list of {id, name, chosen} (modifiers also color).
  QVariantList variants() const;
  QVariantList plainModifiers() const { return modifierRow("0"); }
  QVariantList quantityModifiers() const { return modifierRow("1"); }

  Q_INVOKABLE void tapVariant(qlonglong id);
  Q_INVOKABLE void tapModifier(qlonglong id);
  std::optional<std::int64_t> chosenVariant() const;
  bool modifierChosen(std::int64_t modifierItemId) const;

 Q_SIGNALS:
  void changed();

 private:
  QVariantList modifierRow(const char* type) const;
  OptionsContext m_context;
  std::shared_ptr<const MenuItem> m_item;
  std::optional<Prices> m_prices;
  Action m_onVariant;
  Action m_onModifier;
};

class FullScreenModifierController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side")
  Q_PROPERTY(QString variantTitle READ variantTitle NOTIFY changed)
  Q_PROPERTY(QVariantList variants READ variants NOTIFY changed)
  Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
  Q_PROPERTY(int columns READ columns CONSTANT)
  Q_PROPERTY(QString doneText READ doneText CONSTANT)

 public:
  using Action = std::function<QCoro::Task<>(std::int64_t)>;
  // The line's variant and modifiers as they are now.
  struct LineChoice {
    std::optional<std::int64_t> variantId;
    std::vector<OrderModifierDetail> modifiers;
  };
  FullScreenModifierController(OptionsContext context, std::shared_ptr<const MenuItem> item, Prices prices,
                               std::function<LineChoice()> line, Action onVariant, Action onModifier,
                               std::function<void()> onDone, QObject* parent = nullptr);

  QString variantTitle() const;
  // {id, name, chosen, empty}: an entry whose variant is not in the group is an empty cell.
  QVariantList variants() const;
  // {id, name, limitText, color, met, items: [{id, name, chosen}]}
  QVariantList groups() const;
  int columns() const;
  QString doneText() const;
  const std::vector<bool>& met() const { return m_met; }
  int currentGroup() const { return m_currentGroup; }

  Q_INVOKABLE void tapVariant(qlonglong id);
  Q_INVOKABLE void tapModifier(qlonglong id);
  Q_INVOKABLE void done();

 Q_SIGNALS:
  void changed();
  // The first group short of its minimum, to scroll to.
  void scrollToGroup(int index);

 private:
  void rebuild();
  OptionsContext m_context;
  std::shared_ptr<const MenuItem> m_item;
  Prices m_prices;
  std::function<LineChoice()> m_line;
  Action m_onVariant;
  Action m_onModifier;
  std::function<void()> m_onDone;
  std::vector<bool> m_met;
  int m_currentGroup = 0;
  std::int64_t m_lastModifier = 0;
};

// The variant ids the inline panel offers: in the item's first variant
// group, enabled, with an active price entry; by ascending orderIndex.
std::vector<std::int64_t> offeredVariants(const MenuItem& item, const Prices& prices);
// A combo item's prices as menu prices (isActived from enabled).
Prices comboPricesAsMenuPrices(const ComboItem& item);

}  // namespace kelth

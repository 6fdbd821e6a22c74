#pragma once

// The options page of one order line: a step per option group (the variant
// step first when one is wanted), the step indicator, the header with the
// running subtotal and the footer that moves between the steps. The page
// edits the working copy in the holders' `orderDetailRequest`, replacing it
// whole on every choice; only its last step sends it (PUT of the line) and
// only the new line's close and first-step cancel delete the line.
//
// Both roads open it through `optionsPage`: the menu for a line it just
// added, the cart for a line it edits (`editMode`, without close and cancel).
//   shell.navigator().push(kPageObject, QVariant::fromValue(optionsPage(shell, args)));

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/catalog/option_page_data.h"
#include "records/wire/order_detail_req_body.h"
#include "ui/tablet/tablet_routes.h"

namespace kelth {

struct MenuItem;
struct MenuMenuItem;
struct ModifierGroup;
struct ModifierItem;
struct OrderDetail;

namespace tablet {

class TabletShell;

// What the page is opened with.
struct OptionsPageArgs {
  std::shared_ptr<const MenuMenuItem> placed;
  // The catalog item; none: the placed item's linked one.
  std::shared_ptr<const MenuItem> item;
  std::shared_ptr<VariantGroup> variantGroup;  // none: no variant step
  std::vector<MenuMenuItemPricePtr> priceList;  // the variant step's tiles
  std::vector<std::shared_ptr<const ModifierGroup>> modificationGroups;
  bool editMode = false;
};

// The page object of either road; the caller pushes it on `kPageObject`
// after making the line the first selected one.
TabletPage optionsPage(TabletShell& shell, OptionsPageArgs args);

// ---- rules -----------------------------------------------------------------

// The variant step (with a group), then the item's linked groups of
// `modificationGroups` by orderIndex (ties in list order).
std::vector<OptionPageData> optionPageDataList(const OptionsPageArgs& args);
// The count part of a modifier step's title ("1", "1 - 3", "3", "").
QString modifierCountText(const ModifierGroup& group);
// The step's title; `index` numbers it ("2. ").
struct OptionTexts {
  QString select;  // "kiosk.sugar.select", translated
  QString item;    // "kiosk.sugar.item"
};
QString modifierGroupName(const ModifierGroup& group, std::optional<int> index, std::int64_t language,
                          const OptionTexts& texts);
QString pageTitle(const OptionPageData& step, std::optional<int> index, std::int64_t language,
                  const OptionTexts& texts);

// The indicator's steps for current index `current` of `count`.
std::vector<int> stepWindow(int current, int count);
// One indicator step's bar width on a screen `screenWidth` wide.
double stepperWidth(double screenWidth, int count);

// Whether a modifier entry belongs to the group.
bool inGroup(const ModifierGroup& group, std::int64_t modifierId);
std::int64_t selectedModifierQty(const ModifierGroup& group, const std::vector<OrderDetailReqBodyModifier>& list);
bool reachMax(const ModifierGroup& group, std::int64_t count);
double calculateModifiers(const std::vector<OrderDetailReqBodyModifier>& list);
// The amounts of the subtotal row in list order: the base price, then per
// modifier step each of its priced entries' unit amount, quantity times.
std::vector<double> subtotalAmounts(const OrderDetailReqBody& copy, const std::vector<OptionPageData>& steps);
// The row's texts left to right: the amounts reversed, each but the base
// price followed by " + ".
QStringList subtotalRow(const OrderDetailReqBody& copy, const std::vector<OptionPageData>& steps);
// Money on this page: "$1,234.50".
QString optionsMoney(double amount);

// The copy after a choice; none when the choice changes nothing.
std::optional<OrderDetailReqBody> toggleModifier(const OrderDetailReqBody& copy, const ModifierGroup& group,
                                                 const ModifierItem& item, bool allowSame, bool maxReached);
std::optional<OrderDetailReqBody> setModifierQty(const OrderDetailReqBody& copy, const ModifierGroup& group,
                                                 const ModifierItem& item, bool add, bool maxReached);
OrderDetailReqBody setVariant(const OrderDetailReqBody& copy, std::int64_t variantId, std::optional<double> price);
// Whether a tile of the group has the minus and plus buttons.
bool hasQuantityButtons(const ModifierGroup& group);

// ---- the page --------------------------------------------------------------

class OptionsPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletOptionsPageController)
  QML_UNCREATABLE("made by optionsPage")
  // False: the white area (no copy yet, or no selected line).
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(bool editMode READ editMode CONSTANT)
  Q_PROPERTY(QString lineName READ lineName NOTIFY changed)
  Q_PROPERTY(QStringList subtotalRow READ subtotalRowTexts NOTIFY changed)
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(int stepCount READ stepCount CONSTANT)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
  // The one step's title, or the indicator: {index, title, current}.
  Q_PROPERTY(QString singleTitle READ singleTitle NOTIFY changed)
  Q_PROPERTY(QVariantList stepper READ stepper NOTIFY changed)
  // Per step: {variant, title, tiles: [{name, image, price, chosen, quantity}]},
  // and for modifier steps {quantityButtons, plusDimmed}.
  Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
  Q_PROPERTY(bool leftVisible READ leftVisible NOTIFY changed)
  Q_PROPERTY(QString leftLabel READ leftLabel NOTIFY changed)
  Q_PROPERTY(QString rightLabel READ rightLabel NOTIFY changed)

 public:
  static constexpr const char* kName = "OptionsPage";
  static constexpr const char* kTag = "nextPage";
  static constexpr std::chrono::milliseconds kTileQuiet{100};
  static constexpr std::chrono::milliseconds kFooterQuiet{200};
  static constexpr std::chrono::milliseconds kFillDelay{100};
  static constexpr const char* kDeleteReason = "Not a right one";

  OptionsPageController(TabletShell& shell, OptionsPageArgs args, QObject* parent = nullptr);
  ~OptionsPageController() override;

  // Modifier tile `row` of step `step` (debounced), a variant tile (at once).
  Q_INVOKABLE void tileTap(int step, int row);
  Q_INVOKABLE void plusTap(int step, int row);
  Q_INVOKABLE void minusTap(int step, int row);
  Q_INVOKABLE void rightTap();
  Q_INVOKABLE void leftTap();
  Q_INVOKABLE void closeTap();
  // The system back: refused (the page has its own ways out).
  Q_INVOKABLE bool back() { return false; }

  // After the debounce.
  void onNextPage();

  bool ready() const;
  bool editMode() const { return m_args.editMode; }
  QString lineName() const;
  QStringList subtotalRowTexts() const;
  QString totalText() const;
  int stepCount() const { return int(m_steps.size()); }
  int currentIndex() const { return m_current; }
  QString singleTitle() const;
  QVariantList stepper() const;
  QVariantList pages() const;
  bool leftVisible() const;
  QString leftLabel() const;
  QString rightLabel() const;
  const std::vector<OptionPageData>& steps() const { return m_steps; }
  std::optional<OrderDetailReqBody> copy() const;
  const OptionsPageArgs& args() const { return m_args; }

 Q_SIGNALS:
  void changed();

 private:
  void fill();
  void put(const OrderDetailReqBody& copy);
  void finish();
  void closePage();
  void deleteLine();
  QString text(const char* key) const;
  void toast(const char* key, const char* name, std::int64_t value);
  std::int64_t language() const;
  const ModifierGroup* groupOf(int step) const;
  const ModifierItem* modifierOf(int step, int row) const;
  std::int64_t countOf(int step) const;

  QPointer<TabletShell> m_shell;
  OptionsPageArgs m_args;
  std::vector<OptionPageData> m_steps;
  int m_current = 0;
  bool m_filled = false;
  bool m_leaving = false;
};

}  // namespace tablet
}  // namespace kelth

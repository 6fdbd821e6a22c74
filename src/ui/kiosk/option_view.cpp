/*
 * Runs the kiosk's option steps: it builds one step for all combo sections together and one for
 * each variant or modifier group, fills them, and moves between them. rebuild() reads the selected
 * line, item and language from the holders and runs again whenever one of them changes. Taps look
 * up a tile's id and send it to a service; they do not edit tiles, which get their state from the
 * next rebuild. Going on past the last step has the order validated before the page closes, and
 * going back from the first step closes it too. The current index changes through moveTo, which
 * keeps the pager on the same step.
 */
#include "ui/kiosk/option_view.h"

#include <algorithm>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/variant_group.h"
#include "records/order/order_detail.h"
#include "core/http/custom_response.h"
#include "services/holders/holders.h"
#include "services/order/modifier_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/combo_section.h"
#include "ui/kiosk/kiosk_option_rules.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {

// The result points into the holder's list, so it is looked up again after a wait and not carried
// across one. It is null when nothing is selected.
const OrderDetail* optionLine(const KioskShell* shell) {
  if (!shell || !shell->deps().holders) return nullptr;
  const auto& lines = shell->deps().holders->selectedOrderDetails.value();
  return lines.empty() ? nullptr : lines.front().get();
}

// Without a translator the key itself is shown, so the text is never empty for that reason.
QString optionText(const KioskShell* shell, const char* key) {
  return shell && shell->deps().i18n ? shell->deps().i18n->text(key) : QString::fromLatin1(key);
}

}  // namespace

void KioskPager::animateToPage(int page) {
  if (page == m_page) return;
  m_page = page;
  Q_EMIT pageChanged();
}

// The cell ratio starts from a screen of 1080 by 1920, so tiles have a usable shape until
// setScreen brings the actual size.
OptionViewController::OptionViewController(KioskShell* shell, const ModificationLists& lists, bool editing,
                                           QObject* parent)
    : QObject(parent),
      m_shell(shell),
      m_lists(lists),
      m_editing(editing),
      m_pager(this),
      m_cellRatio(optionCellRatio(1080, 1920, 300)) {
  if (shell && shell->deps().holders) {
    Holders& h = *shell->deps().holders;
    connect(&h.selectedOrderDetails, &Holder::changed, this, &OptionViewController::rebuild);
    connect(&h.selectedMenuItem, &Holder::changed, this, &OptionViewController::rebuild);
    connect(&h.languageCode, &Holder::changed, this, &OptionViewController::rebuild);
  }
  if (shell && shell->deps().i18n) connect(shell->deps().i18n, &I18n::languageChanged, this, &OptionViewController::rebuild);
  rebuild();
}

OptionViewController::~OptionViewController() = default;

void OptionViewController::setScreen(double width, double height) {
  // The first size wins; later calls are ignored and the tiles keep their shape.
  if (m_screenSet) return;
  m_screenSet = true;
  m_cellRatio = optionCellRatio(width, height, 300);
  Q_EMIT cellRatioChanged();
}

void OptionViewController::buildSteps() {
  // deleteLater keeps the old step objects alive until control is back in the event loop, as QML
  // may still be using them. The lists are cleared right away, so no code here reaches an old
  // step.
  for (QObject* o : m_stepObjects) o->deleteLater();
  m_steps.clear();
  m_stepObjects.clear();
  auto add = [&](Step s) {
    m_steps.push_back(s);
    m_stepObjects.push_back(s.view);
  };
  if (!m_lists.comboSections.empty()) {
    auto* view = new KioskOptionGroup(KioskOptionGroup::Combo, 0, false, this);
    QList<QObject*> sections;
    // Each section controller is a child of the combo step's view and is destroyed along with it.
    for (const KioskComboSection& s : m_lists.comboSections)
      if (s.section) sections.push_back(new KioskComboSectionController(m_shell, s, view));
    view->setSections(sections);
    add({view, nullptr, nullptr});
  }
  // Variant groups become steps only for an item with several prices. With combo sections, two
  // variant groups and three modifier groups there are 1 + 2 + 3 = 6 steps, or 4 when multiPrice
  // is off. Steps keep raw group pointers, which stay valid because m_lists shares ownership of
  // the groups.
  if (m_multiPrice)
    for (const auto& group : m_lists.variantGroups)
      if (group) add({new KioskOptionGroup(KioskOptionGroup::Variant, group->id.value_or(0), false, this), nullptr, group.get()});
  for (const auto& group : m_lists.modifierGroups) {
    if (!group) continue;
    const std::string type = group->type.value_or("");
    // A missing or unknown type gives an Empty step, which still counts as a step and has a header
    // but no tiles.
    const auto kind = type == ModifierGroup::kPlainOptions      ? KioskOptionGroup::Request
                      : type == ModifierGroup::kQuantityOptions ? KioskOptionGroup::Option
                                                                : KioskOptionGroup::Empty;
    add({new KioskOptionGroup(kind, group->id, group->allowSameOption.value_or(false), this), group.get(), nullptr});
  }
  Q_EMIT stepsChanged();
}

void OptionViewController::rebuild() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const auto placed = d && d->holders ? d->holders->selectedMenuItem.value() : nullptr;
  const bool multiPrice = placed && placed->multiPrice.value_or(false);
  // Step objects are kept as long as multiPrice stays the same, so a change on the line refreshes
  // the tiles without replacing the pages.
  if (m_stepObjects.isEmpty() || multiPrice != m_multiPrice) {
    // Has to be set before buildSteps, which reads it to decide on the variant steps.
    m_multiPrice = multiPrice;
    buildSteps();
  }
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  const std::int64_t language = d && d->holders ? d->holders->languageCode.value() : 1;
  const OrderDetail* line = optionLine(m_shell);
  // This empty list gives held something lasting to refer to when there is no line, so the line's
  // modifiers need not be copied.
  static const std::vector<OrderModifierDetail> kNone;
  const auto& held = line ? line->modifierList : kNone;
  const OptionHeaderTexts texts{optionText(m_shell, "kiosk.option.select").toStdString(),
                                optionText(m_shell, "kiosk.option.upTo").toStdString()};

  for (const Step& s : m_steps) {
    KioskOptionGroup& view = *s.view;
    if (view.kind() == KioskOptionGroup::Combo) {
      // The cast holds because buildSteps puts nothing but combo section controllers into a Combo
      // step's sections.
      for (QObject* o : view.sections()) static_cast<KioskComboSectionController*>(o)->rebuild();
    } else if (s.variants) {
      const std::string name = ItemNameUtil::languageChange(s.variants->nameList, language, true);
      view.setHeader(QString::fromStdString(texts.select + name), QStringLiteral("kiosk.option.required"));
      std::vector<OptionTile> tiles;
      if (placed) {
        for (const VariantTile& v : variantTiles(*placed, *s.variants)) {
          OptionTile t;
          t.id = v.variantId;
          t.name = tables ? QString::fromStdString(ItemNameUtil::getVariantName(*tables, v.variantId, language)) : QString();
          t.price = QString::fromStdString(MathUtils::currencyFormat(v.price));
          // A line without a variant matches no id, so no tile is marked.
          t.chosen = line && line->variantID == v.variantId;
          tiles.push_back(std::move(t));
        }
      }
      view.tiles()->setTiles(std::move(tiles));
    } else if (s.group) {
      const std::string name = tables ? ItemNameUtil::getModifierGroupName(*tables, s.group->id, language)
                                      : ItemNameUtil::languageChange(s.group->nameList, language);
      view.setHeader(QString::fromStdString(optionGroupHeader(*s.group, name, texts)),
                     QString::fromLatin1(optionRequirementKey(s.group->minSelections)));
      if (view.kind() == KioskOptionGroup::Empty)
        view.tiles()->setTiles({});
      else
        view.tiles()->setTiles(modifierTiles(*s.group, held, tables, language, view.kind() == KioskOptionGroup::Request));
    }
  }
  // Losing the variant steps can leave the index past the end: index 5 with 4 steps left moves to
  // 3, and with no steps it moves to 0.
  if (m_stepIndex > std::max(0, stepCount() - 1)) moveTo(std::max(0, stepCount() - 1));
  Q_EMIT stepChanged();
}

KioskOptionGroup* OptionViewController::step(int index) const {
  const Step* s = stepAt(index);
  return s ? s->view : nullptr;
}

const OptionViewController::Step* OptionViewController::stepAt(int index) const {
  return index >= 0 && index < stepCount() ? &m_steps[std::size_t(index)] : nullptr;
}

// 0 stands for no tile: a step or row out of range, or a step of another kind. The tap handlers
// rely on this, so a variant tap sent to an Option step does nothing.
std::int64_t OptionViewController::tileId(int step, int row, KioskOptionGroup::Kind kind) const {
  const Step* s = stepAt(step);
  if (!s || s->view->kind() != kind) return 0;
  const OptionTile* t = s->view->tiles()->at(row);
  return t ? t->id : 0;
}

const ModifierGroup* OptionViewController::currentModifierGroup() const {
  const Step* s = stepAt(m_stepIndex);
  return s ? s->group : nullptr;
}

// With three steps, the first two read as next and the third as update or add to cart, depending
// on whether an existing line is being edited.
QString OptionViewController::nextKey() const {
  if (m_stepIndex == stepCount() - 1)
    return m_editing ? QStringLiteral("kiosk.option.updateItem") : QStringLiteral("kiosk.option.addToCart");
  return QStringLiteral("kiosk.option.next");
}

void OptionViewController::moveTo(int index) {
  if (index == m_stepIndex) return;
  m_stepIndex = index;
  m_pager.animateToPage(index);
  Q_EMIT stepChanged();
}

// On the last step this does nothing, so a tap on a tile there never closes the page; that is left
// to nextClick.
void OptionViewController::moveOn() {
  if (m_stepIndex < stepCount() - 1) moveTo(m_stepIndex + 1);
}

void OptionViewController::toast(const char* key, const QVariantMap& values) {
  if (!m_shell || !m_shell->deps().dialogs || !m_shell->deps().i18n) return;
  m_shell->deps().dialogs->showMessage(m_shell->deps().i18n->tr(QString::fromLatin1(key), values),
                                       DialogService::Position::Center);
}

// Moves on without waiting for the service, since no minimum has to be checked against the updated
// line, unlike in requestToggle.
void OptionViewController::variantTap(int step, int row) {
  const std::int64_t id = tileId(step, row, KioskOptionGroup::Variant);
  if (!id || !m_shell || !m_shell->deps().variants) return;
  startDetached(m_shell->deps().variants->setVariant(id), "kiosk variant");
  moveOn();
}

bool OptionViewController::requestTap(int step, int row) {
  // The guard may run the task when this view is already gone, so the lambda holds a QPointer and
  // not a bare this.
  return m_guard.trigger([self = QPointer(this), step, row]() -> QCoro::Task<> {
    if (self) co_await self->requestToggle(step, row);
  }, "kiosk request tile");
}

QCoro::Task<> OptionViewController::requestToggle(int step, int row) {
  const std::int64_t id = tileId(step, row, KioskOptionGroup::Request);
  if (!id || !m_shell || !m_shell->deps().modifiers) co_return;
  QPointer<OptionViewController> self(this);
  const bool answered = co_await m_shell->deps().modifiers->setModifier(id);
  if (!self || !answered) co_return;
  // The step and the line are both fetched after the wait, because a rebuild in the meantime may
  // have replaced the step objects or the selection.
  const Step* s = self->stepAt(step);
  if (!s || !s->group) co_return;
  const OrderDetail* line = optionLine(self->m_shell);
  const std::int64_t chosen = line ? groupQuantity(line->modifierList, s->group->id) : 0;
  const std::int64_t min = s->group->minSelections.value_or(0);
  // The page moves on once the group's minimum is reached: with a minimum of 2, a tap that brings
  // the count to 1 shows the message and one that brings it to 2 goes on. With a minimum of 0, any
  // answered tap goes on.
  if (chosen < min) {
    self->toast("kiosk.option.mustSelect", {{"min", qint64(min)}});
    co_return;
  }
  self->moveOn();
}

void OptionViewController::optionTap(int step, int row) {
  const std::int64_t id = tileId(step, row, KioskOptionGroup::Option);
  if (!id || !m_shell || !m_shell->deps().modifiers) return;
  startDetached(m_shell->deps().modifiers->setModifier(id), "kiosk option tile");
}

void OptionViewController::optionAdd(int step, int row) {
  const std::int64_t id = tileId(step, row, KioskOptionGroup::Option);
  if (!id || !m_shell || !m_shell->deps().modifiers) return;
  startDetached(m_shell->deps().modifiers->modifyModifierQty(id, "add"), "kiosk option plus");
}

void OptionViewController::optionRemove(int step, int row) {
  const std::int64_t id = tileId(step, row, KioskOptionGroup::Option);
  const OptionTile* tile = step >= 0 && step < stepCount() ? m_steps[std::size_t(step)].view->tiles()->at(row) : nullptr;
  // The tile's quantity is the one from the last rebuild; at 0 there is nothing to take away and
  // no request is sent.
  if (!id || !tile || tile->quantity < 1 || !m_shell || !m_shell->deps().modifiers) return;
  startDetached(m_shell->deps().modifiers->modifyModifierQty(id, "minus"), "kiosk option minus");
}

// Besides answering, this refills m_unmet, which nextOrSkip reads for its message, so it has to
// run before m_unmet is used.
bool OptionViewController::isComboMeetRequirements() {
  std::vector<const ComboSection*> sections;
  for (const KioskComboSection& s : m_lists.comboSections) sections.push_back(s.section.get());
  m_unmet = kelth::unmetSections(sections, optionLine(m_shell));
  return m_unmet.empty();
}

bool OptionViewController::nextClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->nextOrSkip();
  }, "kiosk option next");
}

QCoro::Task<> OptionViewController::nextOrSkip() {
  // Combo minimums are checked on whichever step is showing, ahead of the step's own. Only the
  // first unmet section is named, and front() is valid because a false answer means the list is
  // not empty.
  if (!isComboMeetRequirements()) {
    const ComboSection& first = *m_unmet.front();
    toast("kiosk.option.atLeast", {{"min", qint64(first.minSelections.value_or(0))},
                                   {"name", QString::fromStdString(first.sectionName.value_or(""))}});
    co_return;
  }
  // Only steps whose tiles can fill a modifier minimum are checked. An Empty step has no tiles to
  // choose from, so its group's minimum does not block the way.
  if (const Step* s = stepAt(m_stepIndex);
      s && s->group && (s->view->kind() == KioskOptionGroup::Request || s->view->kind() == KioskOptionGroup::Option)) {
    const OrderDetail* line = optionLine(m_shell);
    const std::int64_t min = s->group->minSelections.value_or(0);
    if ((line ? groupQuantity(line->modifierList, s->group->id) : 0) < min) {
      toast("kiosk.option.mustSelect", {{"min", qint64(min)}});
      co_return;
    }
  }
  if (m_stepIndex < stepCount() - 1) {
    moveTo(m_stepIndex + 1);
    co_return;
  }
  if (!m_shell || !m_shell->deps().orderService) co_return;
  QPointer<OptionViewController> self(this);
  // Validation is asked for on the last step only, after the local checks have passed. The page
  // stays open while waiting and closes on code 200; any other code leaves it open and shows the
  // answer's message.
  const CustomResponse answer = co_await m_shell->deps().orderService->isValidOrder();
  if (!self) co_return;
  if (answer.code == 200) {
    self->closeScreen();
    co_return;
  }
  if (self->m_shell && self->m_shell->deps().dialogs)
    self->m_shell->deps().dialogs->showFailedAlert(QString::fromStdString(answer.message.value_or("")));
}

void OptionViewController::backClick() {
  if (!backEnabled()) return;
  if (m_stepIndex > 0) {
    moveTo(m_stepIndex - 1);
    return;
  }
  // Copied to locals because closeScreen may destroy this view, after which its members can no
  // longer be read.
  QPointer<KioskShell> shell = m_shell;
  const bool editing = m_editing;
  closeScreen();
  // A new line goes with the step it was added for.
  if (!editing && shell && shell->deps().orderService)
    startDetached(shell->deps().orderService->deleteItem(), "kiosk option back");
}

void OptionViewController::closeScreen() {
  if (!m_shell) return;
  // The page's route is held by its screen holder, an ancestor of this view;
  // it goes without a result, and only while it is on top.
  Navigator& nav = m_shell->navigator();
  // Climbs the parents until one is the navigator's top controller. If none is, for instance
  // because another page lies on top, nothing is popped and that other page stays.
  for (QObject* o = parent(); o; o = o->parent()) {
    if (nav.topController() != o) continue;
    nav.pop();
    // Returns straight after the pop, since o and its parents may be destroyed by then and the
    // loop must not step on from them.
    return;
  }
}

}  // namespace kelth

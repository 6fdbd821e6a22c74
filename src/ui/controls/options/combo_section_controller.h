#pragma once

// The combo section page of the staff POS: the sections of the selected combo
// line with their limits and the items each offers (a check on those the
// line holds), the road of an item tap (sold out, weight, open price, add,
// then the item's options), and the done step, which refuses to leave while
// a section is short or another line fails its check, scrolling to the
// first short section.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/options/option_controllers.h"

namespace kelth {

class OrderService;
struct ComboSection;
struct ModifierItem;
struct PosTerminalSetting;

class ComboSectionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side")
  Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
  Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY panelsChanged)
  Q_PROPERTY(FullScreenModifierController* fullModifier READ fullModifier NOTIFY panelsChanged)
  Q_PROPERTY(MiniModifierController* miniModifier READ miniModifier NOTIFY panelsChanged)
  Q_PROPERTY(QString backText READ backText CONSTANT)

 public:
  ComboSectionController(OptionsContext context, std::vector<std::shared_ptr<const ComboSection>> sections,
                         OrderService* orders, std::function<std::optional<std::string>()> weightScale,
                         std::function<void()> onDone, QObject* parent = nullptr);
  ~ComboSectionController() override;

  // {name, limitText, met, items: [{name, priceText, inLine, soldOut, badge, tileColor, imageUrl, shortName}]}
  QVariantList sections() const;
  bool fullScreen() const { return m_fullScreen; }
  FullScreenModifierController* fullModifier() const { return m_full; }
  MiniModifierController* miniModifier() const { return m_mini; }
  QString backText() const { return QString::fromStdString(m_context.tr("back")); }
  const std::vector<bool>& met() const { return m_met; }

  Q_INVOKABLE void tapItem(int section, int item);
  Q_INVOKABLE void back();
  QCoro::Task<bool> itemTap(int section, int item);
  // True when the page may be left (onDone was called).
  QCoro::Task<bool> done();
  // The opening step: the options of an already selected combo part.
  void openSelectedOptions();

 Q_SIGNALS:
  void changed();
  void panelsChanged();
  void scrollToSection(int index);

 private:
  std::shared_ptr<const ComboItem> itemAt(int section, int item) const;
  bool inLine(const ComboItem& item) const;
  void rebuildPanels();
  void openOptionsFor(const ComboItem& item);

  OptionsContext m_context;
  std::vector<std::shared_ptr<const ComboSection>> m_sections;
  std::vector<std::vector<std::shared_ptr<const ComboItem>>> m_items;  // active ones, by orderIndex
  OrderService* m_orders;
  std::function<std::optional<std::string>()> m_weightScale;
  std::function<void()> m_onDone;
  std::vector<bool> m_met;
  std::shared_ptr<const ComboItem> m_current;
  int m_currentSection = 0;
  bool m_fullScreen = false;
  bool m_busy = false;
  QPointer<FullScreenModifierController> m_full;
  QPointer<MiniModifierController> m_mini;
};

class SpecialRequestController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side")
  Q_PROPERTY(QVariantList prefixes READ prefixes NOTIFY changed)
  Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
  Q_PROPERTY(QVariantList priceRules READ priceRules NOTIFY changed)
  Q_PROPERTY(QVariantList requests READ requests NOTIFY changed)
  Q_PROPERTY(QVariantList letters READ letters NOTIFY changed)
  Q_PROPERTY(QString doneText READ doneText CONSTANT)

 public:
  SpecialRequestController(OptionsContext context, OrderService* orders, std::function<void()> onClose,
                           QObject* parent = nullptr);

  QVariantList prefixes() const;   // {name, chosen}
  QVariantList groups() const;     // {name, color, chosen}
  QVariantList priceRules() const; // {label, second, chosen}
  QVariantList requests() const;   // {name, chosen}
  QVariantList letters() const;    // {letter, chosen}
  QString doneText() const { return QString::fromStdString(m_context.tr("done")); }
  double customPrice() const { return m_customPrice; }
  int priceRule() const { return m_priceRule; }

  Q_INVOKABLE void choosePrefix(int index);
  Q_INVOKABLE void chooseGroup(int index);
  Q_INVOKABLE void choosePrice(int index);
  Q_INVOKABLE void chooseLetter(const QString& letter);
  Q_INVOKABLE void tapRequest(int index);
  Q_INVOKABLE void done();
  QCoro::Task<void> choosePriceAndWait(int index);
  // False when the order check refused it or nothing was sent.
  QCoro::Task<bool> addRequest(int index);

 Q_SIGNALS:
  void changed();

 private:
  void showGroup(int index);
  std::vector<const ModifierItem*> groupRequests() const;

  OptionsContext m_context;
  OrderService* m_orders;
  std::function<void()> m_onClose;
  int m_prefix = 0;
  int m_group = 0;
  int m_request = -1;
  int m_priceRule = 0;
  double m_customPrice = 0;
  QString m_letter;
  std::vector<const ModifierItem*> m_shown;
};

}  // namespace kelth

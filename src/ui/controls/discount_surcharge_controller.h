#pragma once

// The discount and surcharge editor: the branch's presets, the signed-in
// member's employee discount, five quick values per mode and free entry by
// amount or percent on the number keyboard. It only chooses a value:
// `chosen` carries the DiscountSurcharge, and the opener applies it.
// The layout follows the stored mode: "pos" has the side panel (employee
// discount, presets), "handpos" the preset strip, any other the entry alone.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

#include "records/catalog/discount_surcharge.h"
#include "records/org/staff.h"
#include "ui/controls/number_keys.h"

namespace kelth {

struct Order;
struct Suggestion;

class DiscountSurchargeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY layoutChanged)
  Q_PROPERTY(QString posMode READ posMode WRITE setPosMode NOTIFY layoutChanged)
  Q_PROPERTY(bool percentMode READ percentMode NOTIFY modeChanged)
  Q_PROPERTY(QString modeKey READ modeKey NOTIFY modeChanged)
  Q_PROPERTY(NumberEntryField* entry READ entry CONSTANT)
  Q_PROPERTY(QStringList quickLabels READ quickLabels NOTIFY modeChanged)
  Q_PROPERTY(QVariantList presetButtons READ presetButtons NOTIFY presetsChanged)
  Q_PROPERTY(bool showsSidePanel READ showsSidePanel NOTIFY layoutChanged)
  Q_PROPERTY(bool showsPresetStrip READ showsPresetStrip NOTIFY layoutChanged)
  Q_PROPERTY(bool showsEmployeeDiscount READ showsEmployeeDiscount NOTIFY presetsChanged)
  Q_PROPERTY(QString employeeDiscountLabel READ employeeDiscountLabel CONSTANT)
  Q_PROPERTY(qreal keySize READ keySize NOTIFY layoutChanged)
  Q_PROPERTY(qreal bodyHeight READ bodyHeight NOTIFY layoutChanged)

 public:
  // A preset as the editor reads it.
  struct Preset {
    std::optional<std::string> name;
    std::optional<double> rate;
    std::optional<std::int64_t> rateType;
  };

  explicit DiscountSurchargeController(QObject* parent = nullptr);

  // "orderDiscount", "itemDiscount" or "surcharge"; also the title's key.
  QString kind() const { return m_kind; }
  void setKind(const QString& kind);
  QString posMode() const { return m_posMode; }
  void setPosMode(const QString& mode);
  // Taken once, when the editor opens.
  void setSuggestion(const Suggestion& suggestion);
  void setPresets(std::vector<Preset> presets);
  static std::vector<Preset> presetsOf(const std::vector<DiscountSetting>& settings);
  static std::vector<Preset> presetsOf(const std::vector<SurchargeSetting>& settings);
  // Read at every draw: the signed-in member and the current order.
  void setStaff(std::optional<Staff> staff);
  void setOrder(std::shared_ptr<const Order> order);

  bool percentMode() const { return m_percent; }
  QString modeKey() const { return m_percent ? QStringLiteral("percent") : QStringLiteral("amount"); }
  NumberEntryField* entry() { return &m_entry; }
  QStringList quickLabels() const;
  // {label, applied} for each preset, in list order.
  QVariantList presetButtons() const;
  bool showsSidePanel() const { return m_posMode == QLatin1String("pos"); }
  bool showsPresetStrip() const { return m_posMode == QLatin1String("handpos"); }
  bool showsEmployeeDiscount() const;
  QString employeeDiscountLabel() const { return QStringLiteral("Employee Discount"); }
  qreal keySize() const { return showsPresetStrip() ? 110 : 75; }
  qreal bodyHeight() const { return showsPresetStrip() ? 600 : 375; }

  // The mode half of the bar: the other mode, with a fresh entry of 0.
  Q_INVOKABLE void switchMode();
  Q_INVOKABLE void press(const QVariantMap& key) { m_entry.press(key); }
  Q_INVOKABLE void pickQuick(int index);
  Q_INVOKABLE void pickPreset(int index);
  Q_INVOKABLE void pickEmployeeDiscount();
  Q_INVOKABLE void confirm();

  // The value chosen; none while the editor is open.
  const std::optional<DiscountSurcharge>& result() const { return m_result; }

 Q_SIGNALS:
  void layoutChanged();
  void modeChanged();
  void presetsChanged();
  void chosen(const QVariantMap& value);

 private:
  void choose(DiscountSurcharge value);
  bool applied(const Preset& preset) const;
  const StaffType* employeeType() const;
  std::vector<std::optional<double>> quickValues() const;

  QString m_kind = QStringLiteral("orderDiscount");
  QString m_posMode = QStringLiteral("pos");
  bool m_percent = false;
  NumberEntryField m_entry{NumberEntry::money("$ ")};
  std::vector<std::optional<double>> m_amounts;
  std::vector<std::optional<double>> m_percents;
  std::vector<Preset> m_presets;
  std::optional<Staff> m_staff;
  std::shared_ptr<const Order> m_order;
  std::optional<DiscountSurcharge> m_result;
};

}  // namespace kelth

/*
 * Turns a tap on a quick value, a preset or the employee discount, or a typed entry, into one
 * DiscountSurcharge and announces it through `chosen`. The setters feed in kind, mode,
 * suggestions, presets, staff and order, and emit the signals whose QML properties depend on them.
 * Labels and buttons are computed from that state at each read, so a setter that skipped its
 * signal would leave QML showing old values. Every pick ends in choose().
 */
#include "ui/controls/discount_surcharge_controller.h"

#include <cmath>

#include "core/math_utils.h"
#include "records/catalog/suggestion.h"
#include "records/order/order.h"

namespace kelth {

namespace {

std::string money(double amount) { return MathUtils::currencyFormat(amount); }

// Drops the fraction instead of rounding, so 12.9 reads "12 %"; NaN and infinity read "0 %"
// because casting them to an integer is undefined.
std::string wholePercentLabel(double percent) {
  const double cut = std::isfinite(percent) ? std::trunc(percent) : 0;
  return std::to_string(static_cast<long long>(cut)) + " %";
}

// Rates travel as doubles; 10 / 100 and a stored 0.1 are the same rate.
bool sameRate(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Works for any setting type with name, rate and rateType, which lets both presetsOf overloads
// share it.
template <class Setting>
std::vector<DiscountSurchargeController::Preset> presetsFrom(const std::vector<Setting>& settings) {
  std::vector<DiscountSurchargeController::Preset> presets;
  for (const Setting& s : settings) presets.push_back({s.name, s.rate, s.rateType});
  return presets;
}

QVariantMap toVariant(const DiscountSurcharge& value) {
  return {{"type", QString::fromStdString(value.type)},
          {"rate", value.rate},
          {"name", QString::fromStdString(value.name)}};
}

}  // namespace

DiscountSurchargeController::DiscountSurchargeController(QObject* parent) : QObject(parent) {}

void DiscountSurchargeController::setKind(const QString& kind) {
  if (kind == m_kind) return;
  m_kind = kind;
  Q_EMIT layoutChanged();
  // The applied marks and the employee discount depend on the kind too, but their properties
  // listen to presetsChanged only.
  Q_EMIT presetsChanged();
}

void DiscountSurchargeController::setPosMode(const QString& mode) {
  if (mode == m_posMode) return;
  m_posMode = mode;
  Q_EMIT layoutChanged();
  Q_EMIT presetsChanged();
}

void DiscountSurchargeController::setSuggestion(const Suggestion& s) {
  m_amounts = {s.amt1, s.amt2, s.amt3, s.amt4, s.amt5};
  m_percents = {s.perc1, s.perc2, s.perc3, s.perc4, s.perc5};
  // quickLabels has modeChanged as its notify signal, so new suggestions are announced as a mode
  // change.
  Q_EMIT modeChanged();
}

void DiscountSurchargeController::setPresets(std::vector<Preset> presets) {
  m_presets = std::move(presets);
  Q_EMIT presetsChanged();
}

std::vector<DiscountSurchargeController::Preset> DiscountSurchargeController::presetsOf(
    const std::vector<DiscountSetting>& settings) {
  return presetsFrom(settings);
}

std::vector<DiscountSurchargeController::Preset> DiscountSurchargeController::presetsOf(
    const std::vector<SurchargeSetting>& settings) {
  return presetsFrom(settings);
}

void DiscountSurchargeController::setStaff(std::optional<Staff> staff) {
  m_staff = std::move(staff);
  Q_EMIT presetsChanged();
}

// Changes made inside the order later emit nothing here; setting it again refreshes the applied
// marks.
void DiscountSurchargeController::setOrder(std::shared_ptr<const Order> order) {
  m_order = std::move(order);
  Q_EMIT presetsChanged();
}

// An empty quick value shows no button.
std::vector<std::optional<double>> DiscountSurchargeController::quickValues() const {
  std::vector<std::optional<double>> values;
  for (const auto& v : m_percent ? m_percents : m_amounts) {
    if (v) values.push_back(v);
  }
  return values;
}

QStringList DiscountSurchargeController::quickLabels() const {
  QStringList labels;
  for (const auto& v : quickValues()) {
    labels << QString::fromStdString(m_percent ? wholePercentLabel(*v) : money(*v));
  }
  return labels;
}

bool DiscountSurchargeController::applied(const Preset& preset) const {
  if (!m_order || !preset.rate) return false;
  // Presets hold whole percents and the order holds fractions: a preset of 10 becomes 0.1 and
  // matches a stored 0.1. Names are not compared, so two presets with the same rate are both
  // marked.
  const double rate = *preset.rate / 100;
  if (m_kind == QLatin1String("orderDiscount")) {
    for (const auto& d : m_order->discountList) {
      if (d.rate && sameRate(*d.rate, rate)) return true;
    }
    return false;
  }
  // Item discounts sit on the lines; the order's surcharges mark the rest.
  if (m_kind == QLatin1String("itemDiscount")) return false;
  for (const auto& s : m_order->surchargeList) {
    if (s.rate && sameRate(*s.rate, rate)) return true;
  }
  return false;
}

QVariantList DiscountSurchargeController::presetButtons() const {
  QVariantList buttons;
  for (const Preset& p : m_presets) {
    // A preset without a rateType compares unequal to 1 and is labelled as not a percent.
    const bool percent = p.rateType == 1;
    const std::string label = DiscountSurcharge::presetLabel(p.name.value_or(""), p.rate.value_or(0), percent, money);
    buttons.push_back(QVariantMap{{"label", QString::fromStdString(label)},
                                  {"applied", showsSidePanel() && applied(p)}});
  }
  return buttons;
}

const StaffType* DiscountSurchargeController::employeeType() const {
  if (!m_staff) return nullptr;
  return m_staff->rightsType();
}

bool DiscountSurchargeController::showsEmployeeDiscount() const {
  if (!showsSidePanel() || m_kind != QLatin1String("orderDiscount")) return false;
  const StaffType* type = employeeType();
  // A non-null type implies that m_staff is set, so the test order keeps the dereference valid.
  return type && type->employeeDiscount.value_or(0) > 0 && m_staff->hasPermission(StaffPermission::discountEmployee);
}

void DiscountSurchargeController::switchMode() {
  m_percent = !m_percent;
  // Must follow the flip, since the new entry's format is chosen by the new mode.
  m_entry.reset(m_percent ? NumberEntry::percent() : NumberEntry::money("$ "));
  Q_EMIT modeChanged();
}

void DiscountSurchargeController::pickQuick(int index) {
  // The index counts only the values that are present, as quickLabels does: with 5, none, 10 index
  // 1 picks 10.
  const auto values = quickValues();
  if (index < 0 || index >= static_cast<int>(values.size())) return;
  choose(DiscountSurcharge::fromEntry(m_percent, *values[index], m_kind.toStdString()));
}

void DiscountSurchargeController::pickPreset(int index) {
  if (index < 0 || index >= static_cast<int>(m_presets.size())) return;
  const Preset& p = m_presets[index];
  // Surcharge presets are also passed as a DiscountSetting, the type handed to fromPreset here.
  DiscountSetting setting;
  setting.name = p.name;
  setting.rate = p.rate;
  setting.rateType = p.rateType;
  choose(DiscountSurcharge::fromPreset(setting, money));
}

void DiscountSurchargeController::pickEmployeeDiscount() {
  // Besides refusing a hidden button, this guarantees that employeeType() is not null below.
  if (!showsEmployeeDiscount()) return;
  choose(DiscountSurcharge::employeeDiscount(*employeeType()));
}

void DiscountSurchargeController::confirm() {
  // Hundredths as typed: 12.34 % is exactly 1234 / 10000.
  const double value = MathUtils::fromCents(m_entry.entry().units());
  choose(DiscountSurcharge::fromEntry(m_percent, value, m_kind.toStdString()));
}

void DiscountSurchargeController::choose(DiscountSurcharge value) {
  // Stored before the signal, so a directly connected slot can already read result().
  m_result = value;
  Q_EMIT chosen(toVariant(value));
}

}  // namespace kelth

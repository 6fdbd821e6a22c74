#pragma once

// The filter bar of the sales summary: five multi-select boxes (employee,
// terminal, time slot, order type, payment). A list box writes the values
// of its ticked items, in item order, into its filter holder and filters the
// report with the bar's chosen time slots; the time-slot box filters with
// its ticked slots and keeps them as the chosen ones. Closing a box's list
// filters once more. A bar is made with every box ticked as its holder holds
// (the time slots none), so what it shows is what filters the list.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/org/time_range.h"

namespace kelth {

class MultiSelectList;
class StoreData;
class SummaryListFilter;
class SummaryReport;
class TerminalIdsProvider;
class Translator;
struct Data;
struct SummaryFilters;

class SummaryFilterBox : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/controls/multi_select_list.h")
  QML_ELEMENT
  QML_UNCREATABLE("made by the summary filter bar")
  Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
  Q_PROPERTY(MultiSelectList* list READ list CONSTANT)

 public:
  SummaryFilterBox(QString titleKey, SummaryListFilter* holder, QObject* parent = nullptr);
  ~SummaryFilterBox() override;

  QString titleKey() const { return m_titleKey; }
  MultiSelectList* list() const { return m_list.get(); }
  SummaryListFilter* holder() const { return m_holder; }

  // Items by label and value, ticked where the holder holds the value.
  void setItems(const std::vector<std::pair<QString, std::string>>& items);
  const std::vector<std::string>& values() const { return m_values; }
  std::vector<std::string> tickedValues() const;

 private:
  QString m_titleKey;
  SummaryListFilter* m_holder;
  std::unique_ptr<MultiSelectList> m_list;
  std::vector<std::string> m_values;
};

class SummaryFilterBar : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the summary page")
  Q_PROPERTY(QList<QObject*> boxes READ boxes CONSTANT)

 public:
  struct Deps {
    SummaryReport* report = nullptr;
    SummaryFilters* filters = nullptr;
    TerminalIdsProvider* terminals = nullptr;
    std::shared_ptr<const StoreData> store;
    std::shared_ptr<const Translator> translator;
  };
  explicit SummaryFilterBar(Deps deps, QObject* parent = nullptr);
  ~SummaryFilterBar() override;

  QList<QObject*> boxes() const;
  SummaryFilterBox& employee() const { return *m_employee; }
  SummaryFilterBox& terminal() const { return *m_terminal; }
  SummaryFilterBox& timeSlot() const { return *m_timeSlot; }
  SummaryFilterBox& orderType() const { return *m_orderType; }
  SummaryFilterBox& payment() const { return *m_payment; }
  // None when none is chosen.
  const std::optional<std::vector<TimeRange>>& chosenSlots() const { return m_chosen; }

  // The payment type text of a tender type id ("cash" for an unknown one).
  static std::string paymentTypeOf(std::int64_t typeId);
  // The payment box's items: "Cash" first, then the branch's types but "Account".
  static std::vector<std::pair<QString, std::string>> paymentItems(const Data* data);

 private:
  void applyList(SummaryFilterBox& box);
  void applySlots();
  void refilter();
  void loadTerminals();

  Deps m_deps;
  std::unique_ptr<SummaryFilterBox> m_employee;
  std::unique_ptr<SummaryFilterBox> m_terminal;
  std::unique_ptr<SummaryFilterBox> m_timeSlot;
  std::unique_ptr<SummaryFilterBox> m_orderType;
  std::unique_ptr<SummaryFilterBox> m_payment;
  std::vector<TimeRange> m_slots;
  std::optional<std::vector<TimeRange>> m_chosen;
};

}  // namespace kelth

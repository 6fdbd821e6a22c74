#pragma once

// The history tab of the membership card order: the member's reward ledger
// as the cloud sorts and limits it. The terminal sorts nothing; a header tap
// or a picked day asks again, and only the newest request's answer is shown.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "ui/controls/data_table.h"

namespace kelth {

class DatePickerController;
struct RewardTransaction;

struct MembershipHistoryDeps {
  HttpEnvironmentPtr env;
  std::string cloudHost;  // "": the build flavour's
  std::function<QDateTime()> clock;  // local time; none: now
};

class CardOrderMembershipHistoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the membership card order")
  Q_MOC_INCLUDE("ui/controls/picker_controllers.h")
  Q_PROPERTY(QVariantList columns READ columns CONSTANT)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortChanged)
  Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
  Q_PROPERTY(DatePickerController* datePicker READ datePicker CONSTANT)

 public:
  static constexpr std::size_t kMaxRows = 50;

  CardOrderMembershipHistoryController(MembershipHistoryDeps deps, std::string customerId, QObject* parent = nullptr);
  ~CardOrderMembershipHistoryController() override;

  QVariantList columns() const;
  QVariantList rows() const;
  const std::vector<QStringList>& rowTexts() const { return m_rows; }
  int sortColumn() const { return m_sort.column; }
  bool sortAscending() const { return m_sort.ascending; }
  DatePickerController* datePicker() const { return m_picker; }
  const std::optional<QDate>& chosenDay() const { return m_day; }

  // The first load.
  void initState();
  // One request with the current sort and day; an older answer is dropped.
  QCoro::Task<void> loadHistory();
  // The header's tap: the column with the direction the header toggle gives.
  Q_INVOKABLE void headerTapped(int column);
  void doSort(int column, bool ascending);
  void dateChanged(const QDate& day);

  // The sort code the cloud knows for a column; none for the others.
  static std::optional<std::int64_t> sortCodeOf(int column);
  static QString typeLabel(std::int64_t activityTypeId);
  static QStringList generateHistoryDataRow(const RewardTransaction& transaction);

 Q_SIGNALS:
  void rowsChanged();
  void sortChanged();

 private:
  void startLoad();

  MembershipHistoryDeps m_deps;
  std::string m_customerId;
  TableSort m_sort{1, false};
  std::optional<QDate> m_day;
  std::vector<QStringList> m_rows;
  std::uint64_t m_generation = 0;
  DatePickerController* m_picker = nullptr;
};

}  // namespace kelth

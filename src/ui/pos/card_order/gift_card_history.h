#pragma once

// The gift-card order history: the gift-card orders of one day (from 00:00
// for 24 hours, at most 30 days back, newest first; undated ones last), the
// preview of one, and from it the tip adjust and the void.
//
// The void takes the value off the cards in the cloud, voids the card
// payments on their terminals and on the local server, then the card order,
// each record naming the member who authorised it by passcode. A failed cloud
// reversal touches no payment; a refused terminal void stops the card voids
// but not the card order's; a terminal void the server did not record is
// reported with the card's last four digits and amount. The busy overlay
// closes, and a lock taken is released, whatever failed.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

#include "core/date_time.h"
#include "records/org/staff.h"
#include "records/payment/card_order.h"
#include "ui/controls/future_action.h"
#include "ui/pos/card_order/gift_card_deps.h"

namespace kelth {

class DatePickerController;

class CardOrderPageGiftCardHistoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the gift-card page")
  Q_PROPERTY(QVariantList columns READ columns CONSTANT)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  // The chosen day, "MM/dd/yyyy".
  Q_PROPERTY(QString dateText READ dateText NOTIFY rowsChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)
  // The date field: today at most, 30 days back at least.
  Q_PROPERTY(QObject* datePicker READ datePickerObject CONSTANT)

 public:
  static constexpr int kDaysBack = 30;

  CardOrderPageGiftCardHistoryController(GiftCardPagesDeps& deps, GiftCardDialogs& dialogs, QObject* parent = nullptr);
  ~CardOrderPageGiftCardHistoryController() override;

  QVariantList columns() const;
  QVariantList rows() const;
  const std::vector<std::shared_ptr<CardOrder>>& orders() const { return m_orders; }
  QString dateText() const;
  // The day shown, at 00:00 local time.
  DateTime day() const;
  bool canStepBack() const;
  bool canStepForward() const;
  FutureAction* guard() const { return m_guard.get(); }
  QObject* datePickerObject() const;

  // ---- the roads, awaitable
  QCoro::Task<void> load();
  // A new day: held between 30 days back and today.
  QCoro::Task<void> chooseDate(DateTime day);
  QCoro::Task<void> openPreview(int row);
  QCoro::Task<void> handleTipAdjust(CardOrder order);
  QCoro::Task<void> handleVoid(CardOrder order);
  QCoro::Task<void> voidOrder(CardOrder order, Staff authorisedBy);

  // ---- the taps
  Q_INVOKABLE void shown();
  Q_INVOKABLE void tapRow(int row);

 Q_SIGNALS:
  void rowsChanged();

 private:
  DateTime now() const;
  DateTime earliest() const;
  QString text(const char* key) const;
  QCoro::Task<bool> voidCardPayments(const CardOrder& order, const Staff& authorisedBy);

  GiftCardPagesDeps& m_deps;
  GiftCardDialogs& m_dialogs;
  std::optional<DateTime> m_chosen;
  std::vector<std::shared_ptr<CardOrder>> m_orders;
  std::unique_ptr<FutureAction> m_guard;
  DatePickerController* m_picker = nullptr;
};

}  // namespace kelth

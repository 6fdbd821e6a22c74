#pragma once

// The gift-card page ("/card-order-gift-card"): two tabs, the gift-card sale
// and the gift-card order history, and the first-open flag, cleared by the
// first tab press or by the card-number popup's history button. Each tab's
// state is made afresh whenever the tab is shown.
//
// The gift-card tab builds the terminal's current card order: a card number
// (letters and digits only) is looked up in the cloud, its reload amount
// settled, and the line added; lines are reloaded or removed; pay drops the
// lines the server will not sell and opens the card-order payment page.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "records/payment/card_order.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/card_order/gift_card_deps.h"

namespace kelth {

class CardOrderPageGiftCardHistoryController;

class CardOrderPageGiftCardOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the gift-card page")
  // Each {id, cardNumber, cardText, balanceText, reloadText, isNew}.
  Q_PROPERTY(QVariantList lines READ lines NOTIFY orderChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  CardOrderPageGiftCardOrderController(GiftCardPagesDeps& deps, GiftCardDialogs& dialogs, bool firstOpen,
                                       std::function<void()> showHistory, std::function<void()> leavePage,
                                       QObject* parent = nullptr);
  ~CardOrderPageGiftCardOrderController() override;

  const std::shared_ptr<CardOrder>& order() const { return m_order; }
  QVariantList lines() const;
  QString totalText() const;
  FutureAction* guard() const { return m_guard.get(); }

  // ---- the roads, awaitable
  // The card-number popup and what its answer leads to.
  QCoro::Task<void> addCard();
  QCoro::Task<void> reload(std::string lineId, std::string cardNumber);
  QCoro::Task<void> remove(std::string lineId);
  QCoro::Task<void> pay();
  QCoro::Task<void> cardHistory(std::string cardNumber);

  // ---- the taps (one at a time)
  // The tab was drawn: the card-number popup opens.
  Q_INVOKABLE void shown();
  Q_INVOKABLE void tapAddCard();
  Q_INVOKABLE void tapReload(const QString& lineId, const QString& cardNumber);
  Q_INVOKABLE void tapRemove(const QString& lineId);
  Q_INVOKABLE void tapPay();
  Q_INVOKABLE void tapHistory(const QString& cardNumber);

 Q_SIGNALS:
  void orderChanged();

 private:
  QCoro::Task<void> addLine(std::string cardNumber, double amount);
  void take(const std::shared_ptr<CardOrder>& order);
  QString text(const char* key) const;

  GiftCardPagesDeps& m_deps;
  GiftCardDialogs& m_dialogs;
  bool m_firstOpen;
  std::function<void()> m_showHistory;
  std::function<void()> m_leavePage;
  std::shared_ptr<CardOrder> m_order;
  std::unique_ptr<FutureAction> m_guard;
};

class CardOrderPageGiftCardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  Q_MOC_INCLUDE("ui/pos/card_order/gift_card_history.h")
  // 0: the gift-card tab, 1: the order history.
  Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
  Q_PROPERTY(bool firstOpen READ firstOpen NOTIFY tabChanged)
  Q_PROPERTY(CardOrderPageGiftCardOrderController* order READ orderTab NOTIFY tabChanged)
  Q_PROPERTY(CardOrderPageGiftCardHistoryController* history READ historyTab NOTIFY tabChanged)

 public:
  // `startTab` 1: the history alone (its own route).
  explicit CardOrderPageGiftCardController(GiftCardPagesDeps deps, int startTab = 0, QObject* parent = nullptr);
  ~CardOrderPageGiftCardController() override;

  int tab() const { return m_tab; }
  bool firstOpen() const { return m_firstOpen; }
  CardOrderPageGiftCardOrderController* orderTab() const { return m_orderTab.get(); }
  CardOrderPageGiftCardHistoryController* historyTab() const { return m_historyTab.get(); }
  BodyDialogScope& scope() { return m_scope; }

  Q_INVOKABLE void pressTab(int tab);
  // The card-number popup's history button.
  void showHistory();

 Q_SIGNALS:
  void tabChanged();

 private:
  void show(int tab);

  GiftCardPagesDeps m_deps;
  BodyDialogScope m_scope;
  std::shared_ptr<GiftCardDialogs> m_dialogs;
  int m_tab = -1;
  bool m_firstOpen = true;
  std::unique_ptr<CardOrderPageGiftCardOrderController> m_orderTab;
  std::unique_ptr<CardOrderPageGiftCardHistoryController> m_historyTab;
};

}  // namespace kelth

#pragma once

// "/tracking-number": a dine-in guest types the number of the table tracker
// on the page's own keypad; confirm stores a non-empty number on the order
// and takes the payment road the settings give: the payment page (cash and
// card), the counter with the `Cash` notice (cash only), or the card page.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/number_entry.h"

namespace kelth::tablet {

class TabletShell;

// The keypad's rows: 1-9 in three rows, then a blank place, "0" and backspace.
KeyLayout trackingKeyRows();

// The tracking field's text as the keypad edits it: a digit only while the
// text is shorter than 5 characters, backspace the last character; answers
// whether the text changed.
bool typeTrackingKey(QString& text, const VirtualNumberKey& key);

class TrackingNumberPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletTrackingNumberController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(QString number READ number NOTIFY numberChanged)
  Q_PROPERTY(int maxLength READ maxLength CONSTANT)
  Q_PROPERTY(QVariantList keyRows READ keyRows CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr int kMaxTyped = 5;
  static constexpr int kFieldLength = 11;
  static constexpr const char* kCashLog = "cash payment pressed on payment page";

  explicit TrackingNumberPageController(QObject* parent = nullptr);
  // Fills the number once from the held order.
  void open(TabletShell& shell);

  QString number() const { return m_number; }
  int maxLength() const { return kFieldLength; }
  QVariantList keyRows() const;
  FutureAction* guard() { return &m_guard; }

  // A key map of the keypad (KeyPads' form).
  Q_INVOKABLE void key(const QVariantMap& key);
  void press(const VirtualNumberKey& key);
  // Refused while the last confirm still runs.
  Q_INVOKABLE bool confirmClick();
  QCoro::Task<> confirm();
  // The header's back: to the cart, storing nothing.
  Q_INVOKABLE void backClick();

 Q_SIGNALS:
  void numberChanged();

 private:
  QCoro::Task<> counterRoad();

  QPointer<TabletShell> m_shell;
  QString m_number;
  FutureAction m_guard;
  BodyDialogScope m_dialogs;
};

}  // namespace kelth::tablet

#pragma once

// The payment screens' small question dialogs: notice, selection, text
// input and amount keypad (the payment-complete one is in complete/). Each is a QML body over one of
// these controllers, opened through a page's BodyDialogs and awaited. None
// changes anything: each closes with its answer, or with none when closed
// without one (its close control or, when the caller allows it, a tap beside
// it), which stays apart from false, 0 and the empty text.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

#include "ui/controls/number_entry.h"

namespace kelth {

class BodyDialogs;

// Two answers: the first button false, the second true.
class NoticeDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askNotice")
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString firstText READ firstText CONSTANT)
  Q_PROPERTY(QString secondText READ secondText CONSTANT)

 public:
  NoticeDialogController(QString message, QString firstText, QString secondText, QObject* parent = nullptr);
  QString message() const { return m_message; }
  QString firstText() const { return m_first; }
  QString secondText() const { return m_second; }
  // What a button closes with.
  Q_INVOKABLE bool answer(bool secondButton) const { return secondButton; }

 private:
  QString m_message, m_first, m_second;
};

// One of a list of texts; "OK" answers the last one tapped and does nothing
// while none is.
class SelectionDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askSelection")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList options READ options CONSTANT)
  Q_PROPERTY(int chosen READ chosen NOTIFY chosenChanged)
  Q_PROPERTY(bool canAccept READ canAccept NOTIFY chosenChanged)

 public:
  SelectionDialogController(QString title, QStringList options, QObject* parent = nullptr);
  QString title() const { return m_title; }
  QStringList options() const { return m_options; }
  int chosen() const { return m_chosen ? *m_chosen : -1; }
  bool canAccept() const { return m_chosen.has_value(); }

  Q_INVOKABLE void choose(int index);
  // The chosen index; invalid (stay open) while none is chosen.
  Q_INVOKABLE QVariant accept() const;

 Q_SIGNALS:
  void chosenChanged();

 private:
  QString m_title;
  QStringList m_options;
  std::optional<int> m_chosen;
};

// One line of text; "Confirm" and Enter answer it as typed, even empty.
class TextInputDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askText")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  TextInputDialogController(QString title, QString message, QString hint, QObject* parent = nullptr);
  QString title() const { return m_title; }
  QString message() const { return m_message; }
  QString hint() const { return m_hint; }
  QString text() const { return m_text; }
  void setText(const QString& text);

  Q_INVOKABLE QString confirm() const { return m_text; }
  // The field's own text when Enter submits it.
  Q_INVOKABLE QString submit(const QString& fieldText);

 Q_SIGNALS:
  void textChanged();

 private:
  QString m_title, m_message, m_hint, m_text;
};

// One money amount: keypad entry in cents with five quick amounts. After a
// quick amount the next digit starts a new amount and backspace clears.
class AmountKeypadDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askAmount")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString amountText READ amountText NOTIFY entryChanged)
  Q_PROPERTY(bool freshEntry READ freshEntry NOTIFY entryChanged)
  // Each {cents, text}.
  Q_PROPERTY(QVariantList suggestions READ getSuggestions CONSTANT)

 public:
  explicit AmountKeypadDialogController(QString title, QObject* parent = nullptr);
  QString title() const { return m_title; }
  QString amountText() const;
  bool freshEntry() const { return m_fresh; }
  std::int64_t cents() const { return m_entry.units(); }

  Q_INVOKABLE QVariantList getSuggestions() const;
  // The entry becomes `cents` and the next key starts afresh.
  Q_INVOKABLE void setInput(qint64 cents);
  Q_INVOKABLE void inputNumber(const QString& keyText);
  Q_INVOKABLE void deleteNumber();
  // The amount in dollars.
  Q_INVOKABLE double confirm() const;

 Q_SIGNALS:
  void entryChanged();

 private:
  QString m_title;
  NumberEntry m_entry = NumberEntry::cents();
  bool m_fresh = true;
};

// The openers. `barrierDismissible`: whether a tap beside the dialog closes
// it with no answer.
QCoro::Task<std::optional<bool>> askNotice(BodyDialogs& dialogs, QString message, QString firstText,
                                           QString secondText, bool barrierDismissible);
QCoro::Task<std::optional<int>> askSelection(BodyDialogs& dialogs, QString title, QStringList options,
                                             bool barrierDismissible);
QCoro::Task<std::optional<QString>> askText(BodyDialogs& dialogs, QString title, QString message, QString hint,
                                            bool barrierDismissible);
QCoro::Task<std::optional<double>> askAmount(BodyDialogs& dialogs, QString title, bool barrierDismissible);

}  // namespace kelth

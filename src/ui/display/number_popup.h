#pragma once

// The presentation display's number pad dialog (SecondaryScreenNumberInputPopup):
// a title, the text as its own keys edit it and Confirm. "money" and "double"
// fill from the right in whole cents on the shared NumberEntry ($12.34 is
// 1234 cents exactly); "phone" lays its digits into "###-###-###########";
// any other kind takes the digits as typed. Confirm answers by kind (the
// amount, the whole number, or the text), the close icon the start value.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>

#include "ui/controls/number_entry.h"

namespace kelth {
class BodyDialogs;
}

namespace kelth::display {

class SecondaryScreenNumberInputPopup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by openNumberInputPopup")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor primaryLight READ primaryLight CONSTANT)

 public:
  static constexpr const char* kPhoneMask = "###-###-###########";
  static constexpr const char* kWrongInitValue = "Wrong initValue type";

  // The start text of a kind; none (and `error` set) for "double" without a
  // real start value.
  static std::optional<QString> getInitValue(const QString& kind, const QVariant& initValue, QString* error = nullptr);
  // The keypad: 1-9, "00" 0 backspace.
  static KeyLayout keys();

  // `kind` must fit `initValue` (getInitValue gives a text).
  SecondaryScreenNumberInputPopup(QString title, QString kind, QVariant initValue, QColor primary,
                                  QColor primaryLight, QObject* parent = nullptr);

  QString title() const { return m_title; }
  QString text() const { return m_text; }
  QColor primary() const { return m_primary; }
  QColor primaryLight() const { return m_primaryLight; }
  // The keys as maps for QML (text, keyType, action).
  Q_INVOKABLE QVariantList keyRows() const;

  // A key: a digit, "00" or "backspace".
  Q_INVOKABLE void onPress(const QString& key);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void close();
  QVariant getResult() const;

 Q_SIGNALS:
  void textChanged();
  // `value` invalid: closed with nothing.
  void finished(const QVariant& value);

 private:
  bool cents() const { return m_kind == "money" || m_kind == "double"; }
  NumberEntry entryFor() const;
  void setText(const QString& text);

  QString m_title;
  QString m_kind;
  QVariant m_init;
  QColor m_primary;
  QColor m_primaryLight;
  NumberEntry m_entry;
  QString m_text;
};

struct NumberPopupAnswer {
  std::optional<QVariant> value;  // none: closed with nothing
  QString error;                  // set when it could not open
};

// Opens the popup as a body dialog on `host` (not closed by a tap beside it)
// and awaits its answer.
QCoro::Task<NumberPopupAnswer> openNumberInputPopup(BodyDialogs& host, QString title, QString kind, QVariant initValue,
                                                    QColor primary, QColor primaryLight);

}  // namespace kelth::display

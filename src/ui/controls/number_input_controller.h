#pragma once

// The number input page: a title, a field formatted by the number type
// (chosen once, when the page is first shown), the pad and Confirm. Confirm
// hands the field's text and value to the opener (confirmed); they stay
// readable here after the page has gone. The pad's sizes follow the stored
// front-end mode: larger keys on the staff POS.

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "ui/controls/number_keys.h"

namespace kelth {

class NumberInputController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(Type numberType READ numberType WRITE setNumberType NOTIFY numberTypeChanged)
  Q_PROPERTY(QString posMode READ posMode WRITE setPosMode NOTIFY posModeChanged)
  Q_PROPERTY(NumberEntryField* field READ field CONSTANT)
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)
  Q_PROPERTY(qreal keySize READ keySize NOTIFY posModeChanged)
  Q_PROPERTY(qreal keyFontSize READ keyFontSize NOTIFY posModeChanged)
  Q_PROPERTY(qreal padHeight READ padHeight NOTIFY posModeChanged)

 public:
  enum Type { Guest, Phone, Price, Quantity, Weight, Other };
  Q_ENUM(Type)

  explicit NumberInputController(QObject* parent = nullptr);

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  Type numberType() const { return m_type; }
  // Takes effect until the page is first shown; later changes leave the field alone.
  void setNumberType(Type type);
  QString posMode() const { return m_posMode; }
  void setPosMode(const QString& mode);
  NumberEntryField* field() { return &m_field; }
  QVariantList rows() const;
  qreal keySize() const { return staffPos() ? 180 : 150; }
  qreal keyFontSize() const { return staffPos() ? 30 : 20; }
  qreal padHeight() const { return staffPos() ? 1700 : 1300; }

  Q_INVOKABLE void press(const QVariantMap& key) { m_field.press(key); }
  Q_INVOKABLE void confirm();
  // The field as Confirm handed it over; none before.
  const std::optional<NumberEntry>& result() const { return m_result; }

  void classBegin() override {}
  void componentComplete() override { m_shown = true; }
  // For owners that make the controller in C++: the type is fixed from now on.
  void shown() { m_shown = true; }

 Q_SIGNALS:
  void titleChanged();
  void numberTypeChanged();
  void posModeChanged();
  void confirmed(const QString& text, double value);

 private:
  bool staffPos() const { return m_posMode == QLatin1String("pos"); }
  QString m_title;
  Type m_type = Price;
  QString m_posMode = QStringLiteral("pos");
  NumberEntryField m_field{NumberEntry::forType(NumberType::Price)};
  std::optional<NumberEntry> m_result;
  bool m_shown = false;
};

// The handheld's guest-number entry: digits as typed, no limit. Confirm
// answers the text unchanged (empty when nothing was typed), the close
// symbol "0".
class GuestNumberController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(NumberEntryField* field READ field CONSTANT)
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)

 public:
  explicit GuestNumberController(QObject* parent = nullptr) : QObject(parent) {}
  NumberEntryField* field() { return &m_field; }
  QVariantList rows() const { return layoutToVariant(keyLayout(KeypadKind::GuestNumber)); }
  Q_INVOKABLE void press(const QVariantMap& key) { m_field.press(key); }
  Q_INVOKABLE void confirm() { Q_EMIT finished(m_field.text()); }
  Q_INVOKABLE void close() { Q_EMIT finished(QStringLiteral("0")); }

 Q_SIGNALS:
  void finished(const QString& text);

 private:
  NumberEntryField m_field{NumberEntry::digits()};
};

}  // namespace kelth

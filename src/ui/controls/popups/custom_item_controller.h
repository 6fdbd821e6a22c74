#pragma once

// The open-item dialog: a name and an amount, the amount required where the
// caller says so; `finished` carries {name, amount}, or nothing when closed.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

#include "ui/controls/number_entry.h"

namespace kelth {

class Translator;

class CustomItemViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by whoever opens the dialog")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString label READ label CONSTANT)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(bool showAmount READ showAmount CONSTANT)
  Q_PROPERTY(QString amountText READ amountText NOTIFY amountChanged)
  Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

 public:
  // `title` and `label` are translation keys or plain texts.
  CustomItemViewController(const Translator* translator, std::string title, std::string label,
                           std::optional<std::string> note, std::optional<double> amount, QObject* parent = nullptr);

  QString title() const { return m_title; }
  QString label() const { return m_label; }
  QString confirmText() const { return m_confirm; }
  QString text() const { return m_text; }
  void setText(const QString& text);
  bool showAmount() const { return m_showAmount; }
  QString amountText() const { return QString::fromStdString(m_amount.text()); }
  // The amount field as typed: its digits, read as hundredths.
  Q_INVOKABLE void setAmountText(const QString& text);
  double amount() const { return m_showAmount ? m_amount.value() : 0; }
  // Confirm then needs an amount above 0; without one the dialog stays open,
  // what was typed kept, and says why.
  void setPriceRequired(bool on) { m_priceRequired = on; }
  QString refusal() const { return m_refusal; }

  // {"name", "amount"}
  Q_INVOKABLE void confirm();

 Q_SIGNALS:
  void textChanged();
  void amountChanged();
  void refusalChanged();
  void finished(const QVariant& value);

 private:
  QString m_title;
  QString m_label;
  QString m_confirm;
  QString m_text;
  bool m_showAmount;
  bool m_priceRequired = false;
  QString m_priceRefusal;
  QString m_refusal;
  NumberEntry m_amount = NumberEntry::money("$ ");
};

}  // namespace kelth

#pragma once

// The single-choice dialog bodies: the order-type chooser and the table-type
// chooser. One choice is selected at a time; "OK" closes with it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kelth {

class Translator;

class ChoiceController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")
  // Each {value, label, selected}.
  Q_PROPERTY(QVariantList choices READ choices NOTIFY selectionChanged)
  Q_PROPERTY(QString selected READ selected NOTIFY selectionChanged)

 public:
  enum class Kind { OrderTypes, TableTypes };

  ChoiceController(Kind kind, QStringList types, std::shared_ptr<const Translator> translator, QObject* parent = nullptr);

  QVariantList choices() const;
  QString selected() const { return m_selected; }
  // What a choice reads as: order types in the dine-in wording; table types
  // with their first letter upper-cased.
  QString label(const QString& type) const;

  Q_INVOKABLE void select(const QString& value);
  // What "OK" closes the dialog with; invalid (stay open) for an order-type
  // chooser with nothing selected, "" for a table-type one.
  Q_INVOKABLE QVariant accept() const;

 Q_SIGNALS:
  void selectionChanged();

 private:
  Kind m_kind;
  QStringList m_types;
  std::shared_ptr<const Translator> m_translator;
  QString m_selected;
};

}  // namespace kelth

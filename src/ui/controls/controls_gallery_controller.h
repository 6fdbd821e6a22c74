#pragma once

// The development page that shows every shared control, for the screenshot
// tests: sample texts (outside text with markup, the translated texts in
// every language) and a FutureAction that stays busy a moment.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "ui/controls/future_action.h"

namespace kelth {

class ControlsGalleryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(FutureAction* futureAction READ futureAction CONSTANT)
  Q_PROPERTY(QStringList toggleLabels READ toggleLabels CONSTANT)
  Q_PROPERTY(QString outsideText READ outsideText CONSTANT)
  Q_PROPERTY(QVariantList translatedSamples READ translatedSamples CONSTANT)
  Q_PROPERTY(int toggledIndex READ toggledIndex NOTIFY toggledIndexChanged)

 public:
  explicit ControlsGalleryController(QObject* parent = nullptr);

  FutureAction* futureAction() { return &m_futureAction; }
  QStringList toggleLabels() const;
  // A name as a guest might type it: shown literally, never as markup.
  QString outsideText() const { return QStringLiteral("<b>Table 12</b> & <i>Mrs. O'Neil</i>"); }
  // For each language of the translation files: {language, texts}.
  QVariantList translatedSamples() const;
  int toggledIndex() const { return m_toggledIndex; }
  Q_INVOKABLE void toggled(int index);

 Q_SIGNALS:
  void toggledIndexChanged();

 private:
  FutureAction m_futureAction;
  int m_toggledIndex = -1;
};

}  // namespace kelth

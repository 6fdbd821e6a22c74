#pragma once

// The batch summary dialog's body: the period, one row per card type and the
// totals (sales + tips - returns), and the print button, which prints the
// summary again as what it is (a batch report after a batch close).

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

#include "records/wire/batch_summary.h"

namespace kelth {

class BatchSummaryViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the card-transaction page")
  Q_PROPERTY(QString period READ period CONSTANT)
  // Each {cardType, count, sales, tips, returns, total}, texts.
  Q_PROPERTY(QVariantList groups READ groups CONSTANT)
  Q_PROPERTY(QVariantMap totals READ totals CONSTANT)

 public:
  using Print = std::function<void(const BatchSummary&, const std::string& staffName)>;
  // `language`: the translation language of the period's dates ("": en_US).
  BatchSummaryViewController(BatchSummary summary, std::string staffName, Print print, std::string language = {},
                             QObject* parent = nullptr);

  const BatchSummary& summary() const { return m_summary; }
  const std::string& staffName() const { return m_staff; }
  QString period() const;
  QVariantList groups() const;
  QVariantMap totals() const;
  Q_INVOKABLE void print();

 Q_SIGNALS:
  // The close icon.
  void closeRequested();

 private:
  BatchSummary m_summary;
  std::string m_staff;
  Print m_print;
  std::string m_language;
};

}  // namespace kelth

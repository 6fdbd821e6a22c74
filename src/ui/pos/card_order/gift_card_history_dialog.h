#pragma once

// The balance and transaction history of one gift card: the header, the
// issue date and current balance, and the entries oldest first. Entries of
// type 5 (void) and 3 are expenses; every other type is a credit. A card
// without an issue date shows an empty one; undated entries come last with an
// empty date.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include "records/customer/gift_card.h"

namespace kelth {

class Translator;

class GiftCardHistoryDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the gift-card page")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString issueDateText READ issueDateText CONSTANT)
  Q_PROPERTY(QString balanceText READ balanceText CONSTANT)
  // The shared table's columns and rows.
  Q_PROPERTY(QVariantList columns READ columns CONSTANT)
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)

 public:
  GiftCardHistoryDialogController(GiftCard card, std::vector<GiftCardTransactionHistory> entries,
                                  std::shared_ptr<const Translator> translator, QObject* parent = nullptr);

  QString title() const;
  QString issueDateText() const;
  QString balanceText() const;
  QVariantList columns() const;
  QVariantList rows() const;
  const std::vector<GiftCardTransactionHistory>& entries() const { return m_entries; }

  Q_INVOKABLE void close() { Q_EMIT finished(); }

 Q_SIGNALS:
  void finished();

 private:
  GiftCard m_card;
  std::vector<GiftCardTransactionHistory> m_entries;
  std::shared_ptr<const Translator> m_translator;
};

// "Gift Card ****3333": the words of `key` and the last four characters.
QString cardTitle(const Translator* translator, const char* key, const std::string& cardNumber);

}  // namespace kelth

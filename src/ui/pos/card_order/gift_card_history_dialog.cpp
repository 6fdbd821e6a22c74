/*
 * Turns one gift card and its transactions into the texts and table rows of a history dialog. The
 * constructor sorts the entries once; after that the card, the entries and the translator stay as
 * they are, and each getter builds its answer from them when read. That is why the properties can
 * be constant and need no change signal.
 */
#include "ui/pos/card_order/gift_card_history_dialog.h"

#include <algorithm>

#include "core/format/date_time_extension.h"
#include "core/format/string_extension.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "ui/pos/card_order/gift_card_helpers.h"

namespace kelth {

namespace {

using giftcard::column;
using giftcard::money;

// With no translator the key itself becomes the text, so the getters work without one.
QString translated(const Translator* t, const char* key) {
  return QString::fromStdString(t ? t->tr(key) : std::string(key));
}

bool expense(const GiftCardTransactionHistory& e) { return e.tranType == 5 || e.tranType == 3; }

}  // namespace

QString cardTitle(const Translator* translator, const char* key, const std::string& cardNumber) {
  return translated(translator, key) + " ****" + QString::fromStdString(StringExtension::last(cardNumber, 4));
}

GiftCardHistoryDialogController::GiftCardHistoryDialogController(GiftCard card,
                                                                 std::vector<GiftCardTransactionHistory> entries,
                                                                 std::shared_ptr<const Translator> translator,
                                                                 QObject* parent)
    : QObject(parent), m_card(std::move(card)), m_entries(std::move(entries)), m_translator(std::move(translator)) {
  // The comparison puts a dated entry before an undated one and treats two undated entries as
  // equal, which keeps the ordering valid; the stable sort then leaves ties as they arrived.
  // Entries dated none, March 2, March 1 come out as March 1, March 2, none.
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
    if (!a.tranDate || !b.tranDate) return a.tranDate.has_value() && !b.tranDate.has_value();
    return *a.tranDate < *b.tranDate;
  });
}

QString GiftCardHistoryDialogController::title() const {
  return cardTitle(m_translator.get(), "cardOrderPage.giftCardHistory", m_card.cardNumber);
}

QString GiftCardHistoryDialogController::issueDateText() const {
  const QString date = m_card.issuedDate
                           ? QString::fromStdString(DateTimeExtension::format(m_card.issuedDate->toLocal(), "MM/dd/yyyy hh:mm a"))
                           : QString();
  return translated(m_translator.get(), "cardOrderPage.issueDate") + ": " + date;
}

QString GiftCardHistoryDialogController::balanceText() const {
  return translated(m_translator.get(), "cardOrderPage.currentBalance") + ": " + money(m_card.balance);
}

QVariantList GiftCardHistoryDialogController::columns() const {
  return {column("cardOrderPage.date", 2.2, "left"), column("cardOrderPage.branch", 2.6, "left"),
          column("cardOrderPage.credit", 1.2, "right"), column("cardOrderPage.expense", 1.2, "right"),
          column("cardOrderPage.balance", 1.2, "right")};
}

QVariantList GiftCardHistoryDialogController::rows() const {
  QVariantList out;
  for (const GiftCardTransactionHistory& e : m_entries) {
    const QString date =
        e.tranDate ? QString::fromStdString(DateTimeExtension::format(e.tranDate->toLocal(), "M/d/yy hh:mm a")) : QString();
    // A missing name counts as empty here, so the name is dereferenced only when there is one.
    const QString branch = e.branch && !e.branch->name.value_or("").empty() ? QString::fromStdString(*e.branch->name) : "N/A";
    const QString amount = money(e.amt);
    // The cells must keep the order of columns(). An entry of type 3 with amount 5 gets "-" under
    // credit and the 5 under expense; a type 1 entry gets the reverse.
    out.push_back(QStringList{date, branch, expense(e) ? "-" : amount, expense(e) ? amount : "-", money(e.balance)});
  }
  return out;
}

}  // namespace kelth

/*
 * Holds the state behind the notice, selection, text and amount dialogs, and the functions that
 * ask them. An ask function keeps its controller in its own coroutine frame, opens the dialog on
 * the given host and waits for the value it closes with. That value is then checked by type, so a
 * dialog closed without a fitting answer gives none rather than a false, a 0 or an empty text.
 */
#include "ui/pos/payment/payment_dialogs.h"

#include <memory>

#include "core/math_utils.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

namespace {

QString money(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

constexpr std::int64_t kQuickCents[] = {500, 1000, 2000, 5000, 10000};

BodyDialog bodyOf(const char* file, QObject* controller, bool barrierDismissible, qreal width) {
  BodyDialog d;
  d.body = QString::fromLatin1(file);
  d.properties = {{"controller", QVariant::fromValue(controller)}};
  d.barrierDismissible = barrierDismissible;
  d.width = width;
  return d;
}

// A number coming back from QML may be held as an integer or as a double, so both kinds count.
// Bool and string are left out although QVariant could convert them, which keeps a stray false or
// text from passing as 0.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return true;
    default: return false;
  }
}

}  // namespace

NoticeDialogController::NoticeDialogController(QString message, QString firstText, QString secondText,
                                               QObject* parent)
    : QObject(parent), m_message(std::move(message)), m_first(std::move(firstText)), m_second(std::move(secondText)) {}

SelectionDialogController::SelectionDialogController(QString title, QStringList options, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_options(std::move(options)) {}

void SelectionDialogController::choose(int index) {
  // An empty m_chosen equals no index, so the first choice gets through; choosing the same index
  // again emits nothing.
  if (index < 0 || index >= m_options.size() || m_chosen == index) return;
  m_chosen = index;
  emit chosenChanged();
}

QVariant SelectionDialogController::accept() const {
  // An invalid variant keeps "nothing chosen" apart from index 0.
  if (!m_chosen) return {};
  return *m_chosen;
}

TextInputDialogController::TextInputDialogController(QString title, QString message, QString hint, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_message(std::move(message)), m_hint(std::move(hint)) {}

void TextInputDialogController::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  emit textChanged();
}

QString TextInputDialogController::submit(const QString& fieldText) {
  // The field's final text is stored first, so the stored and the returned text agree even if the
  // last edit never reached setText.
  setText(fieldText);
  return m_text;
}

AmountKeypadDialogController::AmountKeypadDialogController(QString title, QObject* parent)
    : QObject(parent), m_title(std::move(title)) {}

QString AmountKeypadDialogController::amountText() const { return money(m_entry.value()); }

QVariantList AmountKeypadDialogController::getSuggestions() const {
  QVariantList out;
  for (std::int64_t c : kQuickCents) out.push_back(QVariantMap{{"cents", qint64(c)}, {"text", money(c / 100.0)}});
  return out;
}

void AmountKeypadDialogController::setInput(qint64 cents) {
  // A false from setText ends the call only when the entry holds some other amount. If it already
  // holds `cents`, the call goes on and marks that amount as fresh.
  if (cents < 0 || !m_entry.setText(std::to_string(cents))) {
    // A refused amount (past the cap) leaves the entry as it was.
    if (m_entry.units() != cents) return;
  }
  // The next digit now replaces this amount instead of extending it: after 2000, the key "7"
  // leaves 7 cents, not 20007.
  m_fresh = true;
  emit entryChanged();
}

void AmountKeypadDialogController::inputNumber(const QString& keyText) {
  if (m_fresh) m_entry.clear();
  m_fresh = false;
  // A key's digits before any ".": "7" one digit, "00" two zeros.
  const QString digits = keyText.section(QLatin1Char('.'), 0, 0);
  m_entry.type(digits.toStdString());
  emit entryChanged();
}

void AmountKeypadDialogController::deleteNumber() {
  // One delete wipes a freshly set amount whole, while a typed one loses its last digit, so a
  // typed 2000 becomes 200.
  if (m_fresh) m_entry.clear();
  else m_entry.backspace();
  m_fresh = false;
  emit entryChanged();
}

double AmountKeypadDialogController::confirm() const { return m_entry.value(); }

QCoro::Task<std::optional<bool>> askNotice(BodyDialogs& dialogs, QString message, QString firstText,
                                           QString secondText, bool barrierDismissible) {
  auto c = std::make_unique<NoticeDialogController>(std::move(message), std::move(firstText), std::move(secondText));
  const std::optional<QVariant> v =
      co_await dialogs.open(bodyOf("Pos/payment/NoticeDialog.qml", c.get(), barrierDismissible, 400));
  // A false is a real answer here, so only a missing or non-bool value gives none.
  if (!v || v->typeId() != QMetaType::Bool) co_return std::nullopt;
  co_return v->toBool();
}

QCoro::Task<std::optional<int>> askSelection(BodyDialogs& dialogs, QString title, QStringList options,
                                             bool barrierDismissible) {
  auto c = std::make_unique<SelectionDialogController>(std::move(title), std::move(options));
  const std::optional<QVariant> v =
      co_await dialogs.open(bodyOf("Pos/payment/SelectionDialog.qml", c.get(), barrierDismissible, 500));
  if (!v || !isNumber(*v)) co_return std::nullopt;
  const int index = v->toInt();
  // The controller is still alive after the wait, so the index can be checked against its options:
  // with three of them, 0 to 2 pass and 3 gives none.
  if (index < 0 || index >= c->options().size()) co_return std::nullopt;
  co_return index;
}

QCoro::Task<std::optional<QString>> askText(BodyDialogs& dialogs, QString title, QString message, QString hint,
                                            bool barrierDismissible) {
  auto c = std::make_unique<TextInputDialogController>(std::move(title), std::move(message), std::move(hint));
  const std::optional<QVariant> v =
      co_await dialogs.open(bodyOf("Pos/payment/TextInputDialog.qml", c.get(), barrierDismissible, 400));
  if (!v || v->typeId() != QMetaType::QString) co_return std::nullopt;
  co_return v->toString();
}

QCoro::Task<std::optional<double>> askAmount(BodyDialogs& dialogs, QString title, bool barrierDismissible) {
  auto c = std::make_unique<AmountKeypadDialogController>(std::move(title));
  const std::optional<QVariant> v =
      co_await dialogs.open(bodyOf("Pos/payment/AmountKeypadDialog.qml", c.get(), barrierDismissible, 400));
  if (!v || !isNumber(*v)) co_return std::nullopt;
  co_return v->toDouble();
}

}  // namespace kelth
